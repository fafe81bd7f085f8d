/*
 * Turns segments, arcs and sheet rectangles into TCadDraw elements in the view's current line
 * type; draw_rect draws its four edges through draw_segment.
 */
#include "ViewStrokes.h"

#include "CadDraw.h"

void draw_segment(TCadDraw& view, TAlphaColor color, const TSegment& s) {
    view.SetDrawColor(color);
    view.MakeLine(s.from.x, s.from.y, 0, s.to.x, s.to.y, 0);
}

void draw_arc(TCadDraw& view, int layer, TAlphaColor color, const TArcPiece& a) {
    // Not restored afterwards, so segments and rectangles drawn later land on this layer too.
    view.CadSettings().current_layer = layer;
    view.SetDrawColor(color);
    view.MakeArc(1, a.centre.x, a.centre.y, 0, a.radius, a.start_angle, a.end_angle);
}

void draw_rect(TCadDraw& view, TAlphaColor fill_color, TAlphaColor line_color,
               const TSheetRect& r) {
    view.MakeRectangle(r.centre.x, r.centre.y, r.width, r.height, fill_color, line_color);
    for (const TSegment& edge : r.edges)
        draw_segment(view, line_color, edge);
}
