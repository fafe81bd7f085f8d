#include "OffsetCone.h"

#include "ConeGeometry.h"
#include "NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <tuple>
#include <utility>

namespace {

constexpr double pi = std::numbers::pi;
constexpr double degrees = 180 / pi;

// Steps around end A's circle at which the wall is searched for its least and greatest values;
// each found one is then refined between its neighbours.
constexpr int search_steps = 3600;
// Intervals of the running integral around the rim; each is integrated adaptively.
constexpr int around_intervals = 1024;
constexpr int max_integral_halvings = 16;
// Halves agree with their whole to this share: far below what four decimals need, and above the
// rounding of a sum of sixteen terms.
constexpr double integral_agreement = 1e-13;
// The least angle, degrees, between a generator and end A's plane.
constexpr double least_lean = 0.5;

struct V3 {
    double x = 0, y = 0, z = 0;
};
V3 operator-(V3 p, V3 q) {
    return {p.x - q.x, p.y - q.y, p.z - q.z};
}
V3 operator*(double k, V3 p) {
    return {k * p.x, k * p.y, k * p.z};
}
double dot(V3 p, V3 q) {
    return p.x * q.x + p.y * q.y + p.z * q.z;
}
V3 cross(V3 p, V3 q) {
    return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}
double norm(V3 p) {
    return std::sqrt(dot(p, p));
}

// The plane of an end: through its centre, its normal turned by the cut about the y axis, so
// that a positive cut raises the +x side.
struct TEndPlane {
    V3 centre, normal;
};
TEndPlane end_plane(V3 centre, double cut_degrees) {
    const double c = cut_degrees / degrees;
    return {centre, {-std::sin(c), 0, std::cos(c)}};
}

// The wall as its generators: generator t runs through the point at angle t on end A's circle.
// A point of it is origin(t) + s dir(t); s = 1 on end A's circle for a cone (origin the apex),
// s = 0 there for a cylinder (origin on the circle, dir the unit ruling from B toward A).
struct TWall {
    bool cylinder = false;
    double a = 0; // radius of end A
    V3 apex;      // a cone's
    V3 down;      // a cylinder's rulings, unit, pointing from end B to end A
    TEndPlane end_a, end_b;

    V3 foot(double t) const { return {a * std::cos(t), a * std::sin(t), 0}; }
    V3 foot_rate(double t) const { return {-a * std::sin(t), a * std::cos(t), 0}; }
    V3 origin(double t) const { return cylinder ? foot(t) : apex; }
    V3 origin_rate(double t) const { return cylinder ? foot_rate(t) : V3{}; }
    V3 dir(double t) const { return cylinder ? down : foot(t) - apex; }
    V3 dir_rate(double t) const { return cylinder ? V3{} : foot_rate(t); }

    // Where generator t meets the plane, and how fast that moves with t.
    double s(const TEndPlane& p, double t) const {
        return dot(p.normal, p.centre - origin(t)) / dot(p.normal, dir(t));
    }
    double s_rate(const TEndPlane& p, double t) const {
        const double nd = dot(p.normal, dir(t));
        return (-dot(p.normal, origin_rate(t)) * nd -
                dot(p.normal, p.centre - origin(t)) * dot(p.normal, dir_rate(t))) /
               (nd * nd);
    }

    // The rim's coordinate along generator t in the flat: a cone's distance from the apex, a
    // cylinder's height along the ruling (up from end A's centre's section).
    double along(const TEndPlane& p, double t) const {
        if (cylinder) return -dot(foot(t), down) - s(p, t);
        return s(p, t) * norm(dir(t));
    }
    double along_rate(const TEndPlane& p, double t) const {
        if (cylinder) return -dot(foot_rate(t), down) - s_rate(p, t);
        const V3 d = dir(t);
        const double n = norm(d);
        return s_rate(p, t) * n + s(p, t) * dot(d, dir_rate(t)) / n;
    }
    double true_length(double t) const { return (s(end_a, t) - s(end_b, t)) * norm(dir(t)); }

    // How fast the flat pattern goes round with t: a cone's angle at the apex (the arc its
    // generators' directions sweep on the unit sphere), a cylinder's stretch-out (the arc of its
    // section square to the rulings).
    double around_rate(double t) const {
        // The part of the foot's motion square to the generator, as a cross product: a
        // difference of squares would lose its digits where the two nearly line up.
        const V3 fr = foot_rate(t);
        if (cylinder) return norm(cross(fr, down));
        const V3 d = dir(t);
        return norm(cross(d, fr)) / dot(d, d);
    }

    // Angle of generator t to end A's circle's plane, degrees.
    double angle(double t) const {
        const V3 d = dir(t);
        return std::atan2(std::fabs(d.z), std::hypot(d.x, d.y)) * degrees;
    }
};

// Eight-point Gauss-Legendre on [lo, hi].
double gauss8(const std::function<double(double)>& f, double lo, double hi) {
    static constexpr std::array<std::pair<double, double>, 4> nodes{{
        {0.1834346424956498, 0.3626837833783620},
        {0.5255324099163290, 0.3137066458778873},
        {0.7966664774136267, 0.2223810344533745},
        {0.9602898564975363, 0.1012285362903763},
    }};
    const double m = (lo + hi) / 2, h = (hi - lo) / 2;
    double sum = 0;
    for (auto [x, w] : nodes)
        sum += w * (f(m - h * x) + f(m + h * x));
    return sum * h;
}

// Halves until the two halves agree with the whole: a generator that sweeps fast past an apex
// standing close over the rim still gets its share.
double integral(const std::function<double(double)>& f, double lo, double hi, double whole,
                int depth) {
    const double m = (lo + hi) / 2;
    const double left = gauss8(f, lo, m), right = gauss8(f, m, hi);
    if (depth >= max_integral_halvings ||
        std::fabs(left + right - whole) <= integral_agreement * std::fabs(whole))
        return left + right;
    return integral(f, lo, m, left, depth + 1) + integral(f, m, hi, right, depth + 1);
}
double integral(const std::function<double(double)>& f, double lo, double hi) {
    if (!(hi > lo)) return 0;
    return integral(f, lo, hi, gauss8(f, lo, hi), 0);
}

// The running integral of the round-going rate from the seam, kept at fixed steps.
class TAround {
  public:
    TAround(std::function<double(double)> rate, double t0)
        : rate_(std::move(rate)), t0_(t0), step_(2 * pi / around_intervals) {
        sums_.push_back(0);
        for (int k = 0; k < around_intervals; ++k) {
            const double lo = t0 + k * step_, hi = lo + step_;
            const double whole = gauss8(rate_, lo, hi);
            const double part = integral(rate_, lo, hi, whole, 0);
            // Where one rule already gives the whole step, it gives any part of it too.
            smooth_.push_back(std::fabs(part - whole) <= integral_agreement * std::fabs(part));
            sums_.push_back(sums_.back() + part);
        }
    }
    double total() const { return sums_.back(); }
    double at(double t) const {
        const int k =
            std::clamp(static_cast<int>(std::floor((t - t0_) / step_)), 0, around_intervals - 1);
        const double from = t0_ + k * step_;
        if (smooth_[k]) return sums_[k] + gauss8(rate_, from, t);
        return t >= from ? sums_[k] + integral(rate_, from, t)
                         : sums_[k] - integral(rate_, t, from);
    }

  private:
    std::function<double(double)> rate_;
    double t0_, step_;
    std::vector<double> sums_;
    std::vector<bool> smooth_;
};

// Least and greatest of f around the circle: the best of a fine search, refined between its
// neighbours by golden sections.
std::pair<double, double> extremes(const std::function<double(double)>& f) {
    const double h = 2 * pi / search_steps;
    int lo = 0, hi = 0;
    double flo = f(0), fhi = flo;
    for (int i = 1; i < search_steps; ++i) {
        const double v = f(i * h);
        if (v < flo) flo = v, lo = i;
        if (v > fhi) fhi = v, hi = i;
    }
    auto refine = [&](int i, double sign) {
        double x0 = (i - 1) * h, x1 = (i + 1) * h;
        const double g = (std::sqrt(5.0) - 1) / 2;
        for (int k = 0; k < 60; ++k) {
            const double p = x1 - g * (x1 - x0), q = x0 + g * (x1 - x0);
            if (sign * f(p) < sign * f(q))
                x1 = q;
            else
                x0 = p;
        }
        return f((x0 + x1) / 2);
    };
    return {std::min(flo, refine(lo, 1)), std::max(fhi, refine(hi, -1))};
}

TChordOffset chord_offset(TPoint2 from, TPoint2 to, TPoint2 p) {
    const double dx = to.x - from.x, dy = to.y - from.y, L = std::hypot(dx, dy);
    if (!(L > 0)) return {};
    const double px = p.x - from.x, py = p.y - from.y;
    return {(px * dx + py * dy) / L, (px * dy - py * dx) / L};
}

TOffsetConeSolution refused(TOffsetEntry e, std::string why) {
    TOffsetConeSolution s;
    s.refusal = std::move(why);
    s.fault = e;
    return s;
}

std::string degrees_text(double v) {
    return number_text(v) + " degrees";
}

// A dimension's own refusal: not a number, not above (or at least) zero, or too large.
std::optional<TOffsetConeSolution> bad_length(TOffsetEntry e, double v, bool zero_allowed) {
    const std::string name = offset_entry_caption(e);
    if (!std::isfinite(v)) return refused(e, name + " is not a number");
    if (zero_allowed ? v < 0 : !(v > 0))
        return refused(e, name + " must be " + (zero_allowed ? "0 or more" : "more than 0"));
    if (v > largest_dimension) return refused(e, name + " is too large: at most 1000000000");
    return std::nullopt;
}

} // namespace

const char* offset_entry_caption(TOffsetEntry e) {
    switch (e) {
    case TOffsetEntry::diameter_a:
        return "Diameter A";
    case TOffsetEntry::diameter_b:
        return "Diameter B";
    case TOffsetEntry::height:
        return "Height";
    case TOffsetEntry::offset:
        return "Offset";
    case TOffsetEntry::cut_a:
        return "Cut A";
    case TOffsetEntry::cut_b:
        return "Cut B";
    case TOffsetEntry::generators:
        return "Generators";
    case TOffsetEntry::none:
        break;
    }
    return "";
}

TOffsetConeSolution develop_offset_cone(const TOffsetConeInput& in) {
    using E = TOffsetEntry;
    if (auto r = bad_length(E::diameter_a, in.diameter_a, false)) return *r;
    if (auto r = bad_length(E::diameter_b, in.diameter_b, true)) return *r;
    if (in.diameter_b > in.diameter_a)
        return refused(E::diameter_b, "Diameter B (" + number_text(in.diameter_b) +
                                          ") is larger than Diameter A (" +
                                          number_text(in.diameter_a) + ")");
    if (auto r = bad_length(E::height, in.height, false)) return *r;
    const double offset = in.flat_side ? (in.diameter_a - in.diameter_b) / 2 : in.offset;
    if (!in.flat_side) {
        if (std::isfinite(offset) && offset < 0)
            return refused(E::offset, "Offset must be 0 or more: the sign of a cut gives its side");
        if (auto r = bad_length(E::offset, offset, true)) return *r;
    }
    for (auto [e, cut] : {std::pair{E::cut_a, in.cut_a}, {E::cut_b, in.cut_b}}) {
        if (!std::isfinite(cut))
            return refused(e, std::string(offset_entry_caption(e)) + " is not a number");
        if (!(std::fabs(cut) < 90))
            return refused(e, std::string(offset_entry_caption(e)) +
                                  " must lie between -90 and 90 degrees");
    }
    if (in.generators < least_generators || in.generators > most_generators)
        return refused(E::generators, "Generators must be between " +
                                          std::to_string(least_generators) + " and " +
                                          std::to_string(most_generators));
    const double a = in.diameter_a / 2, b = in.diameter_b / 2, H = in.height;
    const bool pointed = b == 0;
    if (pointed && in.cut_b != 0)
        return refused(E::cut_b, "Cut B: a pointed cone has no end B to cut");

    TWall wall;
    wall.a = a;
    wall.cylinder = a == b;
    double apex_distance = 0;
    if (wall.cylinder) {
        const double L = std::hypot(offset, H);
        wall.down = {-offset / L, 0, -H / L};
    } else {
        // The apex is the centre of the scaling that takes end A's circle onto end B's.
        wall.apex = (a / (a - b)) * V3{offset, 0, H};
        apex_distance = norm(wall.apex);
        if (!(apex_distance <= largest_dimension))
            return refused(E::diameter_b, "Diameter B is too close to Diameter A: the apex "
                                          "would lie more than 1000000000 away");
    }
    wall.end_a = end_plane({0, 0, 0}, in.cut_a);
    wall.end_b = end_plane({offset, 0, H}, in.cut_b);

    // A cut plane meets every generator while no generator is parallel to it. The generators
    // leaning most either way lie in the plane y = 0, at t = 0 and t = pi.
    {
        const V3 d0 = wall.dir(0), d1 = wall.dir(pi); // both point away from end B
        const double dz = d0.z, dx_max = std::max(d0.x, d1.x), dx_min = std::min(d0.x, d1.x);
        const double lower = dx_max > 0 ? std::atan(dz / dx_max) * degrees : -90;
        const double upper = dx_min < 0 ? std::atan(dz / dx_min) * degrees : 90;
        for (auto [e, cut] : {std::pair{E::cut_a, in.cut_a}, {E::cut_b, in.cut_b}}) {
            if (cut > lower && cut < upper) continue;
            return refused(e, std::string(offset_entry_caption(e)) + " of " + degrees_text(cut) +
                                  " misses a generator: it must lie between " +
                                  degrees_text(lower) + " and " + degrees_text(upper));
        }
    }

    // Along every generator end B comes before end A, and no rim runs off beyond what a
    // dimension may be.
    const auto [length_min, length_max] = extremes([&](double t) { return wall.true_length(t); });
    const auto [a_min, a_max] = extremes([&](double t) { return wall.along(wall.end_a, t); });
    const auto [b_min, b_max] = extremes([&](double t) { return wall.along(wall.end_b, t); });
    if (std::max(std::fabs(a_min), std::fabs(a_max)) > largest_dimension)
        return refused(E::cut_a, "Cut A of " + degrees_text(in.cut_a) +
                                     " runs the rim beyond 1000000000 along the wall");
    if (std::max(std::fabs(b_min), std::fabs(b_max)) > largest_dimension)
        return refused(E::cut_b, "Cut B of " + degrees_text(in.cut_b) +
                                     " runs the rim beyond 1000000000 along the wall");
    if (!(length_min > 0)) {
        if (in.cut_a != 0 && in.cut_b != 0)
            return refused(E::cut_b, "Cut B meets Cut A inside the part");
        if (in.cut_a != 0)
            return refused(E::cut_a,
                           "Cut A of " + degrees_text(in.cut_a) + " reaches end B inside the part");
        return refused(E::cut_b,
                       "Cut B of " + degrees_text(in.cut_b) + " reaches end A inside the part");
    }
    const TOffsetEntry cut_fault = in.cut_a != 0 ? E::cut_a : in.cut_b != 0 ? E::cut_b : E::none;

    // A wall lying nearly in end A's plane turns its generators round faster than the pattern
    // can follow to its tolerance; it is no cone a shop rolls either.
    const auto [angle_min, angle_max] = extremes([&](double t) { return wall.angle(t); });
    if (!(angle_min >= least_lean))
        return refused(E::height,
                       std::string("Height is too small") + (offset > 0 ? " for this offset" : "") +
                           ": the wall would lie within " + degrees_text(least_lean) + " of end A");

    TOffsetConeSolution solution;
    TOffsetPattern& p = solution.pattern;
    p.cylinder = wall.cylinder;
    p.offset = offset;
    p.apex_distance = apex_distance;
    p.length_min = length_min;
    p.length_max = length_max;
    p.angle_min = angle_min;
    p.angle_max = angle_max;

    // The seam on the shorter (or longer) generator of the plane of symmetry; at a tie, the side
    // away from the offset.
    const double l0 = wall.true_length(0), l1 = wall.true_length(pi);
    const bool at_zero = in.seam == TSeamSide::shortest ? l0 < l1 : l0 > l1;
    const double ts = at_zero ? 0 : pi;

    const TAround around([&wall](double t) { return wall.around_rate(t); }, ts);
    const double total = around.total();
    if (wall.cylinder)
        p.width = total;
    else
        p.flat_angle = total * degrees;
    const double start = pi / 2 - total / 2, low = a_min;
    auto flat = [&](const TEndPlane& end, double t) -> TCurvePoint {
        const double q = wall.along(end, t), rate = wall.along_rate(end, t);
        const double g = wall.around_rate(t), u = around.at(t);
        if (wall.cylinder) return {{u - total / 2, q - low}, {g, rate}};
        const double c = std::cos(start + u), s = std::sin(start + u);
        return {{q * c, q * s}, {rate * c - q * g * s, rate * s + q * g * c}};
    };

    std::string why;
    const auto rim_a = fit_biarcs([&](double t) { return flat(wall.end_a, t); }, ts, ts + 2 * pi,
                                  rim_tolerance, &why);
    if (!rim_a) return refused(cut_fault, "Rim A cannot be cut as arcs: " + why);
    p.rim_a = *rim_a;
    if (pointed) {
        p.rim_b.vertices = {{0, 0, 0}};
    } else {
        const auto rim_b = fit_biarcs([&](double t) { return flat(wall.end_b, t); }, ts,
                                      ts + 2 * pi, rim_tolerance, &why);
        if (!rim_b) return refused(cut_fault, "Rim B cannot be cut as arcs: " + why);
        p.rim_b = *rim_b;
    }
    auto corner = [](const TBulgeVertex& v) { return TPoint2{v.x, v.y}; };
    p.seam_first = {corner(p.rim_a.vertices.front()), corner(p.rim_b.vertices.front())};
    p.seam_second = {corner(p.rim_a.vertices.back()), corner(p.rim_b.vertices.back())};
    // Rim A ends with a straight piece (bulge 0) to rim B's end, and rim B run back ends with
    // one to rim A's start: the seam's two edges.
    p.outline.closed = true;
    p.outline.vertices = p.rim_a.vertices;
    for (const TBulgeVertex& v : reversed(p.rim_b).vertices)
        p.outline.vertices.push_back(v);

    for (int k = 0; k < in.generators; ++k) {
        const double t = ts + 2 * pi * k / in.generators;
        TGeneratorRow row;
        row.around = wall.cylinder ? around.at(t) : around.at(t) * degrees;
        row.at_a = wall.along(wall.end_a, t) - (wall.cylinder ? low : 0);
        row.at_b = pointed ? 0 : wall.along(wall.end_b, t) - (wall.cylinder ? low : 0);
        row.true_length = wall.true_length(t);
        row.chord_a = chord_offset(p.seam_first.from, p.seam_second.from, flat(wall.end_a, t).at);
        if (!pointed)
            row.chord_b = chord_offset(p.seam_first.to, p.seam_second.to, flat(wall.end_b, t).at);
        p.generators.push_back(row);
    }
    return solution;
}
