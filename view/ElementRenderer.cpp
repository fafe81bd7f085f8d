#include "ElementRenderer.h"

#include <cmath>
#include <numbers>

double normalise_degrees(double angle) {
    if (!std::isfinite(angle)) return 0;
    double a = std::fmod(angle, 360.0);
    if (a < 0) a += 360.0;
    if (a >= 360.0) a -= 360.0; // -1e-20 lands on 360 after the addition
    return a;
}

double arc_sweep(double start, double end) {
    start = normalise_degrees(start);
    end = normalise_degrees(end);
    if (end > start) return end - start;
    if (end < start) return 360 - (start - end);
    return 360;
}

int arc_segment_count(double r, double sweep, double xscale) {
    double n = 1;
    if (sweep > 0)
        n = std::trunc(std::abs(2 * std::numbers::pi * r) / (360 / std::abs(sweep)) * xscale);
    // Large or broken values only ever end at the upper bound.
    if (!(n < 3610)) return 360;
    const int count = static_cast<int>(n) / 10;
    if (count < 10) return 10;
    return count > 360 ? 360 : count;
}
