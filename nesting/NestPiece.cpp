/*
 * Builds nest pieces from a cone sector or a cylinder rectangle, each an outline about its
 * reference point plus its area, and places such outlines on a sheet by a TPiecePlace.
 */
#include "NestPiece.h"

#include <numbers>

TNestPiece sector_piece(const TPieceOutline& s) {
    TNestPiece piece;
    const double sweep = s.end_angle - s.start_angle;
    piece.outline = {outline_arc(0, 0, s.large_radius, s.start_angle, sweep)};
    // A pointed cone's sector ends in its apex: there is no inner arc to cut.
    if (s.small_radius > 0)
        piece.outline.push_back(outline_arc(0, 0, s.small_radius, s.start_angle, sweep));
    piece.outline.push_back(outline_segment(s.right_edge.from.x, s.right_edge.from.y,
                                            s.right_edge.to.x, s.right_edge.to.y));
    piece.outline.push_back(outline_segment(s.left_edge.from.x, s.left_edge.from.y,
                                            s.left_edge.to.x, s.left_edge.to.y));
    // The area of the full annulus times the swept fraction of a turn: a 90 degree sweep with
    // radii 2 and 1 gives 0.25 · π · 3 ≈ 2.36.
    piece.area = sweep / 360 * std::numbers::pi *
                 (s.large_radius * s.large_radius - s.small_radius * s.small_radius);
    return piece;
}

TNestPiece rectangle_piece(const TRectPiece& rectangle) {
    TNestPiece piece;
    for (const TSegment& e : rectangle.edges)
        piece.outline.push_back(outline_segment(e.from.x, e.from.y, e.to.x, e.to.y));
    piece.area = rectangle.width * rectangle.height;
    return piece;
}

TOutlinePart place_part(const TOutlinePart& part, const TPiecePlace& at) {
    // Quarter turns alone stay exact; any other angle turns after them.
    if (at.degrees == 0) return placed_part(part, at.quarter_turns, at.at.x, at.at.y);
    // The quarter turns and then the degrees both pivot about the reference point while it is
    // still at the origin, and only then is the piece moved to its place.
    return turned_part(placed_part(part, at.quarter_turns, 0, 0), at.degrees, at.at.x, at.at.y);
}

std::vector<TOutlinePart> place_outline(const std::vector<TOutlinePart>& outline,
                                        const TPiecePlace& at) {
    std::vector<TOutlinePart> out;
    out.reserve(outline.size());
    for (const TOutlinePart& p : outline)
        out.push_back(place_part(p, at));
    return out;
}
