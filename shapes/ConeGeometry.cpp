#include "ConeGeometry.h"

#include "CadCalcFMX.h"
#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

constexpr double degrees_per_radian = 57.295779513082320877;
constexpr double half_pi = 1.5707963267948966;
constexpr double two_pi = 6.283185307179586;
constexpr double pi = 3.1415926535897932385;

double sin_deg(double a) {
    return std::sin(a / degrees_per_radian);
}
double cos_deg(double a) {
    return std::cos(a / degrees_per_radian);
}
double tan_deg(double a) {
    return std::tan(a / degrees_per_radian);
}

// The horizontal run of a wall of length L at angle theta: the x of the point
// at that angle on the circle of radius L about the origin.
double wall_run(double L, double theta) {
    TCadCalcFMX calc;
    TDArc arc;
    arc.r = L;
    TDPoint p;
    calc.PointArcAngle(arc, theta, p);
    return p.x;
}

TConeSolution refused(const TSolvedCone& cone, std::string message, TConeDimension fault,
                      bool keeps_dimensions = true) {
    return TConeSolution{cone, std::move(message), keeps_dimensions, fault};
}

using TRow = std::array<TConeDimension, 3>;

// The priority table: the first row whose dimensions are all given wins, unless the
// entries were typed one after another (then the most recently typed row wins). The last row,
// both diameters and the wall between them, comes after the others so that it never takes a
// tie from them.
constexpr TRow priority_rows[] = {
    {dim_h, dim_a, dim_b},      {dim_angle, dim_a, dim_b},      {dim_angle, dim_a, dim_h},
    {dim_angle, dim_b, dim_h},  {dim_angle, dim_a, dim_length}, {dim_angle, dim_b, dim_length},
    {dim_h, dim_a, dim_length}, {dim_h, dim_b, dim_length},     {dim_length, dim_a, dim_b},
};

// The row's typing times, latest first: rows compare by their latest entry, then the next.
std::array<unsigned, 3> recency(const TRow& row, const std::array<unsigned, 5>& order) {
    std::array<unsigned, 3> r{order[row[0]], order[row[1]], order[row[2]]};
    std::sort(r.begin(), r.end(), std::greater<>());
    return r;
}

struct TTooLarge {
    const char* name = nullptr;
    TConeDimension fault = dim_none;
};

// The first dimension beyond largest_dimension, by the name the window gives it.
TTooLarge too_large(const TSolvedCone& s) {
    const TTooLarge names[] = {{"Diameter A", dim_a},
                               {"Diameter B", dim_b},
                               {"Height", dim_h},
                               {"Length", dim_length},
                               {"Clearance Between", dim_none}};
    const double values[] = {s.diameter_a, s.diameter_b, s.height_f, s.side_length, s.clearance};
    for (std::size_t i = 0; i < std::size(values); ++i)
        if (values[i] > largest_dimension) return names[i];
    return {};
}

std::string too_large_message(const char* name) {
    return std::string(name) + " is too large: at most 1000000000";
}

// Bevel, step, area, weight and cut length of the pattern as solved.
void finish_plate(TSolvedCone& s, const TConeInput& input, double phi) {
    TPlateNumbers& p = s.plate;
    const double t = input.plate.thickness > 0 ? input.plate.thickness : 0;
    p.bevel_angle = phi * degrees_per_radian;
    p.end_step = t * std::sin(phi);
    p.area =
        piece_area(p.shape, s.small_radius, s.large_radius, s.flat_angle, s.width_x, s.height_f);
    p.cut_length = piece_cut_length(p.shape, s.small_radius, s.large_radius, s.flat_angle,
                                    s.width_x, s.height_f);
    p.weight = plate_weight(p.area, t, input.plate.density, input.plate.units);
}

// A wall without taper rolls from a rectangle: the neutral circumference (half of it for a
// half cone) by the height.
TConeSolution cylinder(TSolvedCone& s, const TConeInput& input) {
    s.plate.shape = TConeShape::cylinder;
    s.width_x = pi * s.plate.neutral_a;
    if (!input.full_cone) s.width_x /= 2;
    finish_plate(s, input, 0);
    return TConeSolution{s, {}, true};
}

} // namespace

double pattern_width(double flat_angle, double large_radius, double chord_x) {
    return flat_angle >= 180 ? 2 * large_radius : chord_x;
}

const char* dimension_caption(TConeDimension d) {
    switch (d) {
    case dim_a:
        return "Diameter A";
    case dim_b:
        return "Diameter B";
    case dim_h:
        return "Height";
    case dim_angle:
        return "Angle";
    case dim_length:
        return "Length";
    case dim_none:
        break;
    }
    return "";
}

TConeSolution solve_cone(const TConeInput& input) {
    TSolvedCone s;
    s.clearance = input.clearance;
    const std::array<double, 5> value{input.diameter_a, input.diameter_b, input.height_f,
                                      input.cone_angle, input.side_length};
    std::array<bool, 5> present{};
    for (std::size_t i = 0; i < 5; ++i)
        present[i] = value[i] > 0;
    // A pointed cone's B of 0 counts as given.
    const bool pointed = input.pointed && value[dim_b] == 0;
    if (pointed) present[dim_b] = true;

    if (present[dim_angle] && !(value[dim_angle] < 90))
        return refused(s, "Angle is too big", dim_angle);

    const TRow* chosen = nullptr;
    for (const TRow& row : priority_rows) {
        if (!(present[row[0]] && present[row[1]] && present[row[2]])) continue;
        if (!chosen || recency(row, input.typed_order) > recency(*chosen, input.typed_order))
            chosen = &row;
    }
    if (!chosen) {
        const bool a = present[dim_a], b = present[dim_b];
        if (!((a || b) && (present[dim_h] || present[dim_length] || present[dim_angle])))
            return refused(s, "Must have at least one dia and two other dims.", a ? dim_h : dim_a);
        return refused(s, "Not Enough Data Input", dim_none);
    }

    // Only the chosen three are read; everything else is computed.
    std::array<bool, 5> given{};
    for (TConeDimension d : *chosen)
        given[d] = true;
    s.given_a = given[dim_a];
    s.given_b = given[dim_b];
    s.given_h = given[dim_h];
    s.given_angle = given[dim_angle];
    s.given_length = given[dim_length];
    double& A = s.diameter_a;
    double& B = s.diameter_b;
    double& H = s.height_f;
    double& theta = s.cone_angle;
    double& L = s.side_length;
    A = given[dim_a] ? value[dim_a] : 0;
    B = given[dim_b] ? value[dim_b] : 0;
    H = given[dim_h] ? value[dim_h] : 0;
    theta = given[dim_angle] ? value[dim_angle] : 0;
    L = given[dim_length] ? value[dim_length] : 0;

    if (const auto big = too_large(s); big.name)
        return TConeSolution{s, too_large_message(big.name), false, big.fault};
    // Equal diameters make a cylinder, rolled from a rectangle.
    if (given[dim_a] && given[dim_b] && B > A) {
        return refused(s,
                       "Diameter B (" + number_text(B) + ") is larger than Diameter A (" +
                           number_text(A) + ")",
                       dim_b);
    }

    const TConeDimension third = (*chosen)[0];
    if (given[dim_angle] && given[dim_b] && given[dim_h]) {
        A = B + 2 * cos_deg(theta) * (H / sin_deg(theta));
    } else if (given[dim_angle] && given[dim_a] && given[dim_b]) {
        H = tan_deg(theta) * (A - B) / 2;
    } else if (given[dim_angle] && given[dim_a] && given[dim_length]) {
        B = A - 2 * wall_run(L, theta);
        H = tan_deg(theta) * (A - B) / 2;
    } else if (given[dim_angle] && given[dim_b] && given[dim_length]) {
        A = B + 2 * wall_run(L, theta);
        H = tan_deg(theta) * (A - B) / 2;
    } else if (given[dim_h] && given[dim_length]) {
        // A wall shorter than the height has no run: nothing to solve.
        if (L < H) return refused(s, "Length must be longer than Height", dim_length, false);
        const double run = std::sqrt(L * L - H * H);
        if (given[dim_a])
            B = A - 2 * run;
        else
            A = B + 2 * run;
    } else if (given[dim_angle] && given[dim_a] && given[dim_h]) {
        B = A - 2 * cos_deg(theta) * (H / sin_deg(theta));
    } else if (given[dim_a] && given[dim_b] && given[dim_length]) {
        // The wall runs from rim to rim (to the point of a pointed cone): half the difference
        // of the diameters across, the height up.
        const double run = (A - B) / 2;
        if (!(L > run)) {
            return refused(s,
                           pointed ? "Length must be longer than half of Diameter A"
                                   : "Length must be longer than half the difference of the "
                                     "diameters (" +
                                         number_text(run) + ")",
                           dim_length, false);
        }
        // Factored, so that a wall barely longer than its run keeps its digits.
        H = std::sqrt((L - run) * (L + run));
    }

    // A computed diameter or height that is no length: the three do not make a cone.
    for (auto [d, v] : {std::pair{dim_a, A}, {dim_b, B}, {dim_h, H}}) {
        if (!given[d] && !(v > 0)) {
            std::string names;
            for (TConeDimension g : *chosen)
                names += std::string(names.empty() ? "" : ", ") + dimension_caption(g);
            return refused(s,
                           std::string(dimension_caption(d)) + " would be " + number_text(v) +
                               ": " + names + " do not make a cone",
                           third);
        }
    }
    if (B > A)
        return refused(s,
                       "Diameter B (" + number_text(B) + ") is not smaller than Diameter A (" +
                           number_text(A) + ")",
                       third);

    // Angle and length follow from the diameters and the height, unless given.
    const double run = (A - B) / 2;
    double phi = std::atan(run / H);
    if (!given[dim_angle]) theta = (half_pi - phi) * degrees_per_radian;
    if (!given[dim_length]) L = std::sqrt(run * run + H * H);

    phi = std::atan((A - B) * 0.5 / H);
    if (auto why = plate_refusal(A, B, pointed, phi, input.plate)) {
        TConeSolution r = refused(s, std::move(*why), dim_none);
        r.plate_fault = true;
        return r;
    }
    TPlateNumbers& plate = s.plate;
    plate.neutral_a = neutral_diameter(A, phi, input.plate);
    plate.neutral_b = neutral_diameter(B, phi, input.plate);
    if (A == B) return cylinder(s, input);
    if (std::sin(phi) == 0 || std::cos(phi) == 0) return refused(s, "Angle is too big", dim_angle);
    const double slant = H / std::cos(phi);
    // The neutral fibre keeps its length when rolled: the pattern is cut to it.
    s.large_radius = plate.neutral_a / (2 * std::sin(phi));
    s.small_radius = s.large_radius - slant;
    if (pointed) {
        plate.shape = TConeShape::pointed;
        s.small_radius = 0;
    }
    s.flat_angle = two_pi * std::sin(phi);
    if (!input.full_cone) s.flat_angle = s.flat_angle / 2;
    if (s.flat_angle < pi) {
        s.chord_x = 2 * s.large_radius * std::sin(s.flat_angle / 2);
    } else {
        const double gap = two_pi - s.flat_angle;
        s.chord_x = 2 * s.large_radius * std::sin(gap / 2);
    }
    s.flat_angle = s.flat_angle * degrees_per_radian;
    s.inner_chord = 2 * s.small_radius * std::cos((90 - s.flat_angle / 2) / degrees_per_radian);
    s.width_x = pattern_width(s.flat_angle, s.large_radius, s.chord_x);
    // A nearly straight wall gives a radius far beyond its diameters.
    if (std::fabs(s.large_radius) > largest_dimension)
        return TConeSolution{s, too_large_message("Large Radius"), false};
    finish_plate(s, input, phi);
    return TConeSolution{s, {}, true};
}
