#include "PieceDrawing.h"

#include "CadDraw.h"
#include "ViewStrokes.h"

#include <numbers>

void draw_outline(TCadDraw& view, const std::vector<TOutlinePart>& outline, TAlphaColor color) {
    const int layer = view.CadSettings().current_layer;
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
    settings.layer_name[bend_layer] = pieces.bend_segments.empty() ? "" : bend_layer_name;
    const int layer = settings.current_layer;
    settings.current_layer = bend_layer;
    for (const TSegment& s : pieces.bend_segments)
        draw_segment(view, bend_color, s);
    settings.current_layer = layer;
}

void draw_piece(TCadDraw& view, const TConePieces& pieces, const TPatternColors& colors) {
    view.CadSettings().current_layer = pattern_outline_layer;
    draw_outline(view, pieces.piece.outline, colors.outline);
    draw_bend_lines(view, pieces);
    view.CadSettings().current_layer = pattern_dimension_layer;
}

void draw_piece_sheet(TCadDraw& view, const TPieceSheet& sheet, const TSegmentPiece& piece,
                      TAlphaColor color) {
    draw_rect(view, sheet_fill_color, sheet_line_color, sheet.outline);
    for (const TPiecePlacement& at : sheet.placements)
        draw_outline(view, placed_outline(piece.outline, at), color);
}
