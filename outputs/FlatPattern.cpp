/*
 * Puts the flat pattern and the window's small drawing routines into the job's views. Each routine
 * picks its view, does nothing when the job lacks that view, and hands the geometry to the drawing
 * helpers. Arrow heads and letters take their size from the solved cone's ring, so the state's
 * radii must be set before they draw. drawpattern clears the Result view and the kept pattern
 * first, so a refused pattern leaves both empty.
 */
#include "FlatPattern.h"

#include "CadDraw.h"
#include "PatternDrawing.h"
#include "PatternGeometry.h"
#include "ViewStrokes.h"

namespace {

TCadDraw* view_of(TConeJob& job, int Window) {
    return Window == 2 ? job.SheetView : job.ResultView;
}

// Arrow heads and letters grow with the ring of the solved cone, not with the zoom or the
// radii a caller passes.
double symbol_size(const TConeJob& job) {
    // For example, state radii of 100 and 30 give a symbol size of (100 − 30) / 7 = 10 drawing
    // units, whatever radii were passed to drawpattern.
    return (job.State.large_radius - job.State.small_radius) / 7;
}

void show(const TConeJob& job, const std::string& text) {
    if (job.ShowMessage) job.ShowMessage(text);
}

void draw_segments(TConeJob& job, TAlphaColor color, const std::vector<TSegment>& segments) {
    if (!job.ResultView) return;
    for (const TSegment& s : segments)
        draw_segment(*job.ResultView, color, s);
}

} // namespace

void line2(TConeJob& job, TAlphaColor color, double x1, double y1, double x2, double y2,
           int Window) {
    if (TCadDraw* v = view_of(job, Window)) draw_segment(*v, color, {{x1, y1}, {x2, y2}});
}

void arc2(TConeJob& job, int layer, TAlphaColor color, double center_x, double center_y,
          double start_angle, double end_angle, double radius, int Window) {
    if (TCadDraw* v = view_of(job, Window))
        draw_arc(*v, layer, color, {{center_x, center_y}, radius, start_angle, end_angle});
}

void rectangle2(TConeJob& job, TAlphaColor fillcolor, TAlphaColor linecolor, double center_x,
                double center_y, double rect_width, double rect_height, int Window) {
    if (TCadDraw* v = view_of(job, Window))
        draw_rect(*v, fillcolor, linecolor,
                  sheet_rect(center_x, center_y, rect_width, rect_height));
}

void arrow(TConeJob& job, TAlphaColor color, int direction, [[maybe_unused]] int pixels, double x,
           double y) {
    draw_segments(job, color, arrow_head(direction, {x, y}, symbol_size(job)));
}

void textout(TConeJob& job, double x, double y, std::string_view s) {
    // Only single-character texts have strokes; empty or longer texts draw nothing.
    if (s.size() != 1) return;
    draw_segments(job, job.State.dimension_color, letter_strokes(s[0], {x, y}, symbol_size(job)));
}

bool drawpattern(TConeJob& job, double small_rad, double big_rad, double Angle) {
    TWindowState& st = job.State;
    if (job.ResultView) job.ResultView->Elements().Clear();
    job.Pattern.reset();

    if (const auto why = pattern_refusal(small_rad, big_rad, Angle)) {
        show(job, *why);
        return false;
    }
    const TPatternColors colors{st.pattern_color, st.dimension_color, st.angle_arc_color};
    // Not refused, so there is a pattern.
    job.Pattern = flat_pattern({small_rad, big_rad, Angle, symbol_size(job), colors}).value();
    // height_y is set in the state even when there is no Result view, because screen2 passes it on
    // to the result labels.
    st.height_y = job.Pattern->height_y;
    if (job.ResultView) draw_pattern(*job.ResultView, *job.Pattern);
    return true;
}
