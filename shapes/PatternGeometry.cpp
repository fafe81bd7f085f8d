/*
 * Builds a cone's flat pattern as plain geometry: the annular sector between two radii, and the
 * strokes of its three dimensions, height Y, width X and angle A. flat_pattern first asks
 * piece_outline for the sector, which refuses exactly what pattern_refusal refuses, then reads the
 * corners back from the sector's right edge to place each dimension. Arrow heads and letters come
 * from arrow_head and letter_strokes; add_arrow and set_letter append them to the dimension being
 * built, which flat_pattern places in three layouts depending on whether the sector passes 180
 * degrees.
 */
#include "PatternGeometry.h"

#include <cmath>

namespace {

constexpr double degrees_per_radian = 57.29577951308232;

double sin_deg(double a) {
    return std::sin(a / degrees_per_radian);
}
double cos_deg(double a) {
    return std::cos(a / degrees_per_radian);
}

TSegment seg(double x1, double y1, double x2, double y2) {
    return TSegment{{x1, y1}, {x2, y2}};
}

} // namespace

void add_arrow(TDimension& dim, int direction, double x, double y, double d) {
    for (const TSegment& s : arrow_head(direction, {x, y}, d))
        dim.arrow_heads.push_back(s);
}

void set_letter(TDimension& dim, char letter, double x, double y, double d) {
    dim.letter = letter;
    dim.letter_at = {x, y};
    dim.letter_strokes = letter_strokes(letter, {x, y}, d);
}

std::vector<TSegment> arrow_head(int direction, TPoint2 tip, double d) {
    const double x = tip.x, y = tip.y;
    switch (direction) {
    // Both arms start d across and d back from the tip, so each head is a right angle opening away
    // from the way it points.
    case 1:
        return {seg(x + d, y - d, x, y), seg(x - d, y - d, x, y)};
    case 2:
        return {seg(x + d, y + d, x, y), seg(x - d, y + d, x, y)};
    case 3:
        return {seg(x - d, y - d, x, y), seg(x - d, y + d, x, y)};
    case 4:
        return {seg(x + d, y - d, x, y), seg(x + d, y + d, x, y)};
    default:
        return {};
    }
}

std::vector<TSegment> letter_strokes(char letter, TPoint2 at, double d) {
    const double x = at.x, y = at.y;
    switch (letter) {
    case 'X':
        return {seg(x + d, y + d, x - d, y - d), seg(x - d, y + d, x + d, y - d)};
    case 'Y':
        return {seg(x + d, y + d, x, y), seg(x - d, y + d, x, y), seg(x, y, x, y - d)};
    case 'A':
        return {seg(x + d, y - d, x, y + d), seg(x - d, y - d, x, y + d),
                seg(x + d / 2, y, x - d / 2, y)};
    default:
        return {};
    }
}

std::optional<std::string> pattern_refusal(double small_radius, double large_radius,
                                           double flat_angle) {
    // Written as negations so that a value that is not a number is refused too.
    if (!(small_radius < large_radius)) return "Error: Small radius is larger than big radius";
    if (!(flat_angle >= 1)) return "Error: Flat angle is less than 1 degree";
    return std::nullopt;
}

std::optional<TPieceOutline> piece_outline(double small_radius, double large_radius,
                                           double flat_angle) {
    // Checking through pattern_refusal keeps the two in step: piece_outline gives nothing exactly
    // when a reason exists.
    if (pattern_refusal(small_radius, large_radius, flat_angle)) return std::nullopt;
    const double r = small_radius, R = large_radius;
    // The sector is symmetric about +Y: a flat angle of 120 gives s = 30 and e = 150.
    const double s = 90 - flat_angle / 2, e = 90 + flat_angle / 2;
    const double Xo = R * cos_deg(s), Yo = R * sin_deg(s);
    const double Xi = r * cos_deg(s), Yi = r * sin_deg(s);
    TPieceOutline o;
    o.small_radius = r;
    o.large_radius = R;
    o.start_angle = s;
    o.end_angle = e;
    o.outer = TArcPiece{{0, 0}, R, s, e};
    o.inner = TArcPiece{{0, 0}, r, s, e};
    // Edges run from the outer corner to the inner one; flat_pattern relies on that order when it
    // reads the corners back from right_edge.
    o.right_edge = seg(Xo, Yo, Xi, Yi);
    o.left_edge = seg(-Xo, Yo, -Xi, Yi);
    return o;
}

std::optional<TFlatPattern> flat_pattern(const TPatternInput& in) {
    const auto outline = piece_outline(in.small_radius, in.large_radius, in.flat_angle);
    if (!outline) return std::nullopt;

    TFlatPattern p;
    p.outline = *outline;
    p.colors = in.colors;
    const double r = in.small_radius, R = in.large_radius, Fa = in.flat_angle;
    const double d = in.symbol_size;
    const double s = outline->start_angle, e = outline->end_angle;
    const double Xo = outline->right_edge.from.x, Yo = outline->right_edge.from.y;
    const double Xi = outline->right_edge.to.x, Yi = outline->right_edge.to.y;

    // Height Y: beside the pattern, from its lowest point up to the top of the outer arc.
    TDimension& Y = p.height;
    Y.kind = TDimensionKind::height_y;
    // Past 180 degrees s is negative, so the outer corners hang below the centre and are the
    // lowest point; at Fa = 240, s = -30, Yo = -R/2 and the height is 1.5 R.
    if (Fa > 180) {
        const double m = (R + Yo) / 2, x = Xo + 1.3 * R;
        Y.extension_lines = {seg(Xo, Yo, Xo + 1.4 * R, Yo), seg(0, R, Xo + 1.4 * R, R)};
        // The dimension line is split around the letter at its middle m, leaving a gap of R/4.
        Y.dimension_lines = {seg(x, Yo, x, m - R / 8), seg(x, R, x, m + R / 8)};
        add_arrow(Y, 1, x, R, d);
        add_arrow(Y, 2, x, Yo, d);
        set_letter(Y, 'Y', x, m, d);
        p.height_y = std::fabs(Yo) + R;
    } else {
        // Up to 180 degrees the inner corners are lowest: at Fa = 120, Yi = r/2 and the height is
        // R - r/2; each half of the dimension line covers a quarter of it.
        const double x = 1.4 * Xo, q = R - Yi;
        Y.extension_lines = {seg(Xi, Yi, 1.5 * Xo, Yi), seg(0, R, 1.5 * Xo, R)};
        Y.dimension_lines = {seg(x, R, x, R - q / 4), seg(x, Yi, x, Yi + q / 4)};
        add_arrow(Y, 1, x, R, d);
        add_arrow(Y, 2, x, Yi, d);
        set_letter(Y, 'Y', x, Yi + q / 2, d);
        p.height_y = R - Yi;
    }

    // Width X: across the whole circle when the ends hang below the centre, else between the
    // outer corners, below the pattern.
    TDimension& X = p.width;
    X.kind = TDimensionKind::width_x;
    // Past 180 degrees the widest span is the full diameter 2R, measured along y = 0 through the
    // apex.
    if (Fa > 180) {
        X.dimension_lines = {seg(R, 0, R - R / 1.3, 0), seg(-R, 0, R / 1.3 - R, 0)};
        add_arrow(X, 3, R, 0, d);
        add_arrow(X, 4, -R, 0, d);
        set_letter(X, 'X', 0, 0, d);
    } else {
        // Up to 180 degrees the outer corners are the widest points; the line sits one pattern
        // height below them.
        const double w = Yo - (R - Yi);
        X.extension_lines = {seg(-Xo, Yo, -Xo, w), seg(Xo, Yo, Xo, w)};
        X.dimension_lines = {seg(-Xo, w, -2.0 / 3 * Xo, w), seg(Xo, w, 2.0 / 3 * Xo, w)};
        add_arrow(X, 3, Xo, w, d);
        add_arrow(X, 4, -Xo, w, d);
        set_letter(X, 'X', 0, w, d);
    }

    // Angle A on the mid radius, split around the top for the letter. A narrow sector keeps
    // its split inside the sector; a 10 degree gap would leave it.
    TDimension& A = p.angle;
    A.kind = TDimensionKind::angle_a;
    const double a = r + (R - r) / 2;
    // A narrow sector gets a quarter of its angle as the gap: at Fa = 8 the arcs run 86 to 88 and
    // 92 to 94 degrees.
    const double gap = Fa < 10 ? Fa / 4 : 5;
    A.arcs = {TArcPiece{{0, 0}, a, s, 90 - gap}, TArcPiece{{0, 0}, a, 90 + gap, e}};
    set_letter(A, 'A', 0, a, d);
    return p;
}
