// Off-centre cones and slanted ends as values: without offset or cuts they are today's right
// cone exactly; every entry that makes no part is refused by its name; the arcs' geometry.
// Their development is checked against a 3D model by offset_cone_check.py.

#include "Biarc.h"
#include "ConeGeometry.h"
#include "OffsetCone.h"
#include "PatternGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>

namespace {

TPoint2 at(const TBulgeVertex& v) {
    return {v.x, v.y};
}

void expect_point(TPoint2 p, TPoint2 q, double tol) {
    EXPECT_NEAR(p.x, q.x, tol);
    EXPECT_NEAR(p.y, q.y, tol);
}

struct TRightCase {
    double A, B, H;
};

// No offset and no cut: the right cone's sector, apex at the origin, symmetric about +Y, every
// rim arc on the circles of the large and small radius, the seam on the sector's edges, the
// angle and length of the wall the same all round.
TEST(OffsetCone, WithoutOffsetOrCutItIsTodaysRightCone) {
    const TRightCase cases[] = {{400, 200, 300}, {20, 10, 5},    {1200, 300, 800}, {100, 90, 1000},
                                {3000, 100, 40}, {10.5, 10, 20}, {400, 0, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.A) + " " + std::to_string(c.B) + " " + std::to_string(c.H));
        TConeInput ci;
        ci.diameter_a = c.A;
        ci.diameter_b = c.B;
        ci.height_f = c.H;
        ci.pointed = c.B == 0;
        const TConeSolution today = solve_cone(ci);
        ASSERT_TRUE(today.ok()) << today.refusal;
        const auto sector =
            piece_outline(today.cone.small_radius, today.cone.large_radius, today.cone.flat_angle);
        ASSERT_TRUE(sector);

        TOffsetConeInput in;
        in.diameter_a = c.A;
        in.diameter_b = c.B;
        in.height = c.H;
        const TOffsetConeSolution s = develop_offset_cone(in);
        ASSERT_TRUE(s.ok()) << s.refusal;
        const TOffsetPattern& p = s.pattern;
        const double R = today.cone.large_radius, r = today.cone.small_radius;
        const double tol = 1e-9 * R;
        EXPECT_FALSE(p.cylinder);
        EXPECT_NEAR(p.flat_angle, today.cone.flat_angle, 1e-9);
        EXPECT_NEAR(p.apex_distance, std::sqrt(R * R - c.A * c.A / 4), tol);
        EXPECT_NEAR(p.angle_min, today.cone.cone_angle, 1e-9);
        EXPECT_NEAR(p.angle_max, today.cone.cone_angle, 1e-9);
        EXPECT_NEAR(p.length_min, today.cone.side_length, tol);
        EXPECT_NEAR(p.length_max, today.cone.side_length, tol);
        expect_point(p.seam_first.from, sector->right_edge.from, tol);
        expect_point(p.seam_first.to, sector->right_edge.to, tol);
        expect_point(p.seam_second.from, sector->left_edge.from, tol);
        expect_point(p.seam_second.to, sector->left_edge.to, tol);
        // A circle's arc is fitted by arcs of that same circle.
        for (const TBulgePath* rim : {&p.rim_a, &p.rim_b}) {
            const double radius = rim == &p.rim_a ? R : r;
            const auto& v = rim->vertices;
            for (std::size_t i = 0; i + 1 < v.size(); ++i) {
                const auto arc = bulge_arc(at(v[i]), at(v[i + 1]), v[i].bulge);
                ASSERT_TRUE(arc);
                EXPECT_NEAR(arc->radius, radius, tol);
                expect_point(arc->centre, {0, 0}, tol);
            }
        }
        ASSERT_EQ(p.generators.size(), 24u);
        for (std::size_t k = 0; k < p.generators.size(); ++k) {
            EXPECT_NEAR(p.generators[k].around, today.cone.flat_angle * k / 24, 1e-9);
            EXPECT_NEAR(p.generators[k].at_a, R, tol);
            EXPECT_NEAR(p.generators[k].at_b, r, tol);
            EXPECT_NEAR(p.generators[k].true_length, today.cone.side_length, tol);
        }
    }
}

// Equal diameters without offset or cut: today's rectangle, the circumference by the height,
// standing on the X axis about the origin.
TEST(OffsetCone, WithEqualDiametersItIsTodaysCylinder) {
    TConeInput ci;
    ci.diameter_a = ci.diameter_b = 250;
    ci.height_f = 400;
    const TConeSolution today = solve_cone(ci);
    ASSERT_TRUE(today.ok());
    TOffsetConeInput in;
    in.diameter_a = in.diameter_b = 250;
    in.height = 400;
    const TOffsetConeSolution s = develop_offset_cone(in);
    ASSERT_TRUE(s.ok()) << s.refusal;
    EXPECT_TRUE(s.pattern.cylinder);
    EXPECT_NEAR(s.pattern.width, today.cone.width_x, 1e-9);
    const double w = today.cone.width_x / 2;
    for (const TBulgeVertex& v : s.pattern.rim_a.vertices) {
        EXPECT_NEAR(v.y, 0, 1e-9);
        EXPECT_NEAR(v.bulge, 0, 1e-12);
    }
    for (const TBulgeVertex& v : s.pattern.rim_b.vertices)
        EXPECT_NEAR(v.y, 400, 1e-9);
    expect_point(s.pattern.seam_first.from, {-w, 0}, 1e-9);
    expect_point(s.pattern.seam_second.to, {w, 400}, 1e-9);
}

// The flat-side reducer: one generator stands square to both ends (as long as the height), the
// one opposite leans across half the difference of the diameters twice over. The seam goes on
// either.
TEST(OffsetCone, FlatSideReducerSeamOnTheShortOrTheLongSide) {
    TOffsetConeInput in;
    in.diameter_a = 300;
    in.diameter_b = 150;
    in.height = 250;
    in.flat_side = true;
    const double leaning = std::hypot(150.0, 250.0);
    for (auto [side, seam] :
         {std::pair{TSeamSide::shortest, 250.0}, {TSeamSide::longest, leaning}}) {
        in.seam = side;
        const TOffsetConeSolution s = develop_offset_cone(in);
        ASSERT_TRUE(s.ok()) << s.refusal;
        EXPECT_DOUBLE_EQ(s.pattern.offset, 75);
        EXPECT_NEAR(s.pattern.generators[0].true_length, seam, 1e-9);
        const TSegment& e = s.pattern.seam_first;
        EXPECT_NEAR(std::hypot(e.to.x - e.from.x, e.to.y - e.from.y), seam, 1e-9);
        EXPECT_NEAR(s.pattern.length_min, 250, 1e-9);
        EXPECT_NEAR(s.pattern.length_max, leaning, 1e-9);
        EXPECT_NEAR(s.pattern.angle_max, 90, 1e-9);
    }
}

struct TRefusalCase {
    double A, B, H, E, cut_a, cut_b;
    int generators;
    TOffsetEntry fault;
    const char* says;
};

TEST(OffsetCone, RefusalsNameTheEntry) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const TRefusalCase cases[] = {
        {0, 100, 100, 0, 0, 0, 24, TOffsetEntry::diameter_a, "Diameter A must be more than 0"},
        {nan, 100, 100, 0, 0, 0, 24, TOffsetEntry::diameter_a, "Diameter A is not a number"},
        {2e9, 100, 100, 0, 0, 0, 24, TOffsetEntry::diameter_a, "Diameter A is too large"},
        {400, -1, 100, 0, 0, 0, 24, TOffsetEntry::diameter_b, "Diameter B must be 0 or more"},
        {400, 500, 100, 0, 0, 0, 24, TOffsetEntry::diameter_b, "is larger than Diameter A"},
        {400, 200, 0, 0, 0, 0, 24, TOffsetEntry::height, "Height must be more than 0"},
        {400, 200, inf, 0, 0, 0, 24, TOffsetEntry::height, "Height is not a number"},
        {400, 200, 300, -5, 0, 0, 24, TOffsetEntry::offset, "Offset must be 0 or more"},
        {400, 200, 300, 2e9, 0, 0, 24, TOffsetEntry::offset, "Offset is too large"},
        {400, 200, 300, 0, 90, 0, 24, TOffsetEntry::cut_a, "between -90 and 90"},
        {400, 200, 300, 0, 0, nan, 24, TOffsetEntry::cut_b, "Cut B is not a number"},
        {400, 200, 300, 0, 0, 0, 1, TOffsetEntry::generators, "between 2 and 3600"},
        {400, 200, 300, 0, 0, 0, 3601, TOffsetEntry::generators, "between 2 and 3600"},
        // The right cone's wall leans at atan(300 / 100) = 71.5651 degrees: a cut as steep is
        // parallel to the wall on one side.
        {400, 200, 300, 0, 72, 0, 24, TOffsetEntry::cut_a,
         "Cut A of 72 degrees misses a generator: it must lie between -71.5651 degrees and "
         "71.5651 degrees"},
        {400, 200, 300, 0, 0, -71.6, 24, TOffsetEntry::cut_b, "Cut B of -71.6 degrees misses"},
        // The flat side stands square to the ends: a cut lowering it is parallel to it only at
        // -90; one raising it is parallel to the other side at atan(250 / 150) = 59.0362.
        {300, 150, 250, 75, 59.1, 0, 24, TOffsetEntry::cut_a,
         "between -90 degrees and 59.0362 degrees"},
        // A pipe cut at 45 degrees rises 100 from its centre to its edge: past a height of 80.
        {200, 200, 80, 0, 45, 0, 24, TOffsetEntry::cut_a, "Cut A of 45 degrees reaches end B"},
        {200, 200, 80, 0, 0, -45, 24, TOffsetEntry::cut_b, "Cut B of -45 degrees reaches end A"},
        {200, 200, 300, 0, 60, -60, 24, TOffsetEntry::cut_b, "Cut B meets Cut A inside"},
        {400, 0, 300, 0, 0, 10, 24, TOffsetEntry::cut_b, "a pointed cone has no end B to cut"},
        // Walls lying within half a degree of end A: atan(0.5 / 100) and atan(30 / 3600).
        {400, 200, 0.5, 0, 0, 0, 24, TOffsetEntry::height,
         "Height is too small: the wall would lie within 0.5 degrees of end A"},
        {400, 200, 30, 3500, 0, 0, 24, TOffsetEntry::height, "Height is too small for this offset"},
        {400, 399.9999999, 300, 0, 0, 0, 24, TOffsetEntry::diameter_b, "too close"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        TOffsetConeInput in;
        in.diameter_a = c.A;
        in.diameter_b = c.B;
        in.height = c.H;
        in.offset = c.E;
        in.cut_a = c.cut_a;
        in.cut_b = c.cut_b;
        in.generators = c.generators;
        const TOffsetConeSolution s = develop_offset_cone(in);
        EXPECT_EQ(s.fault, c.fault);
        EXPECT_NE(s.refusal.find(c.says), std::string::npos) << s.refusal;
        EXPECT_EQ(s.refusal.find(offset_entry_caption(c.fault)), 0u) << s.refusal;
    }
    // Just inside the limits the same parts are made.
    for (auto [A, B, H, E, cut_a, cut_b] : {std::tuple{400.0, 100.0, 300.0, 0.0, 63.0, 0.0},
                                            {400, 200, 300, 0, 0, -30},
                                            {300, 150, 250, 75, -85, 0},
                                            {300, 150, 250, 75, 58, 0},
                                            {200, 200, 80, 0, 36.8, 0},
                                            {200, 200, 300, 0, 36, -36}}) {
        TOffsetConeInput in;
        in.diameter_a = A;
        in.diameter_b = B;
        in.height = H;
        in.offset = E;
        in.cut_a = cut_a;
        in.cut_b = cut_b;
        const TOffsetConeSolution s = develop_offset_cone(in);
        EXPECT_TRUE(s.ok()) << s.refusal;
    }
}

struct TBulgeCase {
    TPoint2 from, to;
    double bulge;
    TPoint2 centre;
    double radius, length;
    TPoint2 probe;
    double distance;
};

// Arcs from their bulges, both ways round, half a turn and more, and nearly straight: the
// centre, radius, length and a point's distance as a compass would give them.
TEST(Biarc, BulgeArcsAsACompassDrawsThem) {
    const double pi = std::numbers::pi, s2 = std::numbers::sqrt2;
    const double quarter = std::tan(pi / 8); // a quarter turn
    const TBulgeCase cases[] = {
        // Half a circle of radius 1 about the origin, counter-clockwise: below the chord.
        {{-1, 0}, {1, 0}, 1, {0, 0}, 1, pi, {0, -3}, 2},
        // Clockwise the other half: a point below is nearest an end.
        {{-1, 0}, {1, 0}, -1, {0, 0}, 1, pi, {0, -3}, std::hypot(1, 3)},
        // A quarter of the circle of radius 2 about (0, 0) from (2, 0) to (0, 2).
        {{2, 0}, {0, 2}, quarter, {0, 0}, 2, pi, {3, 3}, 3 * s2 - 2},
        // Three quarters from (0, 2) round to (2, 0), through (-2, 0).
        {{0, 2}, {2, 0}, std::tan(3 * pi / 8), {0, 0}, 2, 3 * pi, {-3, 0}, 1},
        // Nearly straight: a bulge of 1e-17 over 628 is the chord itself.
        {{0, 0}, {628, 0}, 1e-17, {314, 1.57e19}, 1.57e19, 628, {314, 63}, 63},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bulge);
        const auto arc = bulge_arc(c.from, c.to, c.bulge);
        ASSERT_TRUE(arc);
        EXPECT_NEAR(arc->radius / c.radius, 1, 1e-12);
        EXPECT_NEAR(bulge_length(c.from, c.to, c.bulge), c.length, 1e-9);
        EXPECT_NEAR(bulge_distance(c.probe, c.from, c.to, c.bulge), c.distance, 1e-9);
        if (c.radius < 1e6) expect_point(arc->centre, c.centre, 1e-12);
    }
    EXPECT_FALSE(bulge_arc({0, 0}, {1, 0}, 0));
}

TEST(Biarc, ACircleIsOneBiarcOfItselfAndAReversedPathRetracesIt) {
    const double R = 500;
    const TCurve circle = [R](double t) {
        return TCurvePoint{{R * std::cos(t), R * std::sin(t)}, {-std::sin(t), std::cos(t)}};
    };
    const auto path = fit_biarcs(circle, 0.3, 5.5, rim_tolerance);
    ASSERT_TRUE(path);
    ASSERT_EQ(path->vertices.size(), 3u);
    EXPECT_NEAR(path_length(*path), R * 5.2, 1e-9);
    const TBulgePath back = reversed(*path);
    EXPECT_NEAR(path_length(back), R * 5.2, 1e-9);
    EXPECT_DOUBLE_EQ(back.vertices.front().x, path->vertices.back().x);
    EXPECT_DOUBLE_EQ(back.vertices[0].bulge, -path->vertices[1].bulge);
    EXPECT_DOUBLE_EQ(back.vertices.back().bulge, 0);

    // A curve that would take more arcs than the bound is refused, not followed by ever more.
    const TCurve wiggle = [](double t) {
        return TCurvePoint{{t, std::sin(1e5 * t)}, {1, 1e5 * std::cos(1e5 * t)}};
    };
    std::string why;
    EXPECT_FALSE(fit_biarcs(wiggle, 0, 1, rim_tolerance, &why));
    EXPECT_NE(why.find("more than 20000 arcs"), std::string::npos) << why;
}

} // namespace
