#include "ResultDrawing.h"

#include "CadDraw.h"
#include "PatternDrawing.h"
#include "PieceDrawing.h"
#include "SheetDrawing.h"

#include <algorithm>

namespace {

void fit(TCadDraw& view) {
    view.SetExtents();
    view.ZoomAll();
}

// The whole pattern, dimensioned; its bend lines on top when it is not cut.
void draw_whole_pattern(const TCalcResult& r, TCadDraw& view) {
    // The pattern is drawn solid.
    if (r.cone) view.CadSettings().current_linetype = 21;
    if (r.pattern) draw_pattern(view, *r.pattern);
    if (r.pieces.pieces && !r.state.piece) draw_bend_lines(view, *r.pieces.pieces);
}

void draw_piece_view(const TCalcResult& r, TCadDraw& view) {
    const TWindowState& st = r.state;
    view.Elements().Clear();
    view.CadSettings().current_linetype = 21;
    draw_piece(view, *r.pieces.pieces, {st.pattern_color, st.dimension_color, st.angle_arc_color});
}

// A layout's sheet with its copies, sectors or a cylinder's rectangles.
void put_sheet(TCadDraw& view, const TSheet& sheet, const TSheetLayout& layout, TAlphaColor color) {
    if (layout.rectangle)
        draw_sheet_in(view, sheet, layout.rectangle, color);
    else
        draw_sheet_in(view, sheet, layout.piece, color);
}

// The best layout in place of the grids, when that is the one shown.
void draw_shown_best(const std::optional<TNesting>& nesting, TCadDraw& view, TAlphaColor color) {
    if (!nesting || !nesting->shown_best) return;
    const TNesting& n = *nesting;
    view.Elements().Clear();
    draw_layout_in(view, n.input.sheet_width, n.input.sheet_height, n.layouts[n.best].places,
                   n.input.piece.outline, color);
}

void draw_whole_sheets(const TCalcResult& r, TCadDraw& view) {
    if (!r.sheet) return;
    const TSheetLayout& layout = *r.sheet;
    const TAlphaColor color = r.state.little_cone_color;
    // Room for every copy at once: growing a list of a million elements step by step
    // copies it again and again.
    std::size_t copies = layout.as_given.placements.size();
    if (layout.turned) copies += layout.turned->placements.size();
    constexpr std::size_t per_copy = 4, per_sheet = 6;
    view.Elements().Reserve(
        static_cast<int>(std::min<std::size_t>(per_copy * copies + 2 * per_sheet, 1u << 30)));
    put_sheet(view, layout.as_given, layout, color);
    if (layout.turned) put_sheet(view, *layout.turned, layout, color);
    // The pieces' nesting replaces the whole pattern's, which shows no more once they are nested.
    if (!r.piece_sheets) draw_shown_best(r.nesting, view, color);
}

void draw_piece_sheets(const TCalcResult& r, TCadDraw& view) {
    const TAlphaColor color = r.state.little_cone_color;
    view.Elements().Clear();
    draw_piece_sheet(view, r.piece_sheets->as_given, *r.state.piece, color);
    if (r.piece_sheets->turned)
        draw_piece_sheet(view, *r.piece_sheets->turned, *r.state.piece, color);
    draw_shown_best(r.nesting, view, color);
}

} // namespace

void apply_units(TCadDraw& view, const TPlateEntries& entries) {
    const auto units = job_units(entries.Units);
    if (!units || *units == TJobUnits::unset) return;
    const bool mm = *units == TJobUnits::mm;
    view.CadSettings().metric_machine = mm;
    view.CadSettings().dxf_insunits = mm ? 4 : 1;
}

void draw_result(const TCalcResult& r, TCadDraw* result_view, TCadDraw* sheet_view) {
    // Nothing of an earlier drawing stays: no element, and no layer it left current.
    for (TCadDraw* view : {result_view, sheet_view})
        if (view) {
            view->Elements().Clear();
            view->CadSettings().current_layer = TSettings{}.current_layer;
        }
    // The whole pattern and its sheets first, each view fitted to them. The piece to cut and
    // its sheets then take their place, framed from there, so that the piece's labels keep the
    // size and place they have always had, and its sheets the layer the copies leave current.
    if (result_view) draw_whole_pattern(r, *result_view);
    if (sheet_view) draw_whole_sheets(r, *sheet_view);
    for (TCadDraw* view : {result_view, sheet_view}) {
        if (!view) continue;
        if (r.calculated) apply_units(*view, r.controls.Plate);
        fit(*view);
    }
    if (result_view && r.pieces.pieces && r.state.piece) {
        draw_piece_view(r, *result_view);
        fit(*result_view);
    }
    if (sheet_view && r.piece_sheets && r.state.piece) {
        draw_piece_sheets(r, *sheet_view);
        fit(*sheet_view);
    }
}
