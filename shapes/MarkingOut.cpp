#include "MarkingOut.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The last row is the chord's end itself, not a step a hair short of it.
constexpr double end_tolerance = 1e-12;

} // namespace

double ordinate_rows(double radius, double span, double step) {
    if (!(radius > 0) || !(span > 0) || !(span <= 180) || !(step > 0)) return 0;
    const double end = radius * std::sin(span / 2 * std::numbers::pi / 180);
    // x = 0, step, ... short of the end, then the end.
    return std::max(1.0, std::ceil(end * (1 - end_tolerance) / step)) + 1;
}

std::optional<TArcOrdinates> arc_ordinates(double radius, double span, double step,
                                           int divider_steps) {
    const double rows = ordinate_rows(radius, span, step);
    if (!(rows > 0) || rows > max_ordinate_rows) return std::nullopt;
    const double half = span / 2 * std::numbers::pi / 180;
    TArcOrdinates t;
    t.radius = radius;
    t.span = span;
    t.chord = 2 * radius * std::sin(half);
    const double end = t.chord / 2, base = radius * std::cos(half);
    for (int i = 0; i < max_ordinate_rows; ++i) {
        const double x = i * step;
        if (x >= end * (1 - end_tolerance)) break;
        t.points.emplace_back(x, std::sqrt(radius * radius - x * x) - base);
    }
    t.points.emplace_back(end, 0.0);
    if (divider_steps > 0) t.divider = 2 * radius * std::sin(half / divider_steps);
    return t;
}
