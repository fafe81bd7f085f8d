// Cutting strokes to a pan frame's strip: the parts handed on hold every point of the stroke
// inside the area and nothing outside it. Checked by walking the strokes point by point.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "StrokeCut.h"

namespace {

constexpr double eps = 1e-7;

bool inside(const TPixelArea& a, double x, double y, double grow) {
    return x >= a.x0 - grow && x <= a.x1 + grow && y >= a.y0 - grow && y <= a.y1 + grow;
}

// Degrees past From, in [0, 360).
double past(double angle, double from) {
    double d = std::fmod(angle - from, 360.0);
    return d < 0 ? d + 360 : d;
}

TPixel on_circle(TPixel c, double r, double degrees) {
    const double t = degrees * std::numbers::pi / 180;
    return {c.x + r * std::cos(t), c.y + r * std::sin(t)};
}

// Every sampled point of the arc well inside the area lies in a part, every part's points lie
// inside, and the parts run in the arc's order within its sweep.
void expect_parts_cover(TPixel c, double r, double start, double sweep, const TPixelArea& area) {
    std::array<TSweep, 9> parts;
    const int n = arc_parts_inside(c, r, start, sweep, area, parts);
    ASSERT_GE(n, 0);
    ASSERT_LE(n, 9);
    double last_end = 0;
    for (int i = 0; i < n; ++i) {
        const TSweep& p = parts[static_cast<std::size_t>(i)];
        EXPECT_GT(p.sweep, 0);
        const double from = p.start - start;
        EXPECT_GE(from, last_end - eps) << "part " << i;
        last_end = from + p.sweep;
        EXPECT_LE(last_end, sweep + eps);
        for (int k = 0; k <= 50; ++k) {
            const TPixel q = on_circle(c, r, p.start + p.sweep * k / 50);
            EXPECT_TRUE(inside(area, q.x, q.y, 1e-6)) << "part " << i << " at " << k;
        }
    }
    for (int k = 0; k <= 2000; ++k) {
        const double a = start + sweep * k / 2000;
        const TPixel q = on_circle(c, r, a);
        if (!inside(area, q.x, q.y, -1e-6)) continue;
        bool held = false;
        for (int i = 0; i < n && !held; ++i) {
            const TSweep& p = parts[static_cast<std::size_t>(i)];
            const double d = past(a, p.start);
            held = d <= p.sweep + eps || d >= 360 - eps;
        }
        EXPECT_TRUE(held) << "angle " << a;
    }
}

} // namespace

TEST(StrokeCut, ArcPartsInsideAStrip) {
    struct Case {
        const char* name;
        TPixel c;
        double r, start, sweep;
        TPixelArea area;
        int parts;
    };
    const Case cases[] = {
        {"all inside", {0, 0}, 5, 30, 200, {-10, -10, 10, 10}, 1},
        {"a circle across a strip", {0, 0}, 10, 90, 360, {-100, -1, 100, 1}, 2},
        // Starting inside the part round 0 degrees: that part comes in two.
        {"a circle starting in the strip", {0, 0}, 10, 0, 360, {-100, -1, 100, 1}, 3},
        {"an arc that ends before the strip", {0, 0}, 10, 10, 60, {-100, -1, 100, 1}, 0},
        {"a corner cut", {0, 0}, 10, 0, 360, {5, 5, 50, 50}, 1},
        {"a circle round a small box", {0, 0}, 10, 0, 360, {-2, -2, 2, 2}, 0},
        {"a box across the circle", {0, 0}, 10, 45, 360, {-11, -3, 11, 3}, 2},
        {"four crossings of a square", {0, 0}, 10, 0, 360, {-8, -8, 8, 8}, 4},
        {"touching the strip", {0, 0}, 10, 0, 360, {-100, 10, 100, 12}, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        std::array<TSweep, 9> parts;
        EXPECT_EQ(arc_parts_inside(t.c, t.r, t.start, t.sweep, t.area, parts), t.parts);
        expect_parts_cover(t.c, t.r, t.start, t.sweep, t.area);
    }
}

TEST(StrokeCut, RandomArcsAndSegments) {
    std::mt19937 random(4711);
    const auto u = [&](double lo, double hi) {
        return std::uniform_real_distribution<>(lo, hi)(random);
    };
    for (int k = 0; k < 400; ++k) {
        const double x0 = u(-50, 50), y0 = u(-50, 50);
        const TPixelArea area = k % 2 ? TPixelArea{x0, y0, x0 + u(0, 8), y0 + u(0, 100)}
                                      : TPixelArea{x0, y0, x0 + u(0, 100), y0 + u(0, 8)};
        SCOPED_TRACE(k);
        expect_parts_cover({u(-60, 60), u(-60, 60)}, u(0.5, 60), u(0, 360), u(0.1, 360), area);

        const TPixel a0{u(-100, 100), u(-100, 100)}, b0{u(-100, 100), u(-100, 100)};
        TPixel a = a0, b = b0;
        const bool kept = cut_segment(a, b, area);
        if (kept) {
            EXPECT_TRUE(inside(area, a.x, a.y, eps) && inside(area, b.x, b.y, eps));
        }
        // Every point of the segment inside the area lies on what was kept.
        for (int s = 0; s <= 1000; ++s) {
            const double t = s / 1000.0;
            const TPixel q{a0.x + t * (b0.x - a0.x), a0.y + t * (b0.y - a0.y)};
            if (!inside(area, q.x, q.y, -1e-9)) continue;
            ASSERT_TRUE(kept) << s;
            // q lies between a and b on the line.
            const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
            const double along = len2 > 0 ? ((q.x - a.x) * dx + (q.y - a.y) * dy) / len2 : 0;
            EXPECT_GE(along, -eps);
            EXPECT_LE(along, 1 + eps);
            EXPECT_NEAR(std::hypot(a.x + along * dx - q.x, a.y + along * dy - q.y), 0, 1e-6);
        }
    }
}
