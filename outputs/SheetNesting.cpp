#include "SheetNesting.h"

#include "CadDraw.h"
#include "ResultDrawing.h"
#include "SheetDrawing.h"
#include "ViewStrokes.h"

namespace {

// Draws one laid-out sheet; a sheet without copies says so.
void put_sheet(TConeJob& job, const TSheet& sheet, const std::optional<TPieceOutline>& piece) {
    if (job.SheetView) draw_sheet_in(*job.SheetView, sheet, piece, job.State.little_cone_color);
    if (sheet.no_cones && job.ShowMessage) job.ShowMessage("No Cones Defined");
}

} // namespace

void draw_sheet_up_down(TConeJob& job, double x_sheet, double y_sheet, double new_x_origin) {
    if (job.SheetView)
        draw_rect(*job.SheetView, sheet_fill_color, sheet_line_color,
                  sheet_outline(x_sheet, y_sheet, new_x_origin));
}

void draw_little_cone(TConeJob& job, double small_rad, double big_rad, double Angle, double centerx,
                      double centery) {
    const auto piece = piece_outline(small_rad, big_rad, Angle);
    if (job.SheetView && piece)
        draw_copy(*job.SheetView, *piece, {centerx, centery}, job.State.little_cone_color);
}

std::int64_t draw_sheet(TConeJob& job, double x_sheet, double y_sheet, double small_rad,
                        double big_rad, double Angle, double cone_width, double cone_height,
                        double new_x_origin) {
    const TSheet sheet =
        lay_out_sheet(x_sheet, y_sheet, small_rad, big_rad, Angle, {cone_width, cone_height},
                      job.State.clearance, new_x_origin);
    put_sheet(job, sheet, piece_outline(small_rad, big_rad, Angle));
    return sheet.count;
}

void sheet_stage(TConeJob& job) {
    TCalcResult r = job_result(job);
    const std::size_t shown = r.messages.size();
    sheet_stage(job_entries(job), r);
    take_result(job, std::move(r), shown);
    draw_result(job.Result, job.ResultView, job.SheetView);
}

void zoom_all(TConeJob& job, int view) {
    TCadDraw* v = view == 1 ? job.ResultView : view == 2 ? job.SheetView : nullptr;
    if (!v) return;
    v->SetExtents();
    v->ZoomAll();
}
