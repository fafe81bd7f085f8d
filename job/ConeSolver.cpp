/*
 * Turns the typed dimension entries into a solved cone for the window. calculate_items reads the
 * entries that count as given, the clearance and the plate entries, refusing by entry name at the
 * first unreadable one. It then hands them to solve_cone, copies the result into the state table,
 * colours the computed entries and keeps the cone in the job. do_result formats six results into
 * labels, and replaced_givens_note reports which typed values a solve overwrote.
 */
#include "ConeSolver.h"

#include "ConeGeometry.h"
#include "EntryReading.h"
#include "NumberText.h"

#include <cmath>

namespace {

// A job whose sink is empty stays silent instead of calling an empty std::function.
void show(const TConeJob& job, const std::string& text) {
    if (job.ShowMessage) job.ShowMessage(text);
}

} // namespace

namespace {

// Indexed by dimension number, in the order of the controls' entry arrays, so index i names the
// control of dimension i.
constexpr const char* dimension_entries[] = {"DiameterA", "DiameterB", "HeightF", "Angle",
                                             "SideLength"};

bool blank(const std::string& text) {
    return blank_entry(text);
}

// The value of an entry the user filled; a refusal names the entry and says why.
bool read_entry(const std::string& text, const char* caption, double& value, std::string& refusal) {
    if (!read_expression(text, caption, value, refusal)) return false;
    if (value < 0) {
        refusal = std::string(caption) + " must be greater than 0";
        return false;
    }
    return true;
}

} // namespace

bool calculate_items(TConeJob& job) {
    TWindowControls& c = job.Controls;
    TWindowState& s = job.State;
    // Cleared first so that an entry named by an earlier refusal does not stay marked.
    c.FaultEntry.clear();

    const std::string* texts[] = {&c.DiameterA, &c.DiameterB, &c.HeightF, &c.Angle, &c.SideLength};
    std::array<double, 5> value{};
    // Skipped and blank entries leave 0 in value.
    for (std::size_t i = 0; i < 5; ++i) {
        // What the solver filled in and nobody changed since is not a given.
        if (c.Computed[i] && *texts[i] == c.ComputedText[i]) continue;
        if (blank(*texts[i])) continue;
        std::string refusal;
        if (!read_entry(*texts[i], dimension_caption(static_cast<TConeDimension>(i)), value[i],
                        refusal)) {
            c.FaultEntry = dimension_entries[i];
            show(job, refusal);
            return false;
        }
    }
    // A blank clearance reads as 0, not as the state's 0.25.
    double clearance = 0;
    if (!blank(c.ClearenceEdit)) {
        std::string refusal;
        if (!read_expression(c.ClearenceEdit, "Clearance", clearance, refusal)) {
            c.FaultEntry = "ClearenceEdit";
            show(job, refusal);
            return false;
        }
    }

    // The plate entries follow the dimensions' rules: refused by name before anything is solved.
    const TPlateRead plate = read_plate_entries(c.Plate);
    if (!plate.ok()) {
        c.FaultEntry = plate.entry;
        show(job, plate.refusal);
        return false;
    }

    TConeInput input{
        value[dim_a], value[dim_b], value[dim_h], value[dim_angle],           value[dim_length],
        clearance,    c.FullCone,   c.TypedOrder, pointed_entry(c.DiameterB), plate.input};
    const TConeSolution solved = solve_cone(input);
    const TSolvedCone& cone = solved.cone;
    // A refused solve leaves the dimensions as far as it got, unless it says otherwise.
    if (solved.keeps_dimensions) {
        s.diameter_a = cone.diameter_a;
        s.diameter_b = cone.diameter_b;
        s.height_f = cone.height_f;
        s.cone_angle = cone.cone_angle;
        s.side_length = cone.side_length;
        s.clearance = cone.clearance;
        s.given_a = cone.given_a;
        s.given_b = cone.given_b;
        s.given_h = cone.given_h;
        s.given_angle = cone.given_angle;
        s.given_length = cone.given_length;
    }
    if (!solved.ok()) {
        std::string message = solved.refusal;
        if (solved.fault != dim_none) {
            c.FaultEntry = dimension_entries[solved.fault];
            // A refusal for want of a dimension names the entry to fill in, unless it does.
            const char* caption = dimension_caption(solved.fault);
            // Example: a blank Height leaves 0, so it counts as absent and the message gains
            // "Height is empty or 0." unless it names Height already; a pointed cone's Diameter B
            // is never absent.
            const bool absent =
                !(value[solved.fault] > 0) && !(solved.fault == dim_b && input.pointed);
            if (absent && message.find(caption) == std::string::npos)
                message = std::string(caption) + " is empty or 0. " + message;
        }
        // A plate fault overrides any dimension entry marked above.
        if (solved.plate_fault) c.FaultEntry = "Thickness";
        show(job, message);
        return false;
    }
    s.large_radius = cone.large_radius;
    s.small_radius = cone.small_radius;
    s.flat_angle = cone.flat_angle;
    s.chord_x = cone.chord_x;
    s.inner_chord = cone.inner_chord;
    s.shape = cone.plate.shape;

    c.PlateResults = plate_result_lines(cone, plate.input, c.Plate.used());
    // Given entries take the state's entry text colour, solved ones computed_color.
    c.DiameterAColor = s.given_a ? s.entry_text_color : computed_color;
    c.DiameterBColor = s.given_b ? s.entry_text_color : computed_color;
    c.HeightFColor = s.given_h ? s.entry_text_color : computed_color;
    c.AngleColor = s.given_angle ? s.entry_text_color : computed_color;
    c.SideLengthColor = s.given_length ? s.entry_text_color : computed_color;
    // Computed marks exactly the dimensions the solve did not take as given, so the next
    // calculation skips them while their text is unchanged.
    c.Computed = {!s.given_a, !s.given_b, !s.given_h, !s.given_angle, !s.given_length};
    // Set only on success, so a refusal leaves job.Cone as it was.
    job.Cone = cone;
    return true;
}

void do_result(TWindowControls& controls, double /*ld*/, double /*sd*/, double /*h*/, double /*ca*/,
               double lr, double sr, double Fa, double x, double y, double xcord, bool /*half*/) {
    // Unnamed parameters are ignored; each shown value goes through myformat.
    controls.LargeRadius = myformat(lr);
    controls.SmallRadius = myformat(sr);
    controls.AngleA = myformat(Fa);
    controls.WidthX = myformat(x);
    controls.HeightY = myformat(y);
    controls.Cord = myformat(xcord);
}

std::string replaced_givens_note(const std::array<std::string, 5>& typed,
                                 const TWindowControls& after, const TWindowState& s) {
    const bool given[] = {s.given_a, s.given_b, s.given_h, s.given_angle, s.given_length};
    const std::string* now[] = {&after.DiameterA, &after.DiameterB, &after.HeightF, &after.Angle,
                                &after.SideLength};
    std::string used, replaced;
    for (std::size_t i = 0; i < 5; ++i) {
        const char* caption = dimension_caption(static_cast<TConeDimension>(i));
        // Dimensions the solve used are listed by caption; a typed one it did not use is listed
        // with its trimmed typed text and the text now in its entry, such as "Diameter A 22 by
        // 108.7121".
        if (given[i])
            used += (used.empty() ? "" : ", ") + std::string(caption);
        else if (!blank(typed[i]))
            replaced += (replaced.empty() ? "" : ", ") + std::string(caption) + " " +
                        std::string(trimmed_entry(typed[i])) + " by " + *now[i];
    }
    // No note at all when nothing typed was replaced, whatever was used.
    if (replaced.empty()) return {};
    return "Used " + used + "; replaced the typed " + replaced;
}
