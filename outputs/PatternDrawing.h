#pragma once
// The flat pattern drawn into a view: outline first, then the Y, X and A dimensions.

#include "PatternGeometry.h"

class TCadDraw;

// Adds the pattern's elements to the view, leaving its current layer at the dimensioning's.
void draw_pattern(TCadDraw& view, const TFlatPattern& pattern);

// The dimension's strokes on the current layer: lines in the dimension colour, angle arcs in
// the angle arc colour on the dimension layer.
void draw_dimension(TCadDraw& view, const TDimension& dim, const TPatternColors& colors);
