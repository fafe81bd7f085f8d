#pragma once
// The flat pattern as geometry: the annular sector that rolls up into the cone
// wall, apex at the origin and symmetric about +Y, with its Y, X and A
// dimensions. A pure value: the Result view draws it, other outputs read it.

#include "CadDrawTypes.h"

#include <optional>
#include <string>
#include <vector>

// The outline lies on one layer, its dimensioning on another, so that a saved
// pattern can leave the dimensioning out.
inline constexpr int pattern_outline_layer = 1;
inline constexpr int pattern_dimension_layer = 2;

struct TPoint2 {
    double x = 0, y = 0;
};

struct TSegment {
    TPoint2 from, to;
};

// Counter-clockwise from start_angle to end_angle, degrees.
struct TArcPiece {
    TPoint2 centre;
    double radius = 0, start_angle = 0, end_angle = 0;
};

// The sector itself, from start_angle = 90 - Fa/2 to end_angle = 90 + Fa/2. Its
// straight edges run from the outer corner to the inner one.
struct TPieceOutline {
    double small_radius = 0, large_radius = 0, start_angle = 0, end_angle = 0;
    TArcPiece outer, inner;
    TSegment right_edge, left_edge;
};

// A cylinder's pattern: the rectangle width by height standing on the X axis, centred on
// the origin. Its edges run bottom, right, top, left.
struct TRectPiece {
    double width = 0, height = 0;
    TSegment edges[4];
};

enum class TDimensionKind { height_y, width_x, angle_a };

// One dimension as strokes, in the order they are drawn: extension lines,
// dimension lines, angle arcs, arrow heads (two arms each, ending at the tip),
// the letter's strokes.
struct TDimension {
    TDimensionKind kind = TDimensionKind::height_y;
    std::vector<TSegment> extension_lines, dimension_lines;
    std::vector<TArcPiece> arcs;
    std::vector<TSegment> arrow_heads;
    char letter = 0;
    TPoint2 letter_at;
    std::vector<TSegment> letter_strokes;
};

// The colour of each role: the outline, the dimension strokes, the angle arcs.
struct TPatternColors {
    TAlphaColor outline = 0xFF000000, dimension = 0xFF1300DB, angle_arc = 0xFF00931F;
};

struct TFlatPattern {
    TPieceOutline outline;               // on pattern_outline_layer in colors.outline
    std::optional<TRectPiece> rectangle; // a cylinder: drawn instead of the sector
    TDimension height, width, angle;     // on pattern_dimension_layer, drawn in this order
    TPatternColors colors;
    double height_y = 0; // the pattern's overall height
};

struct TPatternInput {
    double small_radius = 0, large_radius = 0, flat_angle = 0; // flat_angle in degrees
    // Arrow heads and letters: half their width. They grow with the ring, not the zoom.
    double symbol_size = 0;
    TPatternColors colors;
};

// The sector alone; nothing when it is none (small_radius >= large_radius, or less
// than one degree, or a number that is not one).
std::optional<TPieceOutline> piece_outline(double small_radius, double large_radius,
                                           double flat_angle);

// Why there is no pattern of these numbers, or nothing when there is one.
std::optional<std::string> pattern_refusal(double small_radius, double large_radius,
                                           double flat_angle);

// The dimensioned pattern; nothing when pattern_refusal has a reason.
std::optional<TFlatPattern> flat_pattern(const TPatternInput& input);

// An open arrow head with its tip at `tip`: direction 1 up, 2 down, 3 right, 4 left, its
// arms d across; anything else gives no arm.
std::vector<TSegment> arrow_head(int direction, TPoint2 tip, double d);

// The letter "X", "Y" or "A" as strokes centred on `at`, d its half width; any other
// letter gives none.
std::vector<TSegment> letter_strokes(char letter, TPoint2 at, double d);

// Adds the arrow head with its tip at (x, y) to a dimension; sets its letter, stroked, at (x, y).
void add_arrow(TDimension& dim, int direction, double x, double y, double d);
void set_letter(TDimension& dim, char letter, double x, double y, double d);
