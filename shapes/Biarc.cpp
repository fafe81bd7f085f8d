#include "Biarc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Points of the curve a biarc is measured against, between its ends. Between them the curve
// may stray a little further, so they are held to nine tenths of the tolerance.
constexpr int samples_per_biarc = 16;
constexpr double sampled_share = 0.9;
// Where the curve passes close to a biarc it also runs the same way, to within this angle's
// cosine (0.2 radians): close points of a curve that doubles back are no fit.
constexpr double min_tangent_cosine = 0.98006657784124163;
constexpr double golden_turn = 2.399963229728653; // radians, 2 pi (1 - 1 / golden ratio)
// A biarc that fits is stretched toward the span that did not by this many halvings of the gap.
constexpr int stretch_steps = 8;
// Halving a span this often reaches 1e-12 of it: past that the curve is not smooth.
constexpr int max_halvings = 40;

TPoint2 sub(TPoint2 p, TPoint2 q) {
    return {p.x - q.x, p.y - q.y};
}
TPoint2 add(TPoint2 p, TPoint2 q) {
    return {p.x + q.x, p.y + q.y};
}
TPoint2 scale(TPoint2 p, double k) {
    return {p.x * k, p.y * k};
}
double dot(TPoint2 p, TPoint2 q) {
    return p.x * q.x + p.y * q.y;
}
double cross(TPoint2 p, TPoint2 q) {
    return p.x * q.y - p.y * q.x;
}
double norm(TPoint2 p) {
    return std::hypot(p.x, p.y);
}
bool finite(TPoint2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The bulge of the arc that leaves `from` along `tangent` (a unit vector) and ends at `to`: the
// arc turns by twice the angle between the tangent and the chord.
double bulge_from_tangent(TPoint2 from, TPoint2 tangent, TPoint2 to) {
    const TPoint2 chord = sub(to, from);
    const double turn = 2 * std::atan2(cross(tangent, chord), dot(tangent, chord));
    return std::tan(turn / 4);
}

// The unit direction of travel along the piece at its point nearest p.
TPoint2 bulge_direction(TPoint2 p, TPoint2 from, TPoint2 to, double bulge) {
    const TPoint2 chord = sub(to, from);
    const double L = norm(chord);
    if (!(L > 0)) return {0, 0};
    const TPoint2 e = scale(chord, 1 / L), n = {-e.y, e.x};
    if (bulge == 0) return e;
    // In the chord's frame, centre at v = k: the radius to p turned a quarter in the arc's sense.
    const TPoint2 m = sub(p, scale(add(from, to), 0.5));
    const double u = dot(m, e), v = dot(m, n);
    const double k = L / 2 * (1 - bulge * bulge) / (2 * bulge);
    const double sense = bulge > 0 ? 1 : -1;
    const double tu = -(v - k) * sense, tv = u * sense, tn = std::hypot(tu, tv);
    if (!(tn > 0)) return e;
    return add(scale(e, tu / tn), scale(n, tv / tn));
}

struct TBiarc {
    TPoint2 joint;
    double bulge1 = 0, bulge2 = 0;
};

// The biarc between two points with their unit tangents whose two tangent lengths are equal
// (the usual choice: it stays close to a smooth curve between the points). Nothing when the
// tangents give no such pair (a turn the two arcs cannot make).
std::optional<TBiarc> make_biarc(TPoint2 p0, TPoint2 t0, TPoint2 p1, TPoint2 t1) {
    const TPoint2 v = sub(p1, p0), t = add(t0, t1);
    const double vt = dot(v, t), vv = dot(v, v), c = dot(t0, t1);
    // d solves 2 (1 - c) d^2 + 2 (v.t) d - v.v = 0; written so that parallel tangents need no
    // division by 1 - c.
    const double denominator = vt + std::sqrt(vt * vt + 2 * (1 - c) * vv);
    if (!(denominator > 0) || !(vv > 0)) return std::nullopt;
    const double d = vv / denominator;
    const TPoint2 q0 = add(p0, scale(t0, d)), q1 = sub(p1, scale(t1, d));
    const TPoint2 joint = scale(add(q0, q1), 0.5);
    const TPoint2 tj = sub(q1, q0);
    const double tj_length = norm(tj);
    if (!(tj_length > 0)) return std::nullopt;
    const TPoint2 tju = scale(tj, 1 / tj_length);
    TBiarc b{joint, bulge_from_tangent(p0, t0, joint), bulge_from_tangent(joint, tju, p1)};
    if (!std::isfinite(b.bulge1) || !std::isfinite(b.bulge2) || !finite(joint)) return std::nullopt;
    return b;
}

struct TFit {
    const TCurve& curve;
    double tolerance;
    TBulgePath path;
    std::string why;
};

std::optional<TCurvePoint> unit_point(const TCurve& curve, double t) {
    TCurvePoint p = curve(t);
    const double n = norm(p.tangent);
    if (!finite(p.at) || !(n > 0) || !std::isfinite(n)) return std::nullopt;
    p.tangent = scale(p.tangent, 1 / n);
    return p;
}

// The biarc from t0 to t1 when it lies within the tolerance of the curve between them.
std::optional<TBiarc> fitting_biarc(const TFit& fit, double t0, const TCurvePoint& p0, double t1,
                                    const TCurvePoint& p1) {
    const auto b = make_biarc(p0.at, p0.tangent, p1.at, p1.tangent);
    for (int i = 1; b && i <= samples_per_biarc; ++i) {
        // Not quite evenly spaced, so that a span cannot match a wave of the curve.
        const double share = (i + 0.25 * std::sin(i * golden_turn)) / (samples_per_biarc + 1);
        const auto q = unit_point(fit.curve, t0 + (t1 - t0) * share);
        if (!q) return std::nullopt;
        const double off1 = bulge_distance(q->at, p0.at, b->joint, b->bulge1);
        const double off2 = bulge_distance(q->at, b->joint, p1.at, b->bulge2);
        if (!(std::min(off1, off2) <= sampled_share * fit.tolerance)) return std::nullopt;
        const TPoint2 along = off1 <= off2 ? bulge_direction(q->at, p0.at, b->joint, b->bulge1)
                                           : bulge_direction(q->at, b->joint, p1.at, b->bulge2);
        if (!(dot(along, q->tangent) >= min_tangent_cosine)) return std::nullopt;
    }
    return b;
}

// Appends biarcs from t0 (already in the path) to t1, each reaching as far along the curve as
// it can: halved until one fits, then stretched toward the last span that did not.
bool fit_spans(TFit& fit, double t0, TCurvePoint p0, double t1, const TCurvePoint& p1) {
    double reach = t1 - t0; // twice the last span that fitted: curves change slowly
    while (t0 < t1) {
        double good = std::min(t1, t0 + reach), bad = good;
        auto pg = good < t1 ? unit_point(fit.curve, good) : std::optional(p1);
        if (!pg) {
            fit.why = "the curve is not smooth enough to be followed by arcs";
            return false;
        }
        auto b = fitting_biarc(fit, t0, p0, good, *pg);
        for (int halving = 0; !b; ++halving) {
            bad = good;
            good = t0 + (good - t0) / 2;
            const auto pm = unit_point(fit.curve, good);
            if (halving >= max_halvings || !pm || !(good > t0)) {
                fit.why = "the curve is not smooth enough to be followed by arcs";
                return false;
            }
            pg = *pm;
            b = fitting_biarc(fit, t0, p0, good, *pg);
        }
        for (int step = 0; step < stretch_steps && good < bad; ++step) {
            const double tm = (good + bad) / 2;
            const auto pm = unit_point(fit.curve, tm);
            const auto bm = pm ? fitting_biarc(fit, t0, p0, tm, *pm) : std::nullopt;
            if (bm) {
                good = tm, pg = *pm, b = bm;
            } else {
                bad = tm;
            }
        }
        if (fit.path.vertices.size() + 2 > max_biarc_pieces + 1) {
            fit.why = "the curve needs more than " + std::to_string(max_biarc_pieces) + " arcs";
            return false;
        }
        fit.path.vertices.back().bulge = b->bulge1;
        fit.path.vertices.push_back({b->joint.x, b->joint.y, b->bulge2});
        fit.path.vertices.push_back({pg->at.x, pg->at.y, 0});
        reach = 2 * (good - t0);
        t0 = good;
        p0 = *pg;
    }
    return true;
}

} // namespace

std::optional<TBulgePath> fit_biarcs(const TCurve& curve, double t0, double t1, double tolerance,
                                     std::string* why) {
    TFit fit{curve, tolerance, {}, {}};
    const auto p0 = unit_point(curve, t0), p1 = unit_point(curve, t1);
    if (!p0 || !p1 || !(tolerance > 0) || !(t1 > t0)) {
        if (why) *why = "the curve has no direction at its ends";
        return std::nullopt;
    }
    fit.path.vertices.push_back({p0->at.x, p0->at.y, 0});
    if (!fit_spans(fit, t0, *p0, t1, *p1)) {
        if (why) *why = fit.why;
        return std::nullopt;
    }
    return fit.path;
}

std::optional<TArcPiece> bulge_arc(TPoint2 from, TPoint2 to, double bulge) {
    const TPoint2 chord = sub(to, from);
    const double L = norm(chord);
    if (bulge == 0 || !(L > 0)) return std::nullopt;
    const TPoint2 left = {-chord.y / L, chord.x / L};
    const TPoint2 centre =
        add(scale(add(from, to), 0.5), scale(left, L / 2 * (1 - bulge * bulge) / (2 * bulge)));
    const double radius = L / 2 * (1 + bulge * bulge) / (2 * std::fabs(bulge));
    const double sweep = 4 * std::atan(std::fabs(bulge)) * 180 / std::numbers::pi;
    const TPoint2 start = bulge > 0 ? from : to;
    const double a = std::atan2(start.y - centre.y, start.x - centre.x) * 180 / std::numbers::pi;
    return TArcPiece{centre, radius, a, a + sweep};
}

double bulge_length(TPoint2 from, TPoint2 to, double bulge) {
    const double L = norm(sub(to, from));
    if (bulge == 0) return L;
    const double turn = 4 * std::atan(std::fabs(bulge));
    return L / 2 * (1 + bulge * bulge) / (2 * std::fabs(bulge)) * turn;
}

double path_length(const TBulgePath& path) {
    const auto& v = path.vertices;
    double total = 0;
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        total += bulge_length({v[i].x, v[i].y}, {v[i + 1].x, v[i + 1].y}, v[i].bulge);
    if (path.closed && v.size() > 1)
        total += bulge_length({v.back().x, v.back().y}, {v[0].x, v[0].y}, v.back().bulge);
    return total;
}

double bulge_distance(TPoint2 p, TPoint2 from, TPoint2 to, double bulge) {
    const TPoint2 chord = sub(to, from);
    const double L = norm(chord);
    const double to_ends = std::min(norm(sub(p, from)), norm(sub(p, to)));
    if (bulge == 0 || !(L > 0)) {
        const double cc = dot(chord, chord);
        const double u = cc > 0 ? std::clamp(dot(sub(p, from), chord) / cc, 0.0, 1.0) : 0.0;
        return norm(sub(p, add(from, scale(chord, u))));
    }
    // In the chord's frame: u along it from its middle, v to its left, the centre at v = k. An
    // arc that is nearly straight has its centre far off, so nothing here subtracts two
    // numbers of the radius's size.
    const TPoint2 e = scale(chord, 1 / L), n = {-e.y, e.x};
    const TPoint2 m = sub(p, scale(add(from, to), 0.5));
    const double u = dot(m, e), v = dot(m, n), h = L / 2;
    const double k = h * (1 - bulge * bulge) / (2 * bulge);
    const double radius = h * (1 + bulge * bulge) / (2 * std::fabs(bulge));
    const double from_centre = std::hypot(u, v - k);
    bool on_arc = false;
    if (std::fabs(bulge) <= 1) {
        // At most half a turn: the nearest point of the circle is on the arc when p lies in the
        // wedge from the centre through the arc's ends.
        const double w1 = k * (u + h) - h * v, w2 = k * (h - u) - h * v;
        on_arc = bulge > 0 ? (w1 >= 0 && w2 >= 0) : (w1 <= 0 && w2 <= 0);
    } else if (from_centre > 0) {
        // More than half a turn: the arc is the part of the circle on its side of the chord,
        // right of it counter-clockwise, left of it clockwise.
        const double on_v = k + (v - k) * radius / from_centre; // the circle's point nearest p
        on_arc = bulge > 0 ? on_v <= 0 : on_v >= 0;
    }
    if (!on_arc) return to_ends;
    // |p - c|^2 - r^2, expanded so that k^2 cancels exactly.
    const double f = u * u + v * v - 2 * k * v - h * h;
    return std::fabs(f) / (from_centre + radius);
}

TBulgePath reversed(const TBulgePath& path) {
    TBulgePath r;
    r.closed = path.closed;
    const auto& v = path.vertices;
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TBulgeVertex& at = v[n - 1 - i];
        // The piece that now leaves this vertex is the one that arrived at it.
        double bulge = 0;
        if (i + 1 < n)
            bulge = -v[n - 2 - i].bulge;
        else if (path.closed)
            bulge = -v[n - 1].bulge;
        r.vertices.push_back({at.x, at.y, bulge});
    }
    return r;
}
