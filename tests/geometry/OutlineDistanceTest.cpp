// Exact distances between arcs and segments, against dense sampling of both parts.

#include "OutlineDistance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

// Returns n + 1 evenly spaced points with both ends included, so 1500 gives 1501. An arc is walked
// from start through start + sweep with cos and sin, so here both angles are radians. A segment is
// interpolated straight from (x1, y1) to (x2, y2).
std::vector<std::pair<double, double>> samples(const TOutlinePart& p, int n) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        if (p.arc)
            pts.emplace_back(p.cx + p.r * std::cos(p.start + t * p.sweep),
                             p.cy + p.r * std::sin(p.start + t * p.sweep));
        else
            pts.emplace_back(p.x1 + t * (p.x2 - p.x1), p.y1 + t * (p.y2 - p.y1));
    }
    return pts;
}

// The smallest distance between the two parts' sample points.
double sampled_distance(const TOutlinePart& a, const TOutlinePart& b) {
    // Compares all 1501 × 1501 pairs. Every sample lies on its part, so this minimum can only
    // equal or exceed the true distance, never undercut it.
    const auto pa = samples(a, 1500), pb = samples(b, 1500);
    double best = 1e300;
    for (auto [x, y] : pa)
        for (auto [u, v] : pb)
            best = std::min(best, std::hypot(x - u, y - v));
    return best;
}

// The low bit of rng() picks the kind. Segment ends fall in [-5, 5]. Arcs get radius 0.5 to 4, a
// start of 0 to 360 degrees and a sweep of 10 to 350 degrees, so no arc is a full circle or a
// sliver.
TOutlinePart random_part(std::mt19937& rng) {
    std::uniform_real_distribution<double> pos(-5, 5), rad(0.5, 4), ang(0, 360), sweep(10, 350);
    if (rng() % 2) return outline_segment(pos(rng), pos(rng), pos(rng), pos(rng));
    return outline_arc(pos(rng), pos(rng), rad(rng), ang(rng), sweep(rng));
}

// Each case is measured in both argument orders, so part_distance must be symmetric. The values
// are exact, hence the 1e-12 tolerance.
TEST(OutlineDistance, KnownCases) {
    struct TCase {
        const char* what;
        TOutlinePart a, b;
        double distance;
    };
    const TCase cases[] = {
        {"parallel segments", outline_segment(0, 0, 4, 0), outline_segment(1, 2, 3, 2), 2},
        {"crossing segments", outline_segment(0, 0, 4, 4), outline_segment(0, 4, 4, 0), 0},
        {"arc facing a segment", outline_arc(0, 0, 1, -45, 90), outline_segment(3, -1, 3, 1), 2},
        {"arc turned away: its end counts", outline_arc(0, 0, 1, 90, 90),
         outline_segment(3, 1, 3, 5), 3},
        {"segment through an arc", outline_arc(0, 0, 2, 0, 180), outline_segment(0, 0, 0, 5), 0},
        // No point of the segment sees the sweep: the arc's end (0, 2) is nearest, to (-1, 1).
        {"segment inside the circle, off the sweep", outline_arc(0, 0, 2, 0, 90),
         outline_segment(-1, -1, -1, 1), std::sqrt(2.0)},
        {"concentric arcs sharing directions", outline_arc(0, 0, 5, 0, 90),
         outline_arc(0, 0, 3, 45, 90), 2},
        {"outer arcs face to face", outline_arc(0, 0, 1, -90, 180), outline_arc(5, 0, 2, 90, 180),
         2},
        {"crossing circles", outline_arc(0, 0, 2, 0, 360), outline_arc(3, 0, 2, 0, 360), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(part_distance(c.a, c.b), c.distance, 1e-12);
        EXPECT_NEAR(part_distance(c.b, c.a), c.distance, 1e-12);
    }
}

TEST(OutlineDistance, AgreesWithSamplingOnRandomParts) {
    // The fixed seed makes the 150 pairs the same on every run, so a failing index from
    // SCOPED_TRACE can be rerun.
    std::mt19937 rng(17);
    for (int i = 0; i < 150; ++i) {
        const TOutlinePart a = random_part(rng), b = random_part(rng);
        const double exact = part_distance(a, b), sampled = sampled_distance(a, b);
        SCOPED_TRACE(i);
        // Sampling never finds a closer pair; with 1500 points a part it comes within 0.02.
        EXPECT_LE(exact, sampled + 1e-9);
        EXPECT_NEAR(exact, sampled, 0.02);
    }
}

TEST(OutlineDistance, QuarterTurnsAreExactAndKeepBoxes) {
    const TOutlinePart a = outline_arc(1, 2, 3, 10, 100);
    // Centre (1, 2) turns a quarter to (-2, 1), then shifts by 5 in x to (3, 1). The start grows
    // by 90 degrees, now in radians. EXPECT_EQ works here because a quarter turn only swaps and
    // negates coordinates, with no sine or cosine rounding.
    const TOutlinePart t = placed_part(a, 1, 5, 0);
    EXPECT_EQ(t.cx, 5 - 2.0);
    EXPECT_EQ(t.cy, 1.0);
    EXPECT_NEAR(t.start, (10.0 + 90) / 180 * std::numbers::pi, 1e-15);
    // Turned a quarter, the arc from 100 to 200 degrees: bulges left at x = cx - r.
    EXPECT_NEAR(t.box.x_min, 3 - 3, 1e-12);
    // Two half turns about the origin make one full turn, and the stored coordinates come back bit
    // for bit.
    const TOutlinePart back = placed_part(placed_part(a, 2, 0, 0), 2, 0, 0);
    EXPECT_EQ(back.x1, a.x1);
    EXPECT_EQ(back.y2, a.y2);
}

} // namespace
