#pragma once
// The dimensions a shop reads off a drawing of one part: lines, arrow heads and texts with
// their values, placed for a given text height in drawing units so that no text runs into
// another, the outline, a bend line or a seam. A pure value: the view draws it at the size its
// zoom or the paper asks for, and asks again when that size changes.

#include "PatternGeometry.h"
#include "PieceGeometry.h"

#include <string>
#include <variant>
#include <vector>

// A text centred on `centre`; width and height is the box it must keep clear, in drawing units.
struct TDimensionText {
    TPoint2 centre;
    double width = 0, height = 0;
    std::string text;
};

struct TDimensions {
    double text_height = 0;
    std::vector<TSegment> lines; // extension and dimension lines, leaders, arrow heads
    std::vector<TArcPiece> arcs; // angle dimensions
    std::vector<TDimensionText> texts;
};

// What the numbers are written in: the job's unit after each length ("mm", "in" or none).
struct TDimensionStyle {
    double text_height = 1; // drawing units; a number that is not above 0 gives no dimensions
    std::string units;
};

// A text's height is the line height of its font, an arrow head as long: on screen the line of a
// 9 pt font at 96 dots an inch, on paper that of a 9 pt font on the printer (3.2 mm high
// letters), at every zoom and every cone.
inline constexpr double screen_text_pixels = 14;
inline constexpr double paper_text_points = 9;

// The lines and arcs a text must keep clear of (outline, bend lines, seams).
struct TDrawnShape {
    std::vector<TSegment> segments;
    std::vector<TArcPiece> arcs;
};

// The box a text takes at this height: a generous width per character, so that the font's own
// text fits inside it.
double dimension_text_width(const std::string& text, double height);

// A length as the labels show it (four decimals, no trailing zeros) with the unit; an angle
// with the degree sign.
std::string length_text(double value, const std::string& units);
std::string angle_text(double value);

// A full or half cone's sector: outer and inner radius, flat angle, width X, height Y and inner
// chord (no inner radius or chord for a pointed cone). `marks` are drawn on it too (bend lines).
TDimensions sector_dimensions(const TPieceOutline& outline, const TDimensionStyle& style,
                              const std::vector<TSegment>& marks = {});

// A cylinder's rectangle: width X and height Y.
TDimensions rectangle_dimensions(const TRectPiece& rect, const TDimensionStyle& style);

// A piece of a pattern cut into pieces: its chord, rise, inner chord, diagonal and angle.
TDimensions piece_dimensions(const TSegmentPiece& piece, const TDimensionStyle& style,
                             const std::vector<TSegment>& marks = {});

// What a drawing's dimensions are made from, kept with the drawing so that they can be asked
// for again at another text height: the part (none, a sector, a cylinder's rectangle or a
// piece), the lines drawn on it, the units.
struct TDimensionSource {
    std::variant<std::monostate, TPieceOutline, TRectPiece, TSegmentPiece> part;
    std::vector<TSegment> marks;
    std::string units;
};

// A whole pattern's: its sector, or its rectangle for a cylinder.
TDimensionSource pattern_dimension_source(const TFlatPattern& pattern, const std::string& units);

TDimensions dimensions_of(const TDimensionSource& source, double text_height);
