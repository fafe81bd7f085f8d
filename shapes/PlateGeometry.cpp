/*
 * Handles what plate thickness changes about a cone's pattern and the shop figures for a piece.
 * The entered diameter names one surface of the plate; plate_surfaces and neutral_diameter turn it
 * into the inside, neutral and outside diameters, the neutral one placed by the K factor, and
 * plate_refusal refuses any thickness that drives one of them to zero or below. Other functions
 * give a piece's area, cut length and weight, and read or name the text options for materials,
 * diameter reference, job units and shape, matching text after folding it to lower case.
 */
#include "PlateGeometry.h"
#include "NumberText.h"

#include <cctype>
#include <cmath>
#include <span>
#include <utility>

namespace {

constexpr double degrees_per_radian = 57.295779513082320877;
// One g/cm3 in lb/in3: 16.387064 cm3 per in3, 453.59237 g per lb.
constexpr double lb_per_in3_per_g_per_cm3 = 16.387064 / 453.59237;

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

double neutral_diameter(double D, double beta, const TPlateInput& p) {
    const double t = p.thickness, K = p.k_factor;
    if (!(t > 0)) return D;
    // The plate's width measured across a diameter: thickness over the cosine of beta, taken in
    // radians.
    const double wall = t / std::cos(beta);
    switch (p.reference) {
    case TDiameterReference::inside:
        return D + 2 * K * wall;
    case TDiameterReference::outside:
        return D - 2 * (1 - K) * wall;
    // The mean surface lies half a wall out from the inside, so the neutral fibre is D - wall + 2K
    // wall; with K = 0.5 it is D itself.
    case TDiameterReference::mean:
        return D + (2 * K - 1) * wall;
    }
    // Reached only for a reference outside the three enumerators.
    return D;
}

TPlateSurfaces plate_surfaces(double D, double beta, const TPlateInput& p) {
    if (!(p.thickness > 0)) return {D, D, D};
    const double wall = p.thickness / std::cos(beta);
    double inside = D;
    if (p.reference == TDiameterReference::outside) inside = D - 2 * wall;
    if (p.reference == TDiameterReference::mean) inside = D - wall;
    // The outside surface is always two walls out from the inside: with D = 100 outside, t = 10,
    // beta = 0 the surfaces are 80, the neutral diameter and 100.
    return {inside, neutral_diameter(D, beta, p), inside + 2 * wall};
}

std::optional<std::string> plate_refusal(double A, double B, bool pointed, double beta,
                                         const TPlateInput& p) {
    if (!(p.thickness > 0)) return std::nullopt;
    // The small end first: it is the one a plate runs out of room in.
    const std::pair<const char*, double> ends[] = {{"Diameter B", B}, {"Diameter A", A}};
    // A pointed cone skips Diameter B, whose end is the point and has no surfaces to check.
    for (const auto& [name, D] : std::span(ends).subspan(pointed ? 1 : 0)) {
        const TPlateSurfaces s = plate_surfaces(D, beta, p);
        const std::pair<const char*, double> surfaces[] = {
            {"inside", s.inside}, {"neutral", s.neutral}, {"outside", s.outside}};
        for (const auto& [surface, d] : surfaces)
            if (!(d > 0))
                return "Thickness " + number_text(p.thickness) + " is too thick for " + name + " " +
                       number_text(D) + ": its " + surface + " diameter would be " + number_text(d);
    }
    return std::nullopt;
}

double piece_area(TConeShape shape, double r, double R, double flat_angle, double width,
                  double height) {
    if (shape == TConeShape::cylinder) return width * height;
    // An annular sector's area, (R squared - r squared) times the angle in radians over two; a
    // pointed cone has r = 0.
    return (R * R - r * r) * (flat_angle / degrees_per_radian) / 2;
}

double piece_cut_length(TConeShape shape, double r, double R, double flat_angle, double width,
                        double height) {
    if (shape == TConeShape::cylinder) return 2 * (width + height);
    // Both arcs, (R + r) times the angle in radians, plus the two straight edges of R - r each.
    return (R + r) * (flat_angle / degrees_per_radian) + 2 * (R - r);
}

double plate_weight(double area, double thickness, double density, TJobUnits units) {
    const double volume = area * thickness;
    // mm3 times g/cm3 is a thousandth of a gram; in3 times lb/in3 is pounds.
    return units == TJobUnits::in ? volume * density : volume * density * 1e-6;
}

const char* weight_unit(TJobUnits units) {
    return units == TJobUnits::in ? "lb" : "kg";
}

double density_in_units(double grams_per_cm3, TJobUnits units) {
    return units == TJobUnits::in ? grams_per_cm3 * lb_per_in3_per_g_per_cm3 : grams_per_cm3;
}

std::optional<double> material_density(const std::string& name, TJobUnits units) {
    const std::string n = lower(name);
    // The name is lowered before comparing, so only entries in plate_materials written in lower
    // case can match.
    for (const TMaterial& m : plate_materials)
        if (n == m.name) return density_in_units(m.grams_per_cm3, units);
    return std::nullopt;
}

std::optional<TDiameterReference> diameter_reference(const std::string& text) {
    const std::string t = lower(text);
    if (t == "inside") return TDiameterReference::inside;
    if (t == "outside") return TDiameterReference::outside;
    if (t == "mean") return TDiameterReference::mean;
    return std::nullopt;
}

const char* reference_name(TDiameterReference reference) {
    switch (reference) {
    case TDiameterReference::outside:
        return "outside";
    case TDiameterReference::mean:
        return "mean";
    default:
        return "inside";
    }
}

std::optional<TJobUnits> job_units(const std::string& text) {
    const std::string t = lower(text);
    // Empty text gives unset, unlike unknown text, which gives nothing.
    if (t.empty()) return TJobUnits::unset;
    if (t == "mm") return TJobUnits::mm;
    if (t == "in") return TJobUnits::in;
    return std::nullopt;
}

const char* units_name(TJobUnits units) {
    switch (units) {
    case TJobUnits::mm:
        return "mm";
    case TJobUnits::in:
        return "in";
    default:
        return "";
    }
}

const char* shape_name(TConeShape shape) {
    switch (shape) {
    case TConeShape::pointed:
        return "pointed";
    case TConeShape::cylinder:
        return "cylinder";
    default:
        return "frustum";
    }
}
