/*
 * Handles the cylinder branch of Calculate and the job's units. A cylinder's rectangle is drawn
 * into the Result view and kept as job.Pattern. That also sets height_y, which
 * cylinder_sheet_layout then nests on the sheet with the clearance. apply_job_units and
 * job_length_unit read the same Units entry through job_units.
 */
#include "PlateJob.h"

#include "CadDraw.h"
#include "CylinderPattern.h"
#include "PatternDrawing.h"
#include "RectangleLayout.h"

// False whenever there is no solve yet.
bool is_cylinder(const TConeJob& job) {
    return job.Cone && job.Cone->plate.shape == TConeShape::cylinder;
}

bool draw_cylinder(TConeJob& job) {
    TWindowState& st = job.State;
    // The view and the earlier pattern go first, so a refused cylinder leaves neither a stale
    // drawing nor a stale job.Pattern behind.
    if (job.ResultView) job.ResultView->Elements().Clear();
    job.Pattern.reset();
    const TPatternColors colors{st.pattern_color, st.dimension_color, st.angle_arc_color};
    // The solve's width: the sector's width rule of screen2 knows no rectangle.
    st.width_x = job.Cone ? job.Cone->width_x : 0;
    const auto pattern = cylinder_pattern(st.width_x, st.height_f, colors);
    if (!pattern) {
        if (job.ShowMessage) job.ShowMessage("Error: the cylinder has no size");
        return false;
    }
    job.Pattern = *pattern;
    st.height_y = pattern->height_y;
    if (job.ResultView) draw_pattern(*job.ResultView, *job.Pattern);
    return true;
}

TSheetLayout cylinder_sheet_layout(const TWindowState& st, double sheet_width, double sheet_height,
                                   double margin) {
    return rectangle_sheet_layout(
        {st.width_x, st.height_y, st.clearance, sheet_width, sheet_height, margin});
}

void apply_job_units(TConeJob& job) {
    const auto units = job_units(job.Controls.Plate.Units);
    if (!units || *units == TJobUnits::unset) return;
    const bool mm = *units == TJobUnits::mm;
    for (TCadDraw* view : {job.ResultView, job.SheetView}) {
        if (!view) continue;
        view->CadSettings().metric_machine = mm;
        // DXF $INSUNITS codes: 4 is millimetres, 1 is inches.
        view->CadSettings().dxf_insunits = mm ? 4 : 1;
    }
}

TLengthUnit job_length_unit(const TPlateEntries& entries) {
    const auto units = job_units(entries.Units);
    // Unset or unreadable units fall back to millimetres.
    return units && *units == TJobUnits::in ? TLengthUnit::Inch : TLengthUnit::Millimetre;
}
