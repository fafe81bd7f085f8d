/*
 * Supplies the vector and frame arithmetic the readers use to compose transforms, and turns arcs,
 * bulges, ellipses, general curves and NURBS curves into point lists. Circular pieces take a fixed
 * angle step from angle_step, so their point count depends only on the sweep. flatten_curve and
 * nurbs_points instead halve intervals until the middle point lies near its chord. In those two, a
 * depth of 20 and a budget of four times max_pieces accepted intervals stop the halving whatever
 * the tolerance.
 */
#include "CurveGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double radians_per_degree = pi / 180;
// A curve is never cut into more pieces than this, whatever its tolerance.
constexpr int max_pieces = 1 << 14;

// The angle step that keeps the chord of a circle of radius r within the tolerance.
double angle_step(double r, double tolerance) {
    // A non-positive or NaN radius or tolerance, or a tolerance not below the radius, gets a
    // quarter turn.
    if (!(r > 0) || !(tolerance > 0) || tolerance >= r) return pi / 2;
    // A chord spanning angle a stands r(1 - cos(a/2)) off the arc, and setting that to the
    // tolerance gives this formula. At tolerance/r = 1e-4 the step is about 0.02828 rad, or 1.62
    // degrees. The floor of 2 pi / 16384 keeps a full turn to at most 16384 pieces.
    return std::max(2 * std::acos(1 - tolerance / r), 2 * pi / max_pieces);
}

} // namespace

TVec3 operator+(TVec3 a, TVec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
TVec3 operator-(TVec3 a, TVec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
TVec3 operator*(double s, TVec3 a) {
    return {s * a.x, s * a.y, s * a.z};
}
double dot(TVec3 a, TVec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
TVec3 cross(TVec3 a, TVec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(TVec3 a) {
    return std::sqrt(dot(a, a));
}

// t is not added here, so directions such as extrusion vectors map without the translation.
TVec3 TFrame::MapVector(TVec3 v) const {
    return v.x * ax + v.y * ay + v.z * az;
}

TVec3 TFrame::Map(TVec3 p) const {
    return MapVector(p) + t;
}

// The columns of inner are directions and are mapped without t; its origin is a point and is
// mapped with it.
TFrame TFrame::After(const TFrame& inner) const {
    return {MapVector(inner.ax), MapVector(inner.ay), MapVector(inner.az), Map(inner.t)};
}

// The comparison is exact, so a frame built from rounded products reports false even when it is
// within rounding of the identity.
bool TFrame::Identity() const {
    return ax.x == 1 && ax.y == 0 && ax.z == 0 && ay.x == 0 && ay.y == 1 && ay.z == 0 &&
           az.x == 0 && az.y == 0 && az.z == 1 && t.x == 0 && t.y == 0 && t.z == 0;
}

TFrame arbitrary_axis(TVec3 n) {
    const double len = length(n);
    if (!(len > 0) || !std::isfinite(len)) return {};
    n = (1 / len) * n;
    // The shortcut applies only to a normal that is exactly vertical after scaling; a nearly
    // vertical one gets the full construction.
    if (n.x == 0 && n.y == 0 && n.z == 1) return {};
    // The 1/64 test crosses with world y for normals near z and with world z otherwise, so the
    // cross product never nears zero. ay then completes a right-handed frame.
    TVec3 ax = std::fabs(n.x) < 1.0 / 64 && std::fabs(n.y) < 1.0 / 64 ? cross({0, 1, 0}, n)
                                                                      : cross({0, 0, 1}, n);
    ax = (1 / length(ax)) * ax;
    const TVec3 ay = cross(n, ax);
    return {ax, ay, n, {}};
}

TFrame rotation_z(double Degrees) {
    // Quarter turns exactly: a block turned 90 degrees keeps its zeros.
    const double quarters = Degrees / 90;
    // Whole quarter turns use the exact table. The 1e9 bound keeps the cast to long long in range.
    if (quarters == std::trunc(quarters) && std::fabs(quarters) < 1e9) {
        static constexpr double cosines[] = {1, 0, -1, 0};
        // The double modulo maps negative counts into 0 to 3. For -90 degrees, quarters is -1 and
        // k is 3, so c = 0 and s = cosines[2] = -1, the sine of -90 degrees.
        const auto k = static_cast<std::size_t>(((static_cast<long long>(quarters) % 4) + 4) % 4);
        const double c = cosines[k], s = cosines[(k + 3) % 4];
        return {{c, s, 0}, {-s, c, 0}, {0, 0, 1}, {}};
    }
    const double a = Degrees * radians_per_degree;
    const double c = std::cos(a), s = std::sin(a);
    return {{c, s, 0}, {-s, c, 0}, {0, 0, 1}, {}};
}

bool plan_similarity(const TFrame& f, double& scale, double& rotation, bool& mirrored) {
    // sx and sy are the plan lengths of the images of the x and y axes.
    const double sx = std::hypot(f.ax.x, f.ax.y), sy = std::hypot(f.ay.x, f.ay.y);
    const double eps = 1e-12 * std::max({sx, sy, 1e-300});
    // A z component in either image, beyond a bound relative to the larger length, means the plane
    // is tilted.
    if (std::fabs(f.ax.z) > eps || std::fabs(f.ay.z) > eps) return false;
    // The two images must have equal lengths and be at right angles, each to within a relative
    // 1e-12.
    if (std::fabs(sx - sy) > 1e-12 * sx || std::fabs(dot(f.ax, f.ay)) > eps * sx) return false;
    if (!(sx > 0)) return false;
    scale = sx;
    rotation = std::atan2(f.ax.y, f.ax.x) / radians_per_degree;
    // A negative 2-by-2 determinant means the map mirrors. For example, rotation_z(90) gives ax =
    // (0, 1), a rotation of 90 degrees and no mirror.
    mirrored = f.ax.x * f.ay.y - f.ax.y * f.ay.x < 0;
    return true;
}

TPlaneArc bulge_arc(double ax, double ay, double bx, double by, double bulge) {
    // The included angle is 4 atan(bulge), counter-clockwise from a to b for a positive
    // bulge; the centre lies off the chord's midpoint along its left normal by
    // chord / (2 tan(angle / 2)), which turns to the right for the other sense or past 180.
    const double dx = bx - ax, dy = by - ay;
    const double chord = std::hypot(dx, dy);
    // For a bulge of 1, theta is pi and tan(pi/2) is huge, so h is about 0. The centre is then the
    // chord's midpoint and r is half the chord: a half circle.
    const double theta = 4 * std::atan(bulge);
    const double h = chord / (2 * std::tan(theta / 2));
    TPlaneArc a;
    a.cx = (ax + bx) / 2 - h * dy / chord;
    a.cy = (ay + by) / 2 + h * dx / chord;
    a.r = std::fabs(chord / (2 * std::sin(theta / 2)));
    const double start = std::atan2(ay - a.cy, ax - a.cx) / radians_per_degree;
    const double end = std::atan2(by - a.cy, bx - a.cx) / radians_per_degree;
    // The stored arc always runs counter-clockwise, so a negative bulge swaps the start and end
    // angles.
    a.sa = bulge > 0 ? start : end;
    a.ea = bulge > 0 ? end : start;
    return a;
}

std::vector<TVec3> bulge_points(double ax, double ay, double bx, double by, double z,
                                double bulge) {
    const TVec3 a{ax, ay, z}, b{bx, by, z};
    // The included angle, signed: counter-clockwise for a positive bulge.
    const double theta = 4 * std::atan(bulge);
    // This is the step for a unit circle, about 0.02828 rad. The angle count does not depend on
    // the radius, so the tolerance stays relative to it.
    const double step = angle_step(1, curve_tolerance);
    // A NaN bulge, or an angle no larger than one step, gives the chord alone.
    if (!std::isfinite(theta) || !(std::fabs(theta) > step)) return {a, b};
    // For a bulge of 1, theta is pi and n is ceil(3.1416 / 0.02828) = 112 pieces.
    const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(theta) / step)), 2, max_pieces);
    // More than one piece means an angle of over 1.6 degrees, so the centre lies within some
    // 36 chords and turning a about it loses nothing.
    const TPlaneArc arc = bulge_arc(ax, ay, bx, by, bulge);
    std::vector<TVec3> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    points.push_back(a);
    for (int i = 1; i < n; ++i) {
        // Each inner point turns a about the centre by a signed fraction of theta, so the points
        // follow the bulge's sense and the ends stay exactly a and b.
        const double t = theta * i / n;
        const double c = std::cos(t), s = std::sin(t);
        const double dx = ax - arc.cx, dy = ay - arc.cy;
        points.push_back({arc.cx + c * dx - s * dy, arc.cy + s * dx + c * dy, z});
    }
    points.push_back(b);
    return points;
}

double ccw_sweep(double sa, double ea, double turn) {
    if (!std::isfinite(sa) || !std::isfinite(ea)) return std::nan("");
    // fmod is exact, so a sweep within a few turns comes out as repeated steps of one turn
    // would give it, and angles of any size take no more time than small ones.
    double sweep = std::fmod(ea - sa, turn);
    // When ea - sa overflows to infinity, reducing each angle first keeps the difference finite.
    if (!std::isfinite(sweep)) sweep = std::fmod(std::fmod(ea, turn) - std::fmod(sa, turn), turn);
    // A non-positive remainder gains a turn. With sa 350 and ea 10, fmod(-340, 360) gives -340 and
    // the result is 20; equal angles give 0 and then a full 360.
    return sweep <= 0 ? sweep + turn : sweep;
}

std::vector<TVec3> arc_points(double cx, double cy, double cz, double r, double sa, double ea) {
    const double sweep = ccw_sweep(sa, ea, 360);
    if (!std::isfinite(sweep) || !std::isfinite(r)) return {};
    // Far from zero the start angle itself holds no fraction of a degree.
    sa = std::fmod(sa, 360);
    // A tolerance proportional to r gives a step of about 1.62 degrees for any positive radius. A
    // zero or negative radius gets a 90 degree step.
    const double step = angle_step(r, curve_tolerance * r) / radians_per_degree;
    // A 90 degree sweep takes ceil(90 / 1.62) = 56 pieces and 57 points. There is always at least
    // one piece.
    const int n = std::clamp(static_cast<int>(std::ceil(sweep / step)), 1, max_pieces);
    std::vector<TVec3> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double a = (sa + sweep * i / n) * radians_per_degree;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a), cz});
    }
    return points;
}

std::vector<TVec3> ellipse_points(TVec3 c, TVec3 major, TVec3 minor, double t0, double t1) {
    const double a = std::max(length(major), length(minor));
    // The step is chosen as for a circle on the longer semi-axis. A negative sweep is allowed, and
    // the points then run from t0 down to t1.
    const double step = angle_step(a, curve_tolerance * a);
    const double sweep = t1 - t0;
    const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / step)), 1, max_pieces);
    std::vector<TVec3> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double t = t0 + sweep * i / n;
        points.push_back(c + std::cos(t) * major + std::sin(t) * minor);
    }
    return points;
}

namespace {

// Holds the curve data by reference, so a TNurbs is valid only while nurbs_points runs. An empty w
// means every weight is 1.
struct TNurbs {
    int p;
    const std::vector<double>& u;
    const std::vector<TVec3>& c;
    const std::vector<double>& w;

    // de Boor's algorithm in homogeneous coordinates, in the span [u[k], u[k+1]).
    TVec3 At(double t, std::size_t k) const {
        // Sixteen rows cover degree 15, the highest degree nurbs_points lets through.
        std::array<double, 4> d[16];
        for (int j = 0; j <= p; ++j) {
            // Control points k - p to k shape span k. The caller keeps k between p and n - 1, so i
            // stays within the control and weight arrays.
            const std::size_t i = k - static_cast<std::size_t>(p) + static_cast<std::size_t>(j);
            const double wi = w.empty() ? 1.0 : w[i];
            d[j] = {c[i].x * wi, c[i].y * wi, c[i].z * wi, wi};
        }
        for (int r = 1; r <= p; ++r) {
            for (int j = p; j >= r; --j) {
                const std::size_t i = k - static_cast<std::size_t>(p) + static_cast<std::size_t>(j);
                const double span =
                    u[i + static_cast<std::size_t>(p) + 1 - static_cast<std::size_t>(r)] - u[i];
                // A zero-length knot interval gives alpha 0, which keeps the lower point instead
                // of dividing by zero.
                const double alpha = span > 0 ? (t - u[i]) / span : 0;
                for (int q = 0; q < 4; ++q)
                    d[j][q] = (1 - alpha) * d[j - 1][q] + alpha * d[j][q];
            }
        }
        // Dividing by the blended weight leaves homogeneous coordinates; a zero weight leaves the
        // point undivided.
        const double wt = d[p][3] != 0 ? d[p][3] : 1;
        return {d[p][0] / wt, d[p][1] / wt, d[p][2] / wt};
    }
};

// Measures to the segment, not the infinite line: the projection is clamped to the ends, and a
// degenerate chord measures to a.
double distance_to_chord(TVec3 p, TVec3 a, TVec3 b) {
    const TVec3 ab = b - a;
    const double l2 = dot(ab, ab);
    if (!(l2 > 0)) return length(p - a);
    const double s = std::clamp(dot(p - a, ab) / l2, 0.0, 1.0);
    return length(p - (a + s * ab));
}

} // namespace

std::vector<TVec3> flatten_curve(const std::function<TVec3(double)>& f, double t0, double t1,
                                 double tolerance, int min_pieces) {
    std::vector<TVec3> points;
    if (!std::isfinite(t0) || !std::isfinite(t1)) return points;
    // min_pieces is brought into 1 to 16384, and the tolerance is kept at least 1e-12 so that
    // halving can end by the test.
    min_pieces = std::clamp(min_pieces, 1, max_pieces);
    tolerance = std::max(tolerance, 1e-12);
    int budget = max_pieces * 4;
    std::function<void(double, TVec3, double, TVec3, int)> refine =
        [&](double a, TVec3 pa, double b, TVec3 pb, int depth) {
            const double m = (a + b) / 2;
            const TVec3 pm = f(m);
            // An interval is accepted at depth 20, once the budget is spent, or when its middle
            // lies within tolerance. Only its end is appended, because its start is the previous
            // interval's end.
            if (depth >= 20 || budget <= 0 || distance_to_chord(pm, pa, pb) <= tolerance) {
                --budget;
                points.push_back(pb);
                return;
            }
            refine(a, pa, m, pm, depth + 1);
            refine(m, pm, b, pb, depth + 1);
        };
    TVec3 previous = f(t0);
    points.push_back(previous);
    // Splitting into equal parts first stops a bend from being missed when a middle sample happens
    // to fall near its chord.
    for (int i = 1; i <= min_pieces; ++i) {
        const double a = t0 + (t1 - t0) * (i - 1) / min_pieces;
        const double b = t0 + (t1 - t0) * i / min_pieces;
        const TVec3 pb = f(b);
        refine(a, previous, b, pb, 0);
        previous = pb;
    }
    return points;
}

std::vector<TVec3> nurbs_points(int degree, const std::vector<double>& knots,
                                const std::vector<TVec3>& control,
                                const std::vector<double>& weights) {
    const std::size_t n = control.size();
    // The degree must be 1 to 15 to fit the table in At, and there must be more control points
    // than the degree.
    if (degree < 1 || degree > 15 || n <= static_cast<std::size_t>(degree)) return {};
    if (knots.size() != n + static_cast<std::size_t>(degree) + 1) return {};
    for (std::size_t i = 1; i < knots.size(); ++i)
        if (!(knots[i] >= knots[i - 1])) return {};
    for (double v : knots)
        if (!std::isfinite(v)) return {};
    const std::vector<double> none;
    // Weights count only when there is one for each control point; any other count treats every
    // weight as 1.
    const std::vector<double>& w = weights.size() == n ? weights : none;
    for (double v : w)
        if (!(v > 0) || !std::isfinite(v)) return {};
    TVec3 lo = control[0], hi = control[0];
    for (const TVec3& c : control) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) return {};
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    // The diagonal of the control points' bounding box sets the tolerance. A 100 by 100 box gives
    // about 0.0141.
    const double tolerance = std::max(curve_tolerance * length(hi - lo), 1e-12);
    const TNurbs curve{degree, knots, control, w};

    std::vector<TVec3> points;
    int budget = max_pieces * 4;
    // Each knot span is a polynomial piece: halve it until the middle point lies within the
    // tolerance of the chord, at least four pieces a span so no bend is stepped over.
    std::function<void(double, TVec3, double, TVec3, std::size_t, int)> refine =
        [&](double t0, TVec3 p0, double t1, TVec3 p1, std::size_t k, int depth) {
            const double tm = (t0 + t1) / 2;
            const TVec3 pm = curve.At(tm, k);
            if (depth >= 2 &&
                (depth >= 20 || budget <= 0 || distance_to_chord(pm, p0, p1) <= tolerance)) {
                --budget;
                points.push_back(p1);
                return;
            }
            refine(t0, p0, tm, pm, k, depth + 1);
            refine(tm, pm, t1, p1, k, depth + 1);
        };
    const std::size_t first = static_cast<std::size_t>(degree);
    const std::size_t last = n; // spans first .. n - 1
    bool started = false;
    // Spans p to n - 1 cover the curve from knots[p] to knots[n]. Repeated knots make empty spans,
    // and these are skipped.
    for (std::size_t k = first; k < last; ++k) {
        const double t0 = knots[k], t1 = knots[k + 1];
        if (!(t1 > t0)) continue;
        const TVec3 p0 = curve.At(t0, k);
        // The end of the last span is evaluated just inside it.
        const TVec3 p1 = curve.At(t1, k);
        // Only the first non-empty span adds its start. Each later span starts where the previous
        // one ended, so only span ends are added.
        if (!started) {
            points.push_back(p0);
            started = true;
        }
        refine(t0, p0, t1, p1, k, 0);
    }
    return points;
}
