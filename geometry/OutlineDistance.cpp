#include "OutlineDistance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double two_pi = 2 * std::numbers::pi;

double hypot2(double x, double y) {
    return std::sqrt(x * x + y * y);
}

// Whether the direction `angle` (radians) lies on the arc's sweep.
bool on_sweep(const TOutlinePart& a, double angle) {
    double d = std::fmod(angle - a.start, two_pi);
    if (d < 0) d += two_pi;
    return d <= a.sweep || a.sweep >= two_pi;
}

// The same for the direction (dx, dy) from the arc's centre, by the turn from the arc's start
// and to its end rather than by angles: the distances below ask this in their inner loops.
bool on_sweep_toward(const TOutlinePart& a, double dx, double dy) {
    if (a.sweep >= two_pi) return true;
    const double sx = a.x1 - a.cx, sy = a.y1 - a.cy, ex = a.x2 - a.cx, ey = a.y2 - a.cy;
    const double from_start = sx * dy - sy * dx, to_end = dx * ey - dy * ex;
    if (a.sweep <= std::numbers::pi) return from_start >= 0 && to_end >= 0;
    // Off a sweep of more than half a turn is on the other arc, of less than half a turn.
    return !(from_start < 0 && to_end < 0);
}

double point_segment(double x, double y, const TOutlinePart& s) {
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - s.x1) * dx + (y - s.y1) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return hypot2(x - (s.x1 + t * dx), y - (s.y1 + t * dy));
}

double point_arc(double x, double y, const TOutlinePart& a) {
    const double dx = x - a.cx, dy = y - a.cy, d = hypot2(dx, dy);
    // The centre itself: every point of the arc is r away.
    if (d == 0) return a.r;
    if (on_sweep_toward(a, dx, dy)) return std::fabs(d - a.r);
    return std::min(hypot2(x - a.x1, y - a.y1), hypot2(x - a.x2, y - a.y2));
}

double orient(double ax, double ay, double bx, double by, double cx, double cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

bool segments_cross(const TOutlinePart& a, const TOutlinePart& b) {
    const double d1 = orient(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1);
    const double d2 = orient(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2);
    const double d3 = orient(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1);
    const double d4 = orient(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

double segment_segment(const TOutlinePart& a, const TOutlinePart& b) {
    if (segments_cross(a, b)) return 0;
    return std::min({point_segment(a.x1, a.y1, b), point_segment(a.x2, a.y2, b),
                     point_segment(b.x1, b.y1, a), point_segment(b.x2, b.y2, a)});
}

// Between a segment and an arc the closest pair is an end point of one of them, a crossing,
// or the segment's point nearest the centre seen radially from the arc.
double segment_arc(const TOutlinePart& s, const TOutlinePart& a) {
    double best = std::min({point_arc(s.x1, s.y1, a), point_arc(s.x2, s.y2, a),
                            point_segment(a.x1, a.y1, s), point_segment(a.x2, a.y2, s)});
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, len2 = dx * dx + dy * dy;
    if (len2 == 0) return best;
    const double fx = s.x1 - a.cx, fy = s.y1 - a.cy;
    const double t0 = -(fx * dx + fy * dy) / len2; // nearest the centre
    if (t0 > 0 && t0 < 1) {
        const double px = fx + t0 * dx, py = fy + t0 * dy;
        const double d = hypot2(px, py);
        if (d > 0 && on_sweep_toward(a, px, py)) best = std::min(best, std::fabs(d - a.r));
    }
    // Crossings of the segment with the circle.
    const double c = fx * fx + fy * fy - a.r * a.r, b = fx * dx + fy * dy;
    const double disc = b * b - len2 * c;
    if (disc >= 0) {
        const double root = std::sqrt(disc);
        for (double t : {(-b - root) / len2, (-b + root) / len2}) {
            if (t < 0 || t > 1) continue;
            if (on_sweep_toward(a, fx + t * dx, fy + t * dy)) return 0;
        }
    }
    return best;
}

// Between two arcs: end points against the other arc, crossings, and the points of both
// circles on the line through their centres.
double arc_arc(const TOutlinePart& a, const TOutlinePart& b) {
    double best = std::min({point_arc(a.x1, a.y1, b), point_arc(a.x2, a.y2, b),
                            point_arc(b.x1, b.y1, a), point_arc(b.x2, b.y2, a)});
    const double ux = b.cx - a.cx, uy = b.cy - a.cy, d = hypot2(ux, uy);
    if (d == 0) {
        // Concentric: where the sweeps share a direction the gap is the radii's difference.
        if (on_sweep_toward(a, b.x1 - b.cx, b.y1 - b.cy) ||
            on_sweep_toward(b, a.x1 - a.cx, a.y1 - a.cy))
            best = std::min(best, std::fabs(a.r - b.r));
        return best;
    }
    // The unit direction from a's centre to b's, both ways.
    const double nx = ux / d, ny = uy / d;
    for (double ta : {1.0, -1.0}) {
        if (!on_sweep_toward(a, ta * nx, ta * ny)) continue;
        const double px = a.cx + a.r * ta * nx, py = a.cy + a.r * ta * ny;
        for (double tb : {1.0, -1.0}) {
            if (!on_sweep_toward(b, tb * nx, tb * ny)) continue;
            const double qx = b.cx + b.r * tb * nx, qy = b.cy + b.r * tb * ny;
            best = std::min(best, hypot2(px - qx, py - qy));
        }
    }
    // Crossings of the two circles.
    if (d <= a.r + b.r && d >= std::fabs(a.r - b.r)) {
        const double along = (d * d + a.r * a.r - b.r * b.r) / (2 * d);
        const double h = std::sqrt(std::max(0.0, a.r * a.r - along * along));
        const double mx = a.cx + along * ux / d, my = a.cy + along * uy / d;
        for (double sign : {-1.0, 1.0}) {
            const double px = mx - sign * h * uy / d, py = my + sign * h * ux / d;
            if (on_sweep_toward(a, px - a.cx, py - a.cy) &&
                on_sweep_toward(b, px - b.cx, py - b.cy))
                return 0;
        }
    }
    return best;
}

} // namespace

TOutlinePart outline_segment(double x1, double y1, double x2, double y2) {
    TOutlinePart p;
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    p.box = part_box(p);
    return p;
}

TOutlinePart outline_arc(double cx, double cy, double r, double start_degrees,
                         double sweep_degrees) {
    TOutlinePart p;
    p.arc = true;
    p.cx = cx, p.cy = cy, p.r = r;
    p.start = start_degrees / 180 * std::numbers::pi;
    p.sweep = sweep_degrees / 180 * std::numbers::pi;
    p.x1 = cx + r * std::cos(p.start), p.y1 = cy + r * std::sin(p.start);
    p.x2 = cx + r * std::cos(p.start + p.sweep), p.y2 = cy + r * std::sin(p.start + p.sweep);
    p.box = part_box(p);
    return p;
}

TOutlinePart placed_part(const TOutlinePart& p, int quarter_turns, double dx, double dy) {
    const int q = ((quarter_turns % 4) + 4) % 4;
    auto turn = [q](double& x, double& y) {
        for (int i = 0; i < q; ++i) {
            const double t = x;
            x = -y;
            y = t;
        }
    };
    TOutlinePart o = p;
    turn(o.x1, o.y1);
    turn(o.x2, o.y2);
    turn(o.cx, o.cy);
    o.start = std::fmod(p.start + q * std::numbers::pi / 2, two_pi);
    o.x1 += dx, o.y1 += dy, o.x2 += dx, o.y2 += dy, o.cx += dx, o.cy += dy;
    o.box = part_box(o);
    return o;
}

TOutlinePart turned_part(const TOutlinePart& p, double degrees, double dx, double dy) {
    const double a = degrees / 180 * std::numbers::pi, c = std::cos(a), s = std::sin(a);
    auto turn = [&](double& x, double& y) {
        const double t = c * x - s * y;
        y = s * x + c * y + dy;
        x = t + dx;
    };
    TOutlinePart o = p;
    turn(o.x1, o.y1);
    turn(o.x2, o.y2);
    turn(o.cx, o.cy);
    o.start = std::fmod(p.start + a, two_pi);
    if (o.start < 0) o.start += two_pi;
    o.box = part_box(o);
    return o;
}

TOutlineBox part_box(const TOutlinePart& p) {
    TOutlineBox b{std::min(p.x1, p.x2), std::min(p.y1, p.y2), std::max(p.x1, p.x2),
                  std::max(p.y1, p.y2)};
    if (!p.arc) return b;
    // The axis directions the arc passes add its bulge.
    for (int k = 0; k < 4; ++k) {
        if (!on_sweep(p, k * std::numbers::pi / 2)) continue;
        if (k == 0) b.x_max = p.cx + p.r;
        if (k == 1) b.y_max = p.cy + p.r;
        if (k == 2) b.x_min = p.cx - p.r;
        if (k == 3) b.y_min = p.cy - p.r;
    }
    return b;
}

TOutlineBox outline_box(const std::vector<TOutlinePart>& outline) {
    if (outline.empty()) return {};
    TOutlineBox b = part_box(outline.front());
    for (const TOutlinePart& p : outline) {
        const TOutlineBox q = part_box(p);
        b = {std::min(b.x_min, q.x_min), std::min(b.y_min, q.y_min), std::max(b.x_max, q.x_max),
             std::max(b.y_max, q.y_max)};
    }
    return b;
}

double box_distance(const TOutlineBox& a, const TOutlineBox& b) {
    const double dx = std::max({0.0, a.x_min - b.x_max, b.x_min - a.x_max});
    const double dy = std::max({0.0, a.y_min - b.y_max, b.y_min - a.y_max});
    return hypot2(dx, dy);
}

double point_part_distance(double x, double y, const TOutlinePart& p) {
    return p.arc ? point_arc(x, y, p) : point_segment(x, y, p);
}

double part_distance(const TOutlinePart& a, const TOutlinePart& b) {
    if (!a.arc && !b.arc) return segment_segment(a, b);
    if (a.arc && b.arc) return arc_arc(a, b);
    return a.arc ? segment_arc(b, a) : segment_arc(a, b);
}

double outline_distance(const std::vector<TOutlinePart>& a, const std::vector<TOutlinePart>& b,
                        double enough) {
    double best = enough;
    for (const TOutlinePart& p : a) {
        for (const TOutlinePart& q : b) {
            if (box_distance(p.box, q.box) >= best) continue;
            best = std::min(best, part_distance(p, q));
            if (best == 0) return 0;
        }
    }
    return best;
}
