#pragma once
// Plane shapes made into elements of a view: the one place where the cone's values
// become TCadDraw elements. Each element takes the view's current line type.

#include "CadDrawTypes.h"
#include "PatternGeometry.h"
#include "SheetLayout.h"

class TCadDraw;

// Sets the current colour and adds the segment (z = 0) on the current layer.
void draw_segment(TCadDraw& view, TAlphaColor color, const TSegment& s);

// Sets the current layer (it stays set) and colour and adds the arc in view 1.
void draw_arc(TCadDraw& view, int layer, TAlphaColor color, const TArcPiece& a);

// A filled rectangle element plus its four edges as lines in line_color.
void draw_rect(TCadDraw& view, TAlphaColor fill_color, TAlphaColor line_color, const TSheetRect& r);
