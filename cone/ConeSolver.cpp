/*
 * Connects the window job to the calculation, which knows nothing of the job. The job's controls,
 * state and last result are copied into entry and result values, and the calculation runs on those
 * copies. take_result then writes them back, keeps the window's folders, and shows only the
 * messages added during the run. myformat gives the text form that the refilled entries and the
 * result labels use.
 */
#include "ConeSolver.h"

#include "Calculate.h"
#include "EntryReading.h"
#include "ResultDrawing.h"

#include <charconv>
#include <cmath>

// The colours go in a fixed order: pattern, little cone, dimension, angle arc, entry text.
TCalcEntries job_entries(const TConeJob& job, const TPiecesRequest& pieces) {
    const TWindowState& s = job.State;
    TCalcEntries e;
    e.controls = job.Controls;
    e.nest = job.NestOptions;
    e.pieces = pieces;
    e.colours = {s.pattern_color, s.little_cone_color, s.dimension_color, s.angle_arc_color,
                 s.entry_text_color};
    return e;
}

// Starts from the job's last result so that its messages carry over, then refreshes the controls
// and state from the job, since the window may have changed them.
TCalcResult job_result(const TConeJob& job) {
    TCalcResult r = job.Result;
    r.controls = job.Controls;
    r.state = job.State;
    return r;
}

// shown is the number of messages present before the run, and only the ones after it are passed
// on. For example, with 2 messages before and 3 after, only messages[2] is shown again.
void take_result(TConeJob& job, TCalcResult result, std::size_t shown) {
    job.Controls = result.controls;
    // The folders are the window's, not the calculation's.
    TWindowState state = result.state;
    state.install_path = job.State.install_path;
    state.data_folder = job.State.data_folder;
    job.State = std::move(state);
    job.Result = std::move(result);
    if (job.ShowMessage)
        for (std::size_t i = shown; i < job.Result.messages.size(); ++i)
            job.ShowMessage(job.Result.messages[i]);
}

bool calculate_items(TConeJob& job) {
    TCalcResult r = job_result(job);
    // Counted before the run, so the messages already on screen are not repeated.
    const std::size_t shown = r.messages.size();
    const bool ok = calculate_items(job_entries(job), r);
    take_result(job, std::move(r), shown);
    return ok;
}

bool screen2(TConeJob& job) {
    TCalcResult r = job_result(job);
    const std::size_t shown = r.messages.size();
    const bool drawn = screen2(r);
    take_result(job, std::move(r), shown);
    // Drawn from job.Result after take_result, so the views show the values just written back.
    draw_result(job.Result, job.ResultView, job.SheetView);
    return drawn;
}

// Every value goes through myformat, so a NaN or infinite result shows as NAN or INF instead of a
// number.
void do_result(TWindowControls& controls, double /*ld*/, double /*sd*/, double /*h*/, double /*ca*/,
               double lr, double sr, double Fa, double x, double y, double xcord, bool /*half*/) {
    controls.LargeRadius = myformat(lr);
    controls.SmallRadius = myformat(sr);
    controls.AngleA = myformat(Fa);
    controls.WidthX = myformat(x);
    controls.HeightY = myformat(y);
    controls.Cord = myformat(xcord);
}

bool CalculateClick(TConeJob& job) {
    TCalcResult r = calculate_over(job_entries(job), job.State);
    // Drawn first, so that a message shows over the drawing it is about.
    draw_result(r, job.ResultView, job.SheetView);
    take_result(job, std::move(r));
    return job.Result.calculated;
}

// The index i runs through TConeDimension, and given[] and now[] must follow that same order: A,
// B, height, angle, length. A used dimension is listed by caption. A typed but unused one is
// listed with its trimmed typed text and its current entry.
std::string replaced_givens_note(const std::array<std::string, 5>& typed,
                                 const TWindowControls& after, const TWindowState& s) {
    const bool given[] = {s.given_a, s.given_b, s.given_h, s.given_angle, s.given_length};
    const std::string* now[] = {&after.DiameterA, &after.DiameterB, &after.HeightF, &after.Angle,
                                &after.SideLength};
    std::string used, replaced;
    for (std::size_t i = 0; i < 5; ++i) {
        const char* caption = dimension_caption(static_cast<TConeDimension>(i));
        if (given[i])
            used += (used.empty() ? "" : ", ") + std::string(caption);
        else if (!blank_entry(typed[i]))
            replaced += (replaced.empty() ? "" : ", ") + std::string(caption) + " " +
                        std::string(trimmed_entry(typed[i])) + " by " + *now[i];
    }
    // With nothing replaced there is no note, even when more than three dimensions were typed and
    // all were used.
    if (replaced.empty()) return {};
    return "Used " + used + "; replaced the typed " + replaced;
}

std::string myformat(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";

    // to_chars ignores the locale and rounds the binary value exactly.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 4);
    std::string text(buf, r.ptr);
    // Fixed notation with 4 decimals always has a point, so this loop stops at the point at the
    // latest and never strips integer zeros. For example, "100.0000" becomes "100." and then
    // "100".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    const bool negative = text.front() == '-';
    std::string digits = negative ? text.substr(1) : text;
    // For example, 0.5 becomes "0.5000", then "0.5", then ".5". A value of -0.00001 becomes
    // "-0.0000", then "-0", and so reaches the check below.
    if (digits.starts_with("0.")) digits.erase(0, 1);
    // Only a value that rounds to nothing leaves "0" or "-0" here.
    if (digits == "0") return "0";
    return negative ? "-" + digits : digits;
}
