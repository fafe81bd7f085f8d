#include "MarkingOut.h"

#include <cmath>
#include <numbers>

std::optional<TArcOrdinates> arc_ordinates(double radius, double span, double step,
                                           int divider_steps) {
    if (!(radius > 0) || !(span > 0) || !(span <= 180) || !(step > 0)) return std::nullopt;
    const double half = span / 2 * std::numbers::pi / 180;
    TArcOrdinates t;
    t.radius = radius;
    t.span = span;
    t.chord = 2 * radius * std::sin(half);
    const double end = t.chord / 2, base = radius * std::cos(half);
    // Far more rows than anyone marks means a step that makes no sense for this arc.
    constexpr int max_rows = 10000;
    for (int i = 0; i < max_rows; ++i) {
        const double x = i * step;
        // The last row is the chord's end itself, not a step a hair short of it.
        if (x >= end * (1 - 1e-12)) break;
        t.points.emplace_back(x, std::sqrt(radius * radius - x * x) - base);
    }
    t.points.emplace_back(end, 0.0);
    if (divider_steps > 0) t.divider = 2 * radius * std::sin(half / divider_steps);
    return t;
}
