#pragma once
// The flat pattern drawn into a view: its outline, and the dimensions of whatever part a view
// shows, sized for the view's zoom or for paper.

#include "Dimensions.h"
#include "PatternGeometry.h"

class TCadDraw;

// Adds the pattern's outline to the view, leaving its current layer at the dimensioning's. Its
// dimensions come from draw_dimensions, sized for the zoom the view ends up with.
void draw_pattern(TCadDraw& view, const TFlatPattern& pattern);

// Replaces whatever the view holds on the dimension layer by these dimensions: lines and texts
// in `color`, angle arcs in `arc_color`, each text an element of its own size.
void draw_dimensions(TCadDraw& view, const TDimensions& dimensions, TAlphaColor color,
                     TAlphaColor arc_color);

// The text height in drawing units that shows screen_text_pixels high at the view's zoom; 0
// before the view has one.
double screen_text_height(const TCadDraw& view);

// The source's dimensions sized for the view's zoom, replacing those it held. The view is not
// redrawn.
void show_dimensions(TCadDraw& view, const TDimensionSource& source, TAlphaColor color,
                     TAlphaColor arc_color);

// Zoom All of a dimensioned drawing: the texts change the extents as the zoom changes their
// size, so a few passes settle it.
void fit_dimensioned(TCadDraw& view, const TDimensionSource& source, TAlphaColor color,
                     TAlphaColor arc_color);
