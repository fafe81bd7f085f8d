#include "ConeGeometry.h"

#include "CadCalcFMX.h"

#include <cmath>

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

    if (theta >= 90) return refused(s, "Angle is too big");

    // A pointed cone's B of 0 counts as given.
    const bool pointed = input.pointed && B == 0;
    const bool a = A > 0, b = B > 0 || pointed, h = H > 0, t = theta > 0, l = L > 0;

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
    else if (pointed && a && l)
        s.given_length = s.given_a = s.given_b = true;

    if (!((a || b) && (h || l || t)))
        return refused(s, "Must have at least one dia and two other dims.");

    if (pointed && a && h) {
        // A point and a rim at a height: nothing left to complete.
    } else if (t && b && h) {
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
    } else if (pointed && a && l) {
        // The wall runs from the rim to the point: its run is half of A.
        if (!(L > A / 2))
            return TConeSolution{s, "Length must be longer than half of Diameter A", false};
        H = std::sqrt(L * L - A * A / 4);
    }

    if (!((B > 0 || (pointed && B == 0)) && A > 0 && H > 0))
        return refused(s, "Not Enough Data Input");

    // Angle and length always follow from the diameters and the height.
    const double run = (A - B) / 2;
    double phi = std::atan(run / H);
    theta = (half_pi - phi) * degrees_per_radian;
    L = std::sqrt(run * run + H * H);

    phi = std::atan((A - B) * 0.5 / H);
    TPlateNumbers& plate = s.plate;
    plate.neutral_a = neutral_diameter(A, phi, input.plate);
    plate.neutral_b = neutral_diameter(B, phi, input.plate);
    if (A == B) return cylinder(s, input);
    if (std::sin(phi) == 0 || std::cos(phi) == 0) return refused(s, "Angle is too big");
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
    finish_plate(s, input, phi);
    return TConeSolution{s, {}, true};
}
