#pragma once
// What Save Cad writes for an .svg name: the visible lines, arcs and circles of a view as
// SVG groups. The sheet outlines (the edges of the view's rectangles) go into "sheet", the
// dimensioning layer into "marking", everything else into "cut", the contour a cutter follows.

#include "CadDrawSettings.h"
#include "CadDrawTypes.h"
#include "VectorDrawing.h"

#include <string_view>

TVectorDrawing view_svg_drawing(const TSettings& Settings, const TElements& Elements,
                                TLengthUnit Unit);

// True for a file name ending in ".svg", any letter case.
bool is_svg_name(std::string_view FileName);
