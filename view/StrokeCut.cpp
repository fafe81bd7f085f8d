/*
 * Cuts strokes down to the parts inside a pixel rectangle. A segment is narrowed by the shared
 * clip routine to a parameter range t0..t1 along it. An arc is split at the angles where its
 * circle meets the lines of the four edges, and each piece between two such angles is kept or
 * dropped by testing its midpoint.
 */
#include "StrokeCut.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ElementRenderer.h"
#include "SegmentClip.h"

bool cut_crossing_segment(TPixel& a, TPixel& b, const TPixelArea& Area) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0, t1 = 1;
    if (!clip_segment_to_box(a.x, a.y, dx, dy, Area.x0, Area.y0, Area.x1, Area.y1, t0, t1))
        return false;
    // The start is saved because a is overwritten first, and both new ends are computed from the
    // original a.
    const TPixel a0 = a;
    a = {a0.x + t0 * dx, a0.y + t0 * dy};
    b = {a0.x + t1 * dx, a0.y + t1 * dy};
    return true;
}

int arc_parts_inside(TPixel C, double R, double Start, double Sweep, const TPixelArea& Area,
                     std::array<TSweep, 9>& Parts) {
    const double r = std::abs(R);
    // The circle's bounding square lies inside, so the whole arc is the one part.
    if (inside_area(Area, C.x - r, C.y - r) && inside_area(Area, C.x + r, C.y + r)) {
        Parts[0] = {Start, Sweep};
        return 1;
    }
    // Where the circle crosses the edges' lines, as angles past Start within the sweep; the
    // pieces between them lie wholly inside or wholly outside.
    std::array<double, 10> at{0, Sweep};
    int n = 2;
    const auto add = [&](double angle) {
        // Only angles strictly inside the sweep are added, since 0 and Sweep are already in the
        // list.
        const double t = normalise_degrees(angle * degrees_per_radian - Start);
        if (t > 0 && t < Sweep) at[static_cast<std::size_t>(n++)] = t;
    };
    if (r > 0) {
        for (const double x : {Area.x0, Area.x1}) {
            const double c = (x - C.x) / r;
            if (std::abs(c) > 1) continue;
            // acos and its negative are the two angles with this cosine: the circle's two
            // crossings of the vertical line x.
            const double a = std::acos(c);
            add(a);
            add(-a);
        }
        for (const double y : {Area.y0, Area.y1}) {
            const double s = (y - C.y) / r;
            if (std::abs(s) > 1) continue;
            // asin and pi minus it are the two angles with this sine: the two crossings of the
            // horizontal line y.
            const double a = std::asin(s);
            add(a);
            add(std::numbers::pi - a);
        }
    }
    std::sort(at.begin(), at.begin() + n);
    int count = 0;
    // to starts at -1 so that no angle matches it: the first kept piece opens a new part, and
    // close adds nothing if no piece was kept.
    double from = 0, to = -1; // the part being gathered, past Start
    const auto close = [&] {
        if (to > from) Parts[static_cast<std::size_t>(count++)] = {Start + from, to - from};
    };
    for (int i = 0; i + 1 < n; ++i) {
        const double t0 = at[static_cast<std::size_t>(i)], t1 = at[static_cast<std::size_t>(i + 1)];
        // Equal neighbouring angles, such as a tangent crossing added twice, enclose no piece.
        if (!(t1 > t0)) continue;
        const double mid = (Start + (t0 + t1) / 2) / degrees_per_radian;
        if (!inside_area(Area, C.x + r * std::cos(mid), C.y + r * std::sin(mid))) continue;
        // A kept piece that starts where the last one ended extends it. For example, kept pieces 0
        // to 30 and 30 to 60 become one part of sweep 60.
        if (t0 != to) {
            close();
            from = t0;
        }
        to = t1;
    }
    close();
    return count;
}
