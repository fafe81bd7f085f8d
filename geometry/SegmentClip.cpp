/*
 * Clips a segment to an axis-aligned box by narrowing its parameter range t0..t1 one box edge at a
 * time, and gives up as soon as that range empties.
 */
#include "SegmentClip.h"

#include <algorithm>

bool clip_segment_to_box(double ax, double ay, double dx, double dy, double x0, double y0,
                         double x1, double y1, double& t0, double& t1) {
    t0 = 0;
    t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge, so it is either wholly outside it (q < 0) or the
        // edge cannot narrow the range.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // Negative p means the segment enters across this edge. For example, ax=-1, dx=4, x0=0
        // gives p=-4, q=-1, t=0.25, so t0 rises to 0.25.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}
