#pragma once
// A cylinder's flat pattern as a value: the rectangle that rolls up into the wall,
// with its X and Y dimensions. The Result view draws it like a sector's pattern.

#include "PatternGeometry.h"

// The rectangle width by height, its bottom edge on the X axis, centred on the origin.
TRectPiece rect_piece(double width, double height);

// The dimensioned rectangle; nothing for a width or height that is not above 0.
std::optional<TFlatPattern> cylinder_pattern(double width, double height,
                                             const TPatternColors& colors);
