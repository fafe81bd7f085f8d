/*
 * Turns the numbers of IGES conic (104), copious data (106) and rational B-spline (126) records
 * into points and line strings in the entity's own space, and composes chained 124 matrices into
 * one frame. iges_curve rejects an empty record or one holding any non-finite value, then
 * dispatches on the entity type in v[0] to conic, copious or bspline. Each of these checks its
 * counts and form, appends to the caller's TIgesShape and returns false for anything it does not
 * read. Conic arcs are flattened by flatten_curve with a tolerance scaled to the curve's size, and
 * B-splines by nurbs_points.
 */
#include "IgesCurves.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;
// Upper bound on the parent links followed, so matrices that point at each other in a cycle still
// end the walk.
constexpr int max_matrix_chain = 16;
// Cap on the point and control point counts, keeping the size checks and allocations bounded when
// a record holds an absurd count.
constexpr std::size_t max_points = 1 << 20;

bool finite_all(const std::vector<double>& v) {
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

// 104: A x^2 + B xy + C y^2 + D x + E y + F = 0 in the plane z = ZT, from (X1, Y1) to
// (X2, Y2) counter-clockwise; the forms 1 to 3 stand in their standard position.
bool conic(int form, const std::vector<double>& v, TIgesShape& shape) {
    // Indices 0 to 11 are the type, A to F, ZT, X1, Y1, X2 and Y2; B at v[2] is not used.
    if (v.size() < 12) return false;
    const double A = v[1], C = v[3], D = v[4], E = v[5], F = v[6], z = v[7];
    const TVec3 s{v[8], v[9], z}, e{v[10], v[11], z};
    std::function<TVec3(double)> f;
    double t0 = 0, t1 = 0, size = 0;
    if (form == 1) {
        // Ellipse x^2 / a^2 + y^2 / b^2 = 1.
        if (!(A != 0 && C != 0) || !(-F / A > 0) || !(-F / C > 0)) return false;
        // Reaching this needs nonzero A and C with -F/A and -F/C positive; A = 1, C = 4, F = -4
        // gives a = 2 and b = 1.
        const double a = std::sqrt(-F / A), b = std::sqrt(-F / C);
        f = [=](double t) { return TVec3{a * std::cos(t), b * std::sin(t), z}; };
        // Parametric angles of the end points. The loop below makes t1 exceed t0, so the arc runs
        // counter-clockwise, and equal end points give a full turn: start and end both at (2, 0)
        // give 0 to 2 pi.
        t0 = std::atan2(s.y / b, s.x / a);
        t1 = std::atan2(e.y / b, e.x / a);
        while (t1 <= t0)
            t1 += 2 * pi;
        size = std::max(a, b);
    } else if (form == 2) {
        // Hyperbola: its branch through the start point, parameterised by sinh.
        if (!(A != 0 && C != 0) || A * C >= 0 || F == 0) return false;
        // When -F/A is positive the branches open along x and sign picks the one holding the start
        // point's x; otherwise they open along y and the start's y picks the branch.
        if (-F / A > 0) {
            const double a = std::sqrt(-F / A), b = std::sqrt(F / C), sign = s.x < 0 ? -1 : 1;
            f = [=](double t) { return TVec3{sign * a * std::cosh(t), b * std::sinh(t), z}; };
            t0 = std::asinh(s.y / b), t1 = std::asinh(e.y / b);
        } else {
            const double a = std::sqrt(F / A), b = std::sqrt(-F / C), sign = s.y < 0 ? -1 : 1;
            f = [=](double t) { return TVec3{a * std::sinh(t), sign * b * std::cosh(t), z}; };
            t0 = std::asinh(s.x / a), t1 = std::asinh(e.x / a);
        }
        // A chord of zero length rejects the arc at the finite check below.
        size = length(e - s);
    } else if (form == 3) {
        // Parabola y = -A x^2 / E, or x = -C y^2 / D.
        if (A != 0 && E != 0) {
            f = [=](double t) { return TVec3{t, -A * t * t / E, z}; };
            // The parameter is the free coordinate itself, so the arc runs from the start's x to
            // the end's x.
            t0 = s.x, t1 = e.x;
        } else if (C != 0 && D != 0) {
            f = [=](double t) { return TVec3{-C * t * t / D, t, z}; };
            t0 = s.y, t1 = e.y;
        } else {
            return false;
        }
        size = length(e - s);
    } else {
        return false;
    }
    if (!std::isfinite(t0) || !std::isfinite(t1) || !(size > 0)) return false;
    // The tolerance is relative: curve_tolerance times the axis or chord length found above.
    shape.paths.push_back(flatten_curve(f, t0, t1, curve_tolerance * size, 8));
    return true;
}

// 106: IP (1 pairs at a common z, 2 triples, 3 triples with vectors), N, then the data.
bool copious(int form, const std::vector<double>& v, TIgesShape& shape) {
    if (v.size() < 3) return false;
    const int ip = static_cast<int>(v[1]);
    const double count = v[2];
    // Zero, negative and too large counts fail here, before the cast to an unsigned count.
    if (!(count >= 1) || count > static_cast<double>(max_points)) return false;
    const auto n = static_cast<std::size_t>(count);
    std::vector<TVec3> points;
    if (ip == 1) {
        // IP 1 holds a common z at v[3] and n pairs from v[4], so n = 2 needs 8 values.
        if (v.size() < 4 + 2 * n) return false;
        for (std::size_t i = 0; i < n; ++i)
            points.push_back({v[4 + 2 * i], v[5 + 2 * i], v[3]});
    } else if (ip == 2 || ip == 3) {
        // IP 3 carries a vector after each point, and the step of six skips it.
        const std::size_t step = ip == 2 ? 3 : 6;
        if (v.size() < 3 + step * n) return false;
        for (std::size_t i = 0; i < n; ++i)
            points.push_back({v[3 + step * i], v[4 + step * i], v[5 + step * i]});
    } else {
        return false;
    }
    // Forms 1 to 3 are point sets, 11 to 13 open line strings and 63 a closed one, with its first
    // point repeated at the end.
    if (form >= 1 && form <= 3) {
        shape.points = std::move(points);
        return true;
    }
    if ((form >= 11 && form <= 13) || form == 63) {
        if (form == 63 && !points.empty()) points.push_back(points.front());
        shape.paths.push_back(std::move(points));
        return true;
    }
    return false;
}

// 126: K, M, PROP1 to PROP4, the knots, the weights, the control points, V0, V1.
bool bspline(const std::vector<double>& v, TIgesShape& shape) {
    if (v.size() < 7) return false;
    const double k = v[1], m = v[2];
    if (!(k >= 1) || !(m >= 1) || k > static_cast<double>(max_points) || m > 15) return false;
    const auto K = static_cast<std::size_t>(k), M = static_cast<std::size_t>(m);
    // PROP3 sits at v[5]; when it is 1 the curve is polynomial, w stays empty and the weights are
    // skipped over.
    const bool polynomial = v[5] == 1;
    // K + 1 control points of degree M need K + M + 2 knots. For K = 3 and M = 3 the knots are
    // v[7] to v[14], the weights v[15] to v[18] and the points start at v[19], needing 31 values.
    const std::size_t knots = K + M + 2, first = 7;
    const std::size_t weights = first + knots, points = weights + K + 1;
    // The parameter range V0, V1 and any normal after the points are not read.
    if (v.size() < points + 3 * (K + 1)) return false;
    std::vector<double> u(v.begin() + static_cast<std::ptrdiff_t>(first),
                          v.begin() + static_cast<std::ptrdiff_t>(weights));
    std::vector<double> w;
    if (!polynomial)
        w.assign(v.begin() + static_cast<std::ptrdiff_t>(weights),
                 v.begin() + static_cast<std::ptrdiff_t>(points));
    std::vector<TVec3> c;
    for (std::size_t i = 0; i <= K; ++i)
        c.push_back({v[points + 3 * i], v[points + 3 * i + 1], v[points + 3 * i + 2]});
    std::vector<TVec3> line = nurbs_points(static_cast<int>(M), u, c, w);
    // Fewer than two points cannot make a segment.
    if (line.size() < 2) return false;
    shape.paths.push_back(std::move(line));
    return true;
}

} // namespace

TFrame iges_frame(const std::unordered_map<long long, TIgesMatrix>& Matrices, long long Pointer) {
    TFrame frame;
    for (int depth = 0; depth < max_matrix_chain && Pointer != 0; ++depth) {
        const auto found = Matrices.find(Pointer);
        if (found == Matrices.end()) break;
        // The frame takes the columns R11 R21 R31 and so on from the row-major values, then the
        // translation T1 to T3.
        const auto& r = found->second.v;
        // The matrix maps the entity's space into that of the matrix it stands in.
        const TFrame m{
            {r[0], r[4], r[8]}, {r[1], r[5], r[9]}, {r[2], r[6], r[10]}, {r[3], r[7], r[11]}};
        // Each matrix found further up the chain is applied after those below it, so the entity's
        // own matrix acts first.
        frame = m.After(frame);
        Pointer = found->second.parent;
    }
    return frame;
}

bool iges_curve(int Form, const std::vector<double>& v, TIgesShape& Shape) {
    // Any infinity or NaN rejects the whole record.
    if (v.empty() || !finite_all(v)) return false;
    switch (static_cast<int>(v[0])) {
    case 104:
        return conic(Form, v, Shape);
    case 106:
        return copious(Form, v, Shape);
    case 126:
        return bspline(v, Shape);
    default:
        return false;
    }
}
