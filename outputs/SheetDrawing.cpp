#include "SheetDrawing.h"

#include "CadDraw.h"
#include "ViewStrokes.h"

#include <numbers>

namespace {

TPoint2 moved(TPoint2 p, TPoint2 by) {
    return {by.x + p.x, by.y + p.y};
}

// The piece's arcs are centred on its apex.
TArcPiece moved(TArcPiece a, TPoint2 by) {
    a.centre = by;
    return a;
}

// The edge as the copy draws it: from the inner corner out.
TSegment outward(const TSegment& edge, TPoint2 by) {
    return {moved(edge.to, by), moved(edge.from, by)};
}

} // namespace

void draw_copy(TCadDraw& view, const TPieceOutline& piece, TPoint2 apex, TAlphaColor color) {
    draw_arc(view, copy_arc_layer, color, moved(piece.outer, apex));
    // A pointed cone's sector ends in its apex: no inner arc, the edges on the same layer.
    if (piece.inner.radius > 0)
        draw_arc(view, copy_edge_layer, color, moved(piece.inner, apex));
    else
        view.CadSettings().current_layer = copy_edge_layer;
    draw_segment(view, color, outward(piece.right_edge, apex));
    draw_segment(view, color, outward(piece.left_edge, apex));
}

void draw_rect_copy(TCadDraw& view, const TRectPiece& piece, TPoint2 at, TAlphaColor color) {
    view.CadSettings().current_layer = copy_edge_layer;
    for (const TSegment& s : piece.edges)
        draw_segment(view, color, {moved(s.from, at), moved(s.to, at)});
}

namespace {

// The sheet's outline, then a copy at each placement; the message instead for a sheet that
// takes none.
template <class Piece, class DrawCopy>
void draw_sheet_with(TCadDraw& view, const TSheet& sheet, const std::optional<Piece>& piece,
                     DrawCopy draw_one) {
    if (sheet.no_cones) {
        view.MakeText(sheet.message_at.x, sheet.message_at.y, "No Cones Defined");
        return;
    }
    draw_rect(view, sheet_fill_color, sheet_line_color, sheet.outline);
    if (!piece) return;
    for (const TPlacement& p : sheet.placements)
        draw_one(*piece, p.apex);
}

} // namespace

void draw_sheet_in(TCadDraw& view, const TSheet& sheet, const std::optional<TRectPiece>& piece,
                   TAlphaColor color) {
    draw_sheet_with(view, sheet, piece,
                    [&](const TRectPiece& r, TPoint2 at) { draw_rect_copy(view, r, at, color); });
}

void draw_sheet_in(TCadDraw& view, const TSheet& sheet, const std::optional<TPieceOutline>& piece,
                   TAlphaColor color) {
    draw_sheet_with(view, sheet, piece,
                    [&](const TPieceOutline& o, TPoint2 at) { draw_copy(view, o, at, color); });
}

void draw_layout_in(TCadDraw& view, double width, double height,
                    const std::vector<TPiecePlace>& places, const std::vector<TOutlinePart>& piece,
                    TAlphaColor color) {
    draw_rect(view, sheet_fill_color, sheet_line_color,
              sheet_rect(width / 2, height / 2, width, height));
    constexpr double degrees = 180 / std::numbers::pi;
    for (const TPiecePlace& place : places) {
        // The outer arc on its own layer; a piece without arcs (a rectangle) on the edge layer.
        int layer = !piece.empty() && piece.front().arc ? copy_arc_layer : copy_edge_layer;
        view.CadSettings().current_layer = layer;
        for (const TOutlinePart& part : piece) {
            const TOutlinePart p = place_part(part, place);
            if (p.arc)
                draw_arc(view, layer, color,
                         {{p.cx, p.cy}, p.r, p.start * degrees, (p.start + p.sweep) * degrees});
            else
                draw_segment(view, color, {{p.x1, p.y1}, {p.x2, p.y2}});
            layer = copy_edge_layer;
            view.CadSettings().current_layer = layer;
        }
    }
}
