/*
 * Draws a flat pattern into a CAD view. The outline comes first: either a rectangle's edges, or a
 * sector's outer arc, inner arc and two straight edges. The height, width and angle dimensions
 * follow, each drawn as extension lines, dimension lines, angle arcs, arrow heads and letter
 * strokes.
 */
#include "PatternDrawing.h"

#include "CadDraw.h"
#include "ViewStrokes.h"

void draw_dimension(TCadDraw& view, const TDimension& dim, const TPatternColors& colors) {
    for (const TSegment& s : dim.extension_lines)
        draw_segment(view, colors.dimension, s);
    for (const TSegment& s : dim.dimension_lines)
        draw_segment(view, colors.dimension, s);
    for (const TArcPiece& a : dim.arcs)
        draw_arc(view, pattern_dimension_layer, colors.angle_arc, a);
    for (const TSegment& s : dim.arrow_heads)
        draw_segment(view, colors.dimension, s);
    for (const TSegment& s : dim.letter_strokes)
        draw_segment(view, colors.dimension, s);
}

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

    // Set before the three dimensions so that their segments, which go on the current layer, land
    // on the dimension layer; the view is left on it afterwards.
    view.CadSettings().current_layer = pattern_dimension_layer;
    draw_dimension(view, p.height, p.colors);
    draw_dimension(view, p.width, p.colors);
    draw_dimension(view, p.angle, p.colors);
}
