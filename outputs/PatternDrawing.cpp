#include "PatternDrawing.h"

#include "CadDraw.h"
#include "ViewStrokes.h"

#include <cmath>

void draw_pattern(TCadDraw& view, const TFlatPattern& p) {
    const TPieceOutline& o = p.outline;
    if (p.rectangle) {
        view.CadSettings().current_layer = pattern_outline_layer;
        for (const TSegment& s : p.rectangle->edges)
            draw_segment(view, p.colors.outline, s);
    } else {
        draw_arc(view, pattern_outline_layer, p.colors.outline, o.outer);
        // A pointed cone's sector ends in the apex: no inner arc.
        if (o.inner.radius > 0) draw_arc(view, pattern_outline_layer, p.colors.outline, o.inner);
        draw_segment(view, p.colors.outline, o.right_edge);
        draw_segment(view, p.colors.outline, o.left_edge);
    }
    view.CadSettings().current_layer = pattern_dimension_layer;
}

void draw_dimensions(TCadDraw& view, const TDimensions& d, TAlphaColor color,
                     TAlphaColor arc_color) {
    TElements& elements = view.Elements();
    for (int i = elements.Count() - 1; i >= 0; --i)
        if (elements[i].Layer() == pattern_dimension_layer) elements.Delete(i);
    TSettings& settings = view.CadSettings();
    const int layer = settings.current_layer;
    settings.current_layer = pattern_dimension_layer;
    for (const TSegment& s : d.lines)
        draw_segment(view, color, s);
    for (const TArcPiece& a : d.arcs)
        draw_arc(view, pattern_dimension_layer, arc_color, a);
    view.SetDrawColor(color);
    for (const TDimensionText& t : d.texts) {
        // The element hangs from its top left corner; its text is centred in the box.
        const int i = view.MakeText(t.centre.x - t.width / 2, t.centre.y + t.height / 2, t.text);
        TElement& e = elements[i];
        e.SetCoord(3, t.width);
        e.SetCoord(4, t.height);
        e.SetFillColor(color);
    }
    settings.current_layer = layer;
}

double screen_text_height(const TCadDraw& view) {
    const TSettings& s = view.CadSettings();
    const int w = s.current_plot_window;
    if (w < 1 || w > 4) return 0;
    const double scale = std::fabs(s.yscale[w]);
    return scale > 0 && std::isfinite(scale) ? screen_text_pixels / scale : 0;
}

void show_dimensions(TCadDraw& view, const TDimensionSource& source, TAlphaColor color,
                     TAlphaColor arc_color) {
    draw_dimensions(view, dimensions_of(source, screen_text_height(view)), color, arc_color);
}

void fit_dimensioned(TCadDraw& view, const TDimensionSource& source, TAlphaColor color,
                     TAlphaColor arc_color) {
    for (int pass = 0; pass < 3; ++pass) {
        show_dimensions(view, source, color, arc_color);
        view.SetExtents();
        view.ZoomAll();
    }
    show_dimensions(view, source, color, arc_color);
    view.Redraw();
}
