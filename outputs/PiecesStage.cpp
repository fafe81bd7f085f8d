#include "PiecesStage.h"

#include "CadDraw.h"
#include "NestingStage.h"
#include "PieceDrawing.h"
#include "SheetNesting.h"

#include <algorithm>

namespace {

void show(const TConeJob& job, const std::string& text) {
    if (job.ShowMessage) job.ShowMessage(text);
}

void fit(TCadDraw* view) {
    if (!view) return;
    view->SetExtents();
    view->ZoomAll();
}

} // namespace

TPiecesOutcome pieces_stage(TConeJob& job, const TPiecesRequest& request) {
    if (!(request.any() || request.report) || !job.Cone) return {};
    TWindowState& st = job.State;
    const TWindowControls& c = job.Controls;
    // The sheet and its margin, the clearance, as Calculate read them.
    // The piece weighs what the plate of the job weighs (its thickness, density and units).
    TPiecesRequest rq = request;
    const TPlateInput plate = read_plate_entries(c.Plate).input;
    rq.thickness = plate.thickness;
    rq.density = plate.density;
    rq.units = plate.units;
    // The margin belongs to the nesting that saves plate; without it the grid is as it was.
    const double margin = job.NestOptions.asked ? job.NestOptions.margin : 0;
    // Auto chooses a piece the grid can place: the margin and then the clearance stay free
    // along every edge.
    TPiecesOutcome out = cone_pieces(rq, *job.Cone, st.sheet_width, st.sheet_height,
                                     std::max(margin, 0.0) + std::max(st.clearance, 0.0));
    if (!out.pieces) {
        show(job, out.refusal);
        return out;
    }
    const TConePieces& p = *out.pieces;
    if (request.cuts()) st.piece = p.piece;
    if (job.ResultView && !request.cuts()) {
        // The whole pattern stays as drawn; its bend lines go on top.
        draw_bend_lines(*job.ResultView, p);
    } else if (job.ResultView) {
        job.ResultView->Elements().Clear();
        job.ResultView->CadSettings().current_linetype = 21;
        draw_piece(*job.ResultView, p, {st.pattern_color, st.dimension_color, st.angle_arc_color});
        fit(job.ResultView);
    }
    if (!request.cuts() || !(st.sheet_width > 0) || !(st.sheet_height > 0)) return out;

    const TPieceLayout layout =
        piece_layout(p.piece, st.sheet_width, st.sheet_height, st.clearance, margin);
    st.count_as_given = layout.as_given.count;
    st.count_turned = layout.turned ? layout.turned->count : 0;
    if (job.SheetView) {
        job.SheetView->Elements().Clear();
        draw_piece_sheet(*job.SheetView, layout.as_given, p.piece, st.little_cone_color);
        if (layout.turned)
            draw_piece_sheet(*job.SheetView, *layout.turned, p.piece, st.little_cone_color);
    }
    // Past the drawing limit the counts still hold every piece; the drawing does not.
    if (layout.as_given.count > max_drawn_copies ||
        (layout.turned && layout.turned->count > max_drawn_copies))
        show(job, "Sheet layout too large to draw every piece");
    // The whole pattern's layouts no longer apply: the pieces are nested instead.
    job.Nesting.reset();
    if (job.NestOptions.asked) {
        TNestInput in{nest_piece(p.piece), st.sheet_width, st.sheet_height, st.clearance, margin};
        std::vector<TNestLayout> grids{piece_grid_layout(layout.as_given, false, p.piece, in)};
        if (layout.turned) grids.push_back(piece_grid_layout(*layout.turned, true, p.piece, in));
        nest_layouts(job, std::move(in), std::move(grids));
    }
    fit(job.SheetView);
    std::string text = "Sheet:\r\n" + c.SheetWidth + " X " + c.SheetHeight + " = " +
                       std::to_string(st.count_as_given) + " pcs." + "\r\n";
    if (layout.turned)
        text += "Sheet:\r\n" + c.SheetHeight + " X " + c.SheetWidth + " = " +
                std::to_string(st.count_turned) + " pcs.";
    if (job.Nesting) text += (text.ends_with("\r\n") ? "" : "\r\n") + nesting_text(*job.Nesting);
    job.Controls.Label17 = text;
    return out;
}
