/*
 * Reads the plate entries from text into a plate input, one entry after another. The first entry
 * that cannot be read, or that lies out of range, stops the reading with a refusal naming it;
 * blank entries leave their field as it was. plate_result_lines turns a solved cone's plate
 * numbers into labelled lines that carry the job's unit names.
 */
#include "PlateEntries.h"

#include "ConeGeometry.h"
#include "ConeSolver.h"
#include "ExpressionParser.h"

#include <charconv>

namespace {

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return t;
}

// The evaluator gives 0 for what it cannot read; a 0 is believed only from a plain zero.
bool plain_zero(std::string_view t) {
    t = trimmed(t);
    // Starting at 1 keeps a failed read from counting as zero.
    double v = 1;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // "0", "0.0" and "-0" count as zero; "+0", an empty entry and "0abc" do not.
    return !t.empty() && ec == std::errc() && end == t.data() + t.size() && v == 0;
}

// Reads an entry's expression; false with the refusal set when it cannot be read.
bool number(const std::string& text, const char* name, double& value, std::string& refusal) {
    value = parsew(text);
    // Example: "abc" evaluates to 0 and is refused, while "0" is taken.
    if (value == 0 && !plain_zero(text)) {
        refusal = std::string(name) + ": cannot read \"" + text + "\"";
        return false;
    }
    return true;
}

} // namespace

bool pointed_entry(const std::string& diameter_b) {
    return plain_zero(diameter_b);
}

TPlateRead read_plate_entries(const TPlateEntries& e) {
    TPlateRead r;
    TPlateInput& in = r.input;
    // Units are read before Material, whose density is looked up in them.
    if (const auto u = job_units(std::string(trimmed(e.Units))))
        in.units = *u;
    else
        return {in, "Units: \"" + e.Units + "\" is neither mm nor in"};
    if (!trimmed(e.Thickness).empty()) {
        if (!number(e.Thickness, "Thickness", in.thickness, r.refusal)) return r;
        if (in.thickness < 0) return {in, "Thickness must not be negative"};
    }
    if (!trimmed(e.Diameters).empty()) {
        const auto ref = diameter_reference(std::string(trimmed(e.Diameters)));
        if (!ref) return {in, "Diameters: \"" + e.Diameters + "\" is not inside, outside or mean"};
        in.reference = *ref;
    }
    if (!trimmed(e.KFactor).empty()) {
        if (!number(e.KFactor, "K-factor", in.k_factor, r.refusal)) return r;
        // Written as a negated range so that a NaN is refused too.
        if (!(in.k_factor >= 0 && in.k_factor <= 1))
            return {in, "K-factor must lie between 0 and 1"};
    }
    if (!trimmed(e.Material).empty()) {
        const auto d = material_density(std::string(trimmed(e.Material)), in.units);
        if (!d)
            return {in, "Material: \"" + e.Material +
                            "\" is not steel, stainless, aluminium, copper or brass"};
        in.density = *d;
    }
    // Read after Material, so a Density entry overrides the density the material gave.
    if (!trimmed(e.Density).empty()) {
        if (!number(e.Density, "Density", in.density, r.refusal)) return r;
        if (in.density < 0) return {in, "Density must not be negative"};
    }
    return r;
}

std::vector<std::pair<std::string, std::string>>
plate_result_lines(const TSolvedCone& cone, const TPlateInput& in, bool entries_used) {
    const TPlateNumbers& p = cone.plate;
    std::vector<std::pair<std::string, std::string>> lines;
    // A frustum whose plate entries were not used gets no lines.
    if (!entries_used && p.shape == TConeShape::frustum) return lines;
    const std::string unit =
        in.units == TJobUnits::unset ? "" : std::string(" ") + units_name(in.units);
    // The neutral diameters, bevel and step appear only for plate with a thickness; weight also
    // needs a density.
    if (in.thickness > 0) {
        lines.emplace_back("Neutral Dia A", myformat(p.neutral_a) + unit);
        lines.emplace_back("Neutral Dia B", myformat(p.neutral_b) + unit);
        lines.emplace_back("End Bevel", myformat(p.bevel_angle) + " deg");
        lines.emplace_back("Square Cut Step", myformat(p.end_step) + unit);
    }
    lines.emplace_back("Area", myformat(p.area) + (unit.empty() ? "" : unit + "2"));
    lines.emplace_back("Cut Length", myformat(p.cut_length) + unit);
    if (in.thickness > 0 && in.density > 0)
        lines.emplace_back("Weight", myformat(p.weight) + " " + weight_unit(in.units));
    return lines;
}
