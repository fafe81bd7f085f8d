#pragma once
// The drawing as SVG for cutters and vinyl, laser or waterjet software: width and height in
// real units (mm or in) with a viewBox in the same units, so the file opens at 1:1. Arcs are
// arc commands, never polylines; each group becomes a <g> with its id, so the cut contour and
// the marking lines can be told apart. Texts are written as <text>.

#include "CadDrawSettings.h"
#include "CadDrawTypes.h"
#include "VectorDrawing.h"

#include <string>

// The whole document. A margin of Margin (in the drawing's unit) is left around the strokes;
// y is flipped, so a point (x, y) of the drawing is (x, -y) in the viewBox.
std::string svg_text(const TVectorDrawing& Drawing, double Margin = 0);

// Writes svg_text to FileName. Throws std::system_error (the system's reason) when the file
// cannot be written; an earlier file of that name is then left as it was. Returns true.
bool write_svg(const TVectorDrawing& Drawing, const std::string& FileName, double Margin = 0);

// A drawing's elements as values for the SVG writer, as the other writers see them: the
// non-deleted ones on visible layers, in plan (x and y; z is dropped). Lines, arcs and circles
// keep their shape; a point becomes a line of no length, kept in the file though it draws nothing.
// Other kinds of element are left out. One group for each layer and colour, in the order they first
// appear: "layer1", then "layer1-2" for a second colour on that layer.
TVectorDrawing elements_drawing(const TSettings& Settings, const TElements& Elements,
                                TLengthUnit Unit);
