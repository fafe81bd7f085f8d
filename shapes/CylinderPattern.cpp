/*
 * Builds a cylinder's flat pattern. rect_piece gives the rectangle's edges, and cylinder_pattern
 * sets it with a Y height dimension to its right and an X width dimension below. Both dimensions'
 * arrow and letter sizes and their offsets scale with the shorter side.
 */
#include "CylinderPattern.h"

#include <algorithm>

namespace {

TSegment seg(double x1, double y1, double x2, double y2) {
    return TSegment{{x1, y1}, {x2, y2}};
}

} // namespace

TRectPiece rect_piece(double width, double height) {
    const double l = -width / 2, r = width / 2;
    TRectPiece p;
    p.width = width;
    p.height = height;
    // Edges run round the rectangle: bottom, right, top, left, each ending where the next begins.
    p.edges[0] = seg(l, 0, r, 0);
    p.edges[1] = seg(r, 0, r, height);
    p.edges[2] = seg(r, height, l, height);
    p.edges[3] = seg(l, height, l, 0);
    return p;
}

std::optional<TFlatPattern> cylinder_pattern(double width, double height,
                                             const TPatternColors& colors) {
    if (!(width > 0) || !(height > 0)) return std::nullopt;
    const double w = width, h = height, r = w / 2;
    // Symbols and offsets grow with the shorter side, as a sector's grow with its ring.
    const double d = std::min(w, h) / 7, gap = std::min(w, h) / 4;
    TFlatPattern p;
    p.colors = colors;
    p.rectangle = rect_piece(w, h);
    p.height_y = h;

    TDimension& Y = p.height;
    Y.kind = TDimensionKind::height_y;
    const double x = r + gap;
    Y.extension_lines = {seg(r, 0, x + gap / 4, 0), seg(r, h, x + gap / 4, h)};
    // The two halves stop h/8 short of the middle, leaving room for the letter.
    Y.dimension_lines = {seg(x, 0, x, h / 2 - h / 8), seg(x, h, x, h / 2 + h / 8)};
    add_arrow(Y, 1, x, h, d);
    add_arrow(Y, 2, x, 0, d);
    set_letter(Y, 'Y', x, h / 2, d);

    TDimension& X = p.width;
    X.kind = TDimensionKind::width_x;
    const double y = -gap;
    X.extension_lines = {seg(-r, 0, -r, y - gap / 4), seg(r, 0, r, y - gap / 4)};
    X.dimension_lines = {seg(-r, y, -r / 3, y), seg(r, y, r / 3, y)};
    add_arrow(X, 3, r, y, d);
    add_arrow(X, 4, -r, y, d);
    set_letter(X, 'X', 0, y, d);

    p.angle.kind = TDimensionKind::angle_a; // a rectangle has no sector angle
    return p;
}
