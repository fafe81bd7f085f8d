/*
 * Reads the plate entries of a job into a TPlateInput, rewrites them as formatted numbers, and
 * lists the plate results to print. read_plate_entries checks the entries in a fixed order and
 * stops at the first refusal, naming the entry by its key in entry. refill_plate_entries runs it
 * and, only if every entry was read, writes the numeric entries back. plate_result_lines picks
 * which of the solved cone's plate numbers are shown, and adds their units.
 */
#include "PlateEntries.h"

#include "ConeGeometry.h"
#include "NumberText.h"
#include "EntryReading.h"

#include <charconv>

namespace {

// The evaluator gives 0 for what it cannot read; a 0 is believed only from a plain zero.
bool plain_zero(std::string_view t) {
    t = trimmed_entry(t);
    double v = 1;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // " 0 ", "0.0" and "-0" count as zero; "2-2" and "" do not, although the evaluator would give
    // 0 for them.
    return !t.empty() && ec == std::errc() && end == t.data() + t.size() && v == 0;
}

} // namespace

bool pointed_entry(const std::string& diameter_b) {
    return plain_zero(diameter_b);
}

TPlateRead read_plate_entries(const TPlateEntries& e) {
    TPlateRead r;
    TPlateInput& in = r.input;
    const auto refuse = [&r](const char* entry, std::string why) {
        r.entry = entry;
        r.refusal = std::move(why);
        return r;
    };
    // Units is read first, because material_density looks up the density in these units.
    if (const auto u = job_units(std::string(trimmed_entry(e.Units))))
        in.units = *u;
    else
        return refuse("Units", "Units: \"" + e.Units + "\" is neither mm nor in");
    if (!blank_entry(e.Thickness)) {
        // read_expression has already put its refusal in r.refusal; refuse copies it into its
        // by-value parameter before assigning it back.
        if (!read_expression(e.Thickness, "Thickness", in.thickness, r.refusal))
            return refuse("Thickness", r.refusal);
        if (in.thickness < 0) return refuse("Thickness", "Thickness must not be negative");
    }
    if (!blank_entry(e.Diameters)) {
        const auto ref = diameter_reference(std::string(trimmed_entry(e.Diameters)));
        if (!ref)
            return refuse("Diameters",
                          "Diameters: \"" + e.Diameters + "\" is not inside, outside or mean");
        in.reference = *ref;
    }
    if (!blank_entry(e.KFactor)) {
        if (!read_expression(e.KFactor, "K-factor", in.k_factor, r.refusal))
            return refuse("KFactor", r.refusal);
        // The range check is written negated so that a NaN is refused too.
        if (!(in.k_factor >= 0 && in.k_factor <= 1))
            return refuse("KFactor", "K-factor must lie between 0 and 1");
    }
    if (!blank_entry(e.Material)) {
        const auto d = material_density(std::string(trimmed_entry(e.Material)), in.units);
        if (!d)
            return refuse("Material", "Material: \"" + e.Material +
                                          "\" is not steel, stainless, aluminium, copper or brass");
        in.density = *d;
    }
    // Density is read after Material, so a Density that is given replaces the material's density.
    if (!blank_entry(e.Density)) {
        if (!read_expression(e.Density, "Density", in.density, r.refusal))
            return refuse("Density", r.refusal);
        if (in.density < 0) return refuse("Density", "Density must not be negative");
    }
    return r;
}

void refill_plate_entries(TPlateEntries& e) {
    const TPlateRead read = read_plate_entries(e);
    if (!read.ok()) return;
    // An expression is replaced by its value, so Thickness "2*1.5" becomes myformat(3). Blank
    // entries stay blank, so a density taken from Material is not written into Density.
    const std::pair<std::string*, double> numbers[] = {{&e.Thickness, read.input.thickness},
                                                       {&e.KFactor, read.input.k_factor},
                                                       {&e.Density, read.input.density}};
    for (const auto& [text, value] : numbers)
        if (!blank_entry(*text)) *text = myformat(value);
}

std::vector<std::pair<std::string, std::string>>
plate_result_lines(const TSolvedCone& cone, const TPlateInput& in, bool entries_used) {
    const TPlateNumbers& p = cone.plate;
    std::vector<std::pair<std::string, std::string>> lines;
    // A frustum with no plate entries shows none of these lines.
    if (!entries_used && p.shape == TConeShape::frustum) return lines;
    const std::string unit =
        in.units == TJobUnits::unset ? "" : std::string(" ") + units_name(in.units);
    if (in.thickness > 0) {
        lines.emplace_back("Neutral Dia A", myformat(p.neutral_a) + unit);
        lines.emplace_back("Neutral Dia B", myformat(p.neutral_b) + unit);
        lines.emplace_back("End Bevel", myformat(p.bevel_angle) + " deg");
        lines.emplace_back("Square Cut Step", myformat(p.end_step) + unit);
    }
    // Area takes the squared unit, e.g. " mm2"; when units are unset, neither Area nor Cut Length
    // gets a unit.
    lines.emplace_back("Area", myformat(p.area) + (unit.empty() ? "" : unit + "2"));
    lines.emplace_back("Cut Length", myformat(p.cut_length) + unit);
    // Weight is shown only when both thickness and density are above 0.
    if (in.thickness > 0 && in.density > 0)
        lines.emplace_back("Weight", myformat(p.weight) + " " + weight_unit(in.units));
    return lines;
}
