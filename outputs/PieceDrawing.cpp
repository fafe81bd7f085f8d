/*
 * Draws a cone piece into CAD views. Outline parts become arcs, with radians turned into degrees,
 * or segments, all on the current layer; bend lines get a layer of their own. draw_piece adds
 * chord, rise, diagonal and angle dimensions with their values as labels. draw_piece_sheet draws a
 * sheet rectangle and each placed copy of the outline.
 */
#include "PieceDrawing.h"

#include "CadDraw.h"
#include "NumberText.h"
#include "ViewStrokes.h"

#include <numbers>

namespace {

TPoint2 mid(TPoint2 a, TPoint2 b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

void label(TCadDraw& view, TAlphaColor color, TPoint2 at, const std::string& text) {
    view.SetDrawColor(color);
    view.MakeText(at.x, at.y, text);
}

} // namespace

void draw_outline(TCadDraw& view, const std::vector<TOutlinePart>& outline, TAlphaColor color) {
    const int layer = view.CadSettings().current_layer;
    // Outline arcs store start and sweep in radians, while the arc drawing takes degrees from
    // start to start + sweep. For example, start 0 and sweep π/2 draw 0° to 90°.
    constexpr double degrees = 180 / std::numbers::pi;
    for (const TOutlinePart& p : outline) {
        if (p.arc)
            draw_arc(view, layer, color,
                     {{p.cx, p.cy}, p.r, p.start * degrees, (p.start + p.sweep) * degrees});
        else
            draw_segment(view, color, {{p.x1, p.y1}, {p.x2, p.y2}});
    }
}

void draw_bend_lines(TCadDraw& view, const TConePieces& pieces) {
    TSettings& settings = view.CadSettings();
    // The layer loses its name when there are no bend lines. The caller's current layer is saved
    // first and restored after the segments.
    settings.layer_name[bend_layer] = pieces.bend_segments.empty() ? "" : bend_layer_name;
    const int layer = settings.current_layer;
    settings.current_layer = bend_layer;
    for (const TSegment& s : pieces.bend_segments)
        draw_segment(view, bend_color, s);
    settings.current_layer = layer;
}

void draw_piece(TCadDraw& view, const TConePieces& pieces, const TPatternColors& colors) {
    const TSegmentPiece& p = pieces.piece;
    view.CadSettings().current_layer = pattern_outline_layer;
    draw_outline(view, p.outline, colors.outline);

    draw_bend_lines(view, pieces);
    TSettings& settings = view.CadSettings();

    settings.current_layer = pattern_dimension_layer;
    const TAlphaColor dim = colors.dimension;
    draw_segment(view, dim, {p.outer_right, p.outer_left});
    label(view, dim, mid(p.outer_right, p.outer_left), "chord " + myformat(p.chord_outer));
    const TPoint2 chord_mid = mid(p.outer_right, p.outer_left);
    // The rise line runs from the chord's middle to (0, large_radius), taking the piece as
    // symmetric about the y axis around the origin, as the angle arc does too.
    draw_segment(view, dim, {chord_mid, {0, p.large_radius}});
    label(view, dim, {0, p.large_radius}, "rise " + myformat(p.rise_outer));
    // A pointed piece has no inner arc to span.
    if (p.small_radius > 0) {
        draw_segment(view, dim, {p.inner_right, p.inner_left});
        label(view, dim, mid(p.inner_right, p.inner_left),
              "inner chord " + myformat(p.chord_inner));
    }
    // The diagonal runs from the outer right corner to the inner left corner.
    draw_segment(view, dim, {p.outer_right, p.inner_left});
    label(view, dim, mid(p.outer_right, p.inner_left), "diagonal " + myformat(p.diagonal));
    // The angle arc lies halfway between the two radii and spans the piece angle evenly about 90°:
    // an angle of 30 draws 75° to 105°.
    const double a = (p.small_radius + p.large_radius) / 2;
    draw_arc(view, pattern_dimension_layer, colors.angle_arc,
             {{0, 0}, a, 90 - p.angle / 2, 90 + p.angle / 2});
    label(view, colors.angle_arc, {0, a}, "angle " + myformat(p.angle));
}

void draw_piece_sheet(TCadDraw& view, const TPieceSheet& sheet, const TSegmentPiece& piece,
                      TAlphaColor color) {
    draw_rect(view, sheet_fill_color, sheet_line_color, sheet.outline);
    for (const TPiecePlacement& at : sheet.placements)
        draw_outline(view, placed_outline(piece.outline, at), color);
}
