/*
 * Builds the rolled 3D model of a flat pattern. model_refusal checks the pattern's sizes and
 * angle, the plate and the counts asked for; cone_model refuses the same inputs and otherwise
 * passes every rim, seam, piece seam, generator and mark through rolled_point, once per surface.
 * rolled_point turns a cylinder's x, or a sector's polar angle, into the angle round the axis and
 * lifts the point by the wall's lean. surfaces gives one offset for a thin pattern and two, inside
 * and outside, for a plate.
 */
#include "ConeModel.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double radians_per_degree = std::numbers::pi / 180;

// The angle round the axis the whole pattern rolls to.
double round_of(const TModelInput& in) {
    return in.half ? 180 : 360;
}

bool finite_positive(double v) {
    return std::isfinite(v) && v > 0;
}

TPoint2 flat_at(double radius, double degrees) {
    return {radius * std::cos(degrees * radians_per_degree),
            radius * std::sin(degrees * radians_per_degree)};
}

// The surfaces shown: the pattern's fibre alone, or the plate's inside and outside.
std::vector<double> surfaces(const TModelInput& in) {
    // Written as a negation so that a NaN thickness, like 0, gives the fibre alone. For thickness
    // 10 and K-factor 0.4 the surfaces lie at -4 and +6.
    if (!(in.thickness > 0)) return {0};
    return {-in.k_factor * in.thickness, (1 - in.k_factor) * in.thickness};
}

} // namespace

std::optional<std::string> model_refusal(const TModelInput& in) {
    if (in.cylinder) {
        if (!finite_positive(in.width) || !finite_positive(in.height))
            return "The cylinder has no size";
    } else {
        // The negated comparisons also turn away NaN; a small radius of 0 passes, for a pointed
        // cone.
        if (!finite_positive(in.large_radius) || !std::isfinite(in.small_radius) ||
            !(in.small_radius >= 0) || !(in.small_radius < in.large_radius))
            return "The pattern's radii give no cone";
        // At least one degree, and at most the round plus a rounding allowance, so a full or half
        // cone's own angle is taken.
        if (!(in.flat_angle >= 1) || !(in.flat_angle <= round_of(in) + 1e-9))
            return "The pattern's angle gives no cone";
    }
    // The K-factor must lie in [0, 1], so the inside surface is never outside the fibre.
    if (!(in.thickness >= 0) || !std::isfinite(in.thickness) || !(in.k_factor >= 0) ||
        !(in.k_factor <= 1))
        return "The plate's thickness or K-factor gives no surfaces";
    if (in.generators < 0 || in.generators > max_model_generators)
        return "The model shows up to " + std::to_string(max_model_generators) + " generators";
    if (in.pieces < 1 || in.pieces > max_model_pieces)
        return "The model shows up to " + std::to_string(max_model_pieces) + " pieces";
    if (in.marks.size() > max_model_marks)
        return "The model shows up to " + std::to_string(max_model_marks) + " bend lines";
    return std::nullopt;
}

TPoint3 rolled_point(const TModelInput& in, TPoint2 flat, double offset) {
    const double round = round_of(in);
    if (in.cylinder) {
        // x runs from -width/2 to width/2 and maps onto 0 to the round; for a full round, x = 0
        // lands half way round. The radius makes the circumference for that round equal the width.
        const double theta = (flat.x + in.width / 2) / in.width * round * radians_per_degree;
        const double rho = in.width / (round * radians_per_degree) + offset;
        return {rho * std::cos(theta), rho * std::sin(theta), flat.y};
    }
    // The sector is centred on +y, from 90 - flat_angle/2 to 90 + flat_angle/2.
    const double start = 90 - in.flat_angle / 2;
    double phi = std::atan2(flat.y, flat.x) / radians_per_degree - start;
    // The sector's start edge lies a rounding error either side of 0.
    while (phi < -1e-9)
        phi += 360;
    // Stretches the sector's angle to the round: with flat_angle 120 and a full round, phi 60
    // becomes 180 degrees.
    const double theta = phi * round / in.flat_angle * radians_per_degree;
    const double rho = std::hypot(flat.x, flat.y);
    // The wall leans in by the cone's half angle: its sine is the share of the round the
    // pattern's angle takes.
    const double s = std::min(1.0, in.flat_angle / round), c = std::sqrt(1 - s * s);
    return {rho * s * std::cos(theta) + offset * c * std::cos(theta),
            rho * s * std::sin(theta) + offset * c * std::sin(theta),
            (in.large_radius - rho) * c + offset * s};
}

std::optional<TConeModel> cone_model(const TModelInput& in) {
    if (model_refusal(in)) return std::nullopt;
    TConeModel m;
    const std::vector<double> offsets = surfaces(in);
    // The last offset is the outer surface, or the fibre when there is only one.
    const double outside = offsets.back();
    const auto line = [&](TPoint2 a, TPoint2 b, double offset) {
        return TPolyline3{rolled_point(in, a, offset), rolled_point(in, b, offset)};
    };

    if (in.cylinder) {
        const double w = in.width / 2, h = in.height;
        const auto across = [&](double x) { return x * in.width - w; };
        for (const double off : offsets) {
            for (const double y : {0.0, h}) {
                TPolyline3 rim;
                // Runs to model_rim_points inclusive, so the last point repeats the first position
                // and the rim closes.
                for (int i = 0; i <= model_rim_points; ++i)
                    rim.push_back(rolled_point(in, {across(double(i) / model_rim_points), y}, off));
                m.rims.push_back(rim);
            }
            m.seams.push_back(line({-w, 0}, {-w, h}, off));
            m.seams.push_back(line({w, 0}, {w, h}, off));
            for (int k = 1; k < in.pieces; ++k) {
                const double x = across(double(k) / in.pieces);
                m.piece_seams.push_back(line({x, 0}, {x, h}, off));
            }
        }
        for (int i = 1; i < in.generators; ++i) {
            const double x = across(double(i) / in.generators);
            m.generators.push_back(line({x, 0}, {x, h}, outside));
        }
        const double round = round_of(in) * radians_per_degree;
        m.rim_radius_large = m.rim_radius_small = in.width / round;
        m.height = h;
    } else {
        const double r = in.small_radius, R = in.large_radius, Fa = in.flat_angle;
        const double start = 90 - Fa / 2;
        const auto edge = [&](double phi, double off) {
            return line(flat_at(r, start + phi), flat_at(R, start + phi), off);
        };
        for (const double off : offsets) {
            for (const double radius : {R, r}) {
                // A pointed cone has no small rim.
                if (!(radius > 0)) continue;
                TPolyline3 rim;
                for (int i = 0; i <= model_rim_points; ++i)
                    rim.push_back(
                        rolled_point(in, flat_at(radius, start + Fa * i / model_rim_points), off));
                m.rims.push_back(rim);
            }
            m.seams.push_back(edge(0, off));
            m.seams.push_back(edge(Fa, off));
            for (int k = 1; k < in.pieces; ++k)
                m.piece_seams.push_back(edge(Fa * k / in.pieces, off));
        }
        for (int i = 1; i < in.generators; ++i)
            m.generators.push_back(edge(Fa * i / in.generators, outside));
        m.apex = rolled_point(in, {0, 0});
        const double s = std::min(1.0, Fa / round_of(in));
        m.rim_radius_large = R * s;
        m.rim_radius_small = r * s;
        // The slant length times the cosine of the half angle.
        m.height = (R - r) * std::sqrt(1 - s * s);
    }
    // Bend lines are drawn on the outer surface only.
    for (const TSegment& mark : in.marks)
        m.marks.push_back(line(mark.from, mark.to, outside));
    return m;
}
