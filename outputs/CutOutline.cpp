/*
 * Picks the outline that one copy of the calculated pattern is cut along, and adds it to a vector
 * group as lines and arcs. cut_outline tries the cases in a fixed order: a piece in the state,
 * then a cylinder's rectangle, then the sector built from the radii and flat angle.
 * add_cut_outline moves every shape by the given point.
 */
#include "CutOutline.h"

#include "CylinderPattern.h"

#include <numbers>

namespace {

TVectorArc arc_at(const TArcPiece& a, TPoint2 at) {
    return {at.x + a.centre.x, at.y + a.centre.y, a.radius, a.start_angle, a.end_angle};
}

TVectorLine line_at(const TSegment& s, TPoint2 at) {
    return {at.x + s.from.x, at.y + s.from.y, at.x + s.to.x, at.y + s.to.y};
}

} // namespace

std::optional<TCutOutline> cut_outline(const TWindowState& s) {
    // A piece in the state wins over the shape, so a pattern cut into pieces yields only its piece
    // and never the whole sector or rectangle.
    if (s.piece) return TCutOutline{TPieceCut{s.piece->outline}};
    if (s.shape == TConeShape::cylinder) {
        // Written as negated comparisons, so a NaN width or height is refused as well as zero or
        // negative ones.
        if (!(s.width_x > 0) || !(s.height_y > 0)) return std::nullopt;
        return TCutOutline{rect_piece(s.width_x, s.height_y)};
    }
    if (const auto piece = piece_outline(s.small_radius, s.large_radius, s.flat_angle))
        return TCutOutline{*piece};
    return std::nullopt;
}

void add_cut_outline(TVectorGroup& to, const TCutOutline& outline, TPoint2 at) {
    if (const auto* piece = std::get_if<TPieceOutline>(&outline.shape)) {
        to.items.emplace_back(arc_at(piece->outer, at));
        // A cone to a point has no inner arc to cut.
        if (piece->inner.radius > 0) to.items.emplace_back(arc_at(piece->inner, at));
        to.items.emplace_back(line_at(piece->right_edge, at));
        to.items.emplace_back(line_at(piece->left_edge, at));
    } else if (const auto* rect = std::get_if<TRectPiece>(&outline.shape)) {
        for (const TSegment& edge : rect->edges)
            to.items.emplace_back(line_at(edge, at));
    } else if (const auto* cut = std::get_if<TPieceCut>(&outline.shape)) {
        // Piece parts carry their angles in radians and are multiplied out to degrees here; for
        // example, start π/2 with sweep π/2 gives an arc from 90 to 180.
        constexpr double degrees = 180 / std::numbers::pi;
        for (const TOutlinePart& p : cut->parts) {
            if (p.arc)
                to.items.emplace_back(TVectorArc{at.x + p.cx, at.y + p.cy, p.r, p.start * degrees,
                                                 (p.start + p.sweep) * degrees});
            else
                to.items.emplace_back(
                    TVectorLine{at.x + p.x1, at.y + p.y1, at.x + p.x2, at.y + p.y2});
        }
    }
}
