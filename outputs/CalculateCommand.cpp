#include "CalculateCommand.h"

#include "CadDraw.h"
#include "ConeSolver.h"
#include "FlatPattern.h"
#include "NumberText.h"
#include "PlateJob.h"
#include "SheetNesting.h"

bool screen2(TConeJob& job) {
    TWindowState& st = job.State;
    st.width_x = pattern_width(st.flat_angle, st.large_radius, st.chord_x);
    const bool drawn = is_cylinder(job)
                           ? draw_cylinder(job)
                           : drawpattern(job, st.small_radius, st.large_radius, st.flat_angle);
    if (drawn)
        do_result(job.Controls, st.diameter_a, st.diameter_b, st.height_f, st.cone_angle,
                  st.large_radius, st.small_radius, st.flat_angle, st.width_x, st.height_y,
                  st.inner_chord, !job.Controls.FullCone);
    return drawn;
}

namespace {

// A refused calculation no longer stands behind what the one before filled in: those entries
// empty, and the entries typed stay as typed.
void clear_computed_entries(TWindowControls& c, std::uint32_t text_color) {
    std::string* texts[] = {&c.DiameterA, &c.DiameterB, &c.HeightF, &c.Angle, &c.SideLength};
    std::uint32_t* colors[] = {&c.DiameterAColor, &c.DiameterBColor, &c.HeightFColor, &c.AngleColor,
                               &c.SideLengthColor};
    for (std::size_t i = 0; i < 5; ++i) {
        if (!c.Computed[i]) continue;
        texts[i]->clear();
        c.ComputedText[i].clear();
        *colors[i] = text_color;
        c.Computed[i] = false;
    }
}

bool refuse(TConeJob& job) {
    clear_computed_entries(job.Controls, job.State.entry_text_color);
    return false;
}

} // namespace

bool CalculateClick(TConeJob& job) {
    job.Cone.reset();
    job.Pattern.reset();
    job.Sheet.reset();
    job.Nesting.reset();
    // Nothing of an earlier job stays beside the entries, whatever this one gives.
    if (job.ResultView) job.ResultView->Elements().Clear();
    if (job.SheetView) job.SheetView->Elements().Clear();
    TWindowControls& controls = job.Controls;
    for (std::string* label :
         {&controls.LargeRadius, &controls.SmallRadius, &controls.AngleA, &controls.WidthX,
          &controls.HeightY, &controls.Cord, &controls.Label17})
        *label = "---";
    controls.PlateResults.clear();
    job.State.count_as_given = job.State.count_turned = 0;
    job.State.piece.reset();
    job.State.sheet_margin = 0;
    job.State.shown_layout.reset();
    if (!calculate_items(job)) return refuse(job);

    // The pattern is drawn solid.
    if (job.ResultView) job.ResultView->CadSettings().current_linetype = 21;
    // A pattern the drawing refuses has said why; no sheet is nested for it.
    if (!screen2(job)) return refuse(job);

    // The user's expressions give way to their values, drawn or not.
    TWindowControls& c = job.Controls;
    const TWindowState& s = job.State;
    c.DiameterA = myformat(s.diameter_a);
    c.DiameterB = myformat(s.diameter_b);
    c.HeightF = myformat(s.height_f);
    c.Angle = myformat(s.cone_angle);
    c.SideLength = myformat(s.side_length);
    c.ClearenceEdit = myformat(s.clearance);
    const std::string* refilled[] = {&c.DiameterA, &c.DiameterB, &c.HeightF, &c.Angle,
                                     &c.SideLength};
    for (std::size_t i = 0; i < 5; ++i)
        c.ComputedText[i] = c.Computed[i] ? *refilled[i] : std::string();

    sheet_stage(job);
    apply_job_units(job);
    zoom_all(job, 1);
    zoom_all(job, 2);
    return true;
}
