#include "ConeGeometry.h"

#include "CadCalcFMX.h"

#include <cmath>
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

TConeSolution refused(const TSolvedCone& cone, const char* message) {
    return TConeSolution{cone, message, true};
}

// The first dimension beyond largest_dimension, by the name the window gives it.
const char* too_large(const TSolvedCone& s) {
    const std::pair<const char*, double> dims[] = {{"Diameter A", s.diameter_a},
                                                   {"Diameter B", s.diameter_b},
                                                   {"Height", s.height_f},
                                                   {"Length", s.side_length},
                                                   {"Clearance Between", s.clearance}};
    for (auto [name, v] : dims)
        if (v > largest_dimension) return name;
    return nullptr;
}

std::string too_large_message(const char* name) {
    return std::string(name) + " is too large: at most 1000000000";
}

} // namespace

double pattern_width(double flat_angle, double large_radius, double chord_x) {
    return flat_angle >= 180 ? 2 * large_radius : chord_x;
}

TConeSolution solve_cone(const TConeInput& input) {
    TSolvedCone s;
    s.diameter_a = input.diameter_a;
    s.diameter_b = input.diameter_b;
    s.height_f = input.height_f;
    s.cone_angle = input.cone_angle;
    s.side_length = input.side_length;
    s.clearance = input.clearance;

    double& A = s.diameter_a;
    double& B = s.diameter_b;
    double& H = s.height_f;
    double& theta = s.cone_angle;
    double& L = s.side_length;

    if (const char* name = too_large(s)) return TConeSolution{s, too_large_message(name), false};
    if (theta >= 90) return refused(s, "Angle is too big");

    const bool a = A > 0, b = B > 0, h = H > 0, t = theta > 0, l = L > 0;

    if (h && a && b)
        s.given_a = s.given_b = s.given_h = true;
    else if (t && a && b)
        s.given_angle = s.given_a = s.given_b = true;
    else if (t && a && h)
        s.given_angle = s.given_a = s.given_h = true;
    else if (t && b && h)
        s.given_angle = s.given_b = s.given_h = true;
    else if (t && a && l)
        s.given_angle = s.given_a = s.given_length = true;
    else if (t && b && l)
        s.given_angle = s.given_b = s.given_length = true;
    else if (h && a && l)
        s.given_length = s.given_a = s.given_h = true;
    else if (h && b && l)
        s.given_length = s.given_b = s.given_h = true;

    if (!((a || b) && (h || l || t)))
        return refused(s, "Must have at least one dia and two other dims.");

    if (t && b && h) {
        A = B + 2 * cos_deg(theta) * (H / sin_deg(theta));
    } else if (t && a && b) {
        H = tan_deg(theta) * (A - B) / 2;
    } else if (t && a && l) {
        B = A - 2 * wall_run(L, theta);
        H = tan_deg(theta) * (A - B) / 2;
    } else if (t && b && l) {
        A = B + 2 * wall_run(L, theta);
        H = tan_deg(theta) * (A - B) / 2;
    } else if (h && (a || b) && l) {
        // A wall shorter than the height has no run: nothing to solve.
        if (L < H) return TConeSolution{s, "Length must be longer than Height", false};
        const double run = std::sqrt(L * L - H * H);
        if (a)
            B = A - 2 * run;
        else
            A = B + 2 * run;
    } else if (t && a && h) {
        B = A - 2 * cos_deg(theta) * (H / sin_deg(theta));
    }

    if (!(B > 0 && A > 0 && H > 0)) return refused(s, "Not Enough Data Input");

    // Angle and length always follow from the diameters and the height.
    const double run = (A - B) / 2;
    double phi = std::atan(run / H);
    theta = (half_pi - phi) * degrees_per_radian;
    L = std::sqrt(run * run + H * H);

    phi = std::atan((A - B) * 0.5 / H);
    if (std::sin(phi) == 0 || std::cos(phi) == 0) return refused(s, "Angle is too big");
    const double slant = H / std::cos(phi);
    s.large_radius = A / (2 * std::sin(phi));
    s.small_radius = s.large_radius - slant;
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
    return TConeSolution{s, {}, true};
}
