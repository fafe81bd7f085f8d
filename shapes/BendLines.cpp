/*
 * Places press-brake bend lines on a cone pattern. bends_refusal checks the bend count against the
 * turn. bend_lines derives the pitch, arc lengths, bend angle and line angles from the seam.
 * bend_segments turns those angles into radial segments for one piece.
 */
#include "BendLines.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

} // namespace

std::optional<std::string> bends_refusal(int count, double turn) {
    // Going more than halfway round the axis needs three facets; anything else needs two.
    const int least = turn > 180 ? 3 : 2;
    if (count >= least && count <= max_bends) return std::nullopt;
    if (count > max_bends) return "Bends takes a whole number up to " + std::to_string(max_bends);
    return "Bends: " + std::to_string(count) + " bend" + (count == 1 ? "" : "s") +
           " form no cone; a whole cone needs at least 3, a half cone 2";
}

std::optional<TBends> bend_lines(const TBendInput& in) {
    if (bends_refusal(in.count, in.turn) || !(in.small_radius >= 0) ||
        !(in.small_radius < in.large_radius) || !(in.flat_angle > 0) || !(in.turn > 0))
        return std::nullopt;
    TBends b;
    b.count = in.count;
    // With a flat angle of 120° and 4 bends, the pitch is 30° and the lines sit at 15°, 45°, 75°
    // and 105°.
    b.pitch_angle = in.flat_angle / in.count;
    const double p = b.pitch_angle * pi / 180;
    b.pitch_outer = in.large_radius * p;
    b.pitch_inner = in.small_radius * p;
    // Half the turn each facet takes about the axis; pi / n for a whole cone.
    const double half_step = in.turn / in.count / 2 * pi / 180;
    const double beta = in.half_apex * pi / 180;
    const double beta_p = std::atan(std::tan(beta) * std::cos(half_step));
    // For a whole cone with 6 bends, half_step is 30°; with half_apex 0, beta_p is 0 and
    // bend_angle is 2·asin(sin 30°) = 60°.
    b.bend_angle = 2 * std::asin(std::sin(half_step) * std::cos(beta_p)) * 180 / pi;
    for (int k = 0; k < in.count; ++k)
        b.line_angles.push_back((k + 0.5) * b.pitch_angle);
    return b;
}

std::vector<TSegment> bend_segments(const TBends& bends, double piece_angle, double small_radius,
                                    double large_radius) {
    std::vector<TSegment> out;
    for (double a : bends.line_angles) {
        // The angles rise, so the first one outside the piece ends the list.
        if (!(a < piece_angle)) break;
        // The seam edge lies at 90° − piece/2. With a 120° piece, a line at 15° maps to 45°.
        const double t = (90 - piece_angle / 2 + a) * pi / 180;
        out.push_back({{small_radius * std::cos(t), small_radius * std::sin(t)},
                       {large_radius * std::cos(t), large_radius * std::sin(t)}});
    }
    return out;
}
