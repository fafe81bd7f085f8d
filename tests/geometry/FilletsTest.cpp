// Fillet arcs of a given radius.
#include "CadCalcFMXOps.h"
#include "GeometryTestSupport.h"

#include <cmath>

using namespace CadCalcFMXOps;

namespace {
const TDArc SentinelArc{pt(-77, -77, -77), -1, -2, -3};
} // namespace

TEST(Fillets, BetweenTwoLines) {
    struct Case {
        TDPoint Pick1, Pick2, Center;
    };
    // The x and y axes, radius 2: each pick chooses its line's side.
    const Case Cases[] = {
        {pt(1, 1), pt(1, 1), pt(2, 2)},
        {pt(1, -1), pt(-1, 1), pt(-2, -2)},
        {pt(1, 1), pt(-1, 1), pt(-2, 2)},
    };
    for (const Case& C : Cases) {
        TDArc A = SentinelArc;
        EXPECT_EQ(
            arc_tangent_2_lines(ln(0, 0, 10, 0), ln(0, 0, 0, 10), C.Pick1, 2, 15, 75, C.Pick2, A),
            0);
        EXPECT_NEAR_POINT(A.Center, C.Center, 1e-4);
        EXPECT_EQ(A.r, 2);
        EXPECT_EQ(A.sa, 15);
        EXPECT_EQ(A.ea, 75);
    }
    TDArc A = SentinelArc;
    EXPECT_EQ(arc_tangent_2_lines(ln(0, 0, 10, 0), ln(0, 5, 10, 5), pt(1, 1), 2, 0, 0, pt(1, 1), A),
              902);
    EXPECT_EQ(A.Center, SentinelArc.Center);
}

TEST(Fillets, LineAndPoint) {
    struct Case {
        TDPoint P, Pick;
        int Code;
        TDPoint Center;
    };
    const double Root3 = std::sqrt(3.0);
    // Touching the x axis from above with radius 2, through P; the pick picks the side of
    // the normal from P.
    const Case Cases[] = {
        {pt(5, 2), pt(8, 1), 0, pt(7, 2)},
        {pt(5, 2), pt(2, 1), 0, pt(3, 2)},
        {pt(5, 1), pt(8, 1), 0, pt(5 + Root3, 2)},
        {pt(5, 5), pt(8, 1), 904, SentinelArc.Center}, // farther than a diameter
    };
    for (const Case& C : Cases) {
        TDArc A = SentinelArc;
        EXPECT_EQ(arc_tangent_line_point(ln(0, 0, 10, 0), C.Pick, C.P, 2, 0, 180, A), C.Code);
        EXPECT_NEAR_POINT(A.Center, C.Center, 1e-4);
        if (C.Code == 0) {
            EXPECT_EQ(A.r, 2);
        }
    }
}

TEST(Fillets, ArcAndPoint) {
    struct Case {
        TDPoint P, Pick, Center;
    };
    const Case Cases[] = {
        // P on the circle: the pick says outside or inside (touching: 0.0001 off).
        {pt(5, 0), pt(8, 1), pt(7, 0.0001)},
        {pt(5, 0), pt(2, 1), pt(3, 0.0001)},
        // P off the circle: its own side decides.
        {pt(8, 0), pt(7, 3), pt(6.8125, std::sqrt(49 - 6.8125 * 6.8125))},
        {pt(8, 0), pt(7, -3), pt(6.8125, -std::sqrt(49 - 6.8125 * 6.8125))},
    };
    for (const Case& C : Cases) {
        TDArc A = SentinelArc;
        EXPECT_EQ(arc_tangent_arc_point(TDArc{pt(0, 0, 1), 5, 0, 0}, C.Pick, C.P, 2, 0, 90, A), 0);
        EXPECT_NEAR_POINT(A.Center, pt(C.Center.x, C.Center.y, 1), 1e-6);
        EXPECT_EQ(A.r, 2);
    }
}

TEST(Fillets, LineAndArc) {
    // Line y = 0, circle around (0, 2) of radius 1; fillet radius 1 above the line and
    // outside the circle: centre on y = 1 at distance 2 from (0, 2).
    TDArc A = SentinelArc;
    EXPECT_EQ(arc_tangent_line_arc(ln(-20, 0, 20, 0), circle(0, 2, 1), pt(2, 0.5), 1, 0, 90,
                                   pt(2, 0.5), A),
              0);
    EXPECT_NEAR_POINT(A.Center, pt(std::sqrt(3.0), 1, -77), 1e-4); // z not written
    EXPECT_EQ(A.r, 1);
    EXPECT_EQ(A.ea, 90);
}

TEST(Fillets, BetweenTwoArcsTakesTheFirstOutsideSolution) {
    for (const TDPoint Pick : {pt(5, 5), pt(5, -5)}) {
        TDArc A = SentinelArc;
        EXPECT_EQ(arc_tangent_2_arcs(circle(0, 0, 4), circle(10, 0, 4), Pick, 2, 0, 0, Pick, A), 0);
        EXPECT_NEAR_POINT(A.Center, pt(5, std::sqrt(11.0)), 1e-9);
        EXPECT_EQ(A.r, 2);
    }
}

TEST(Fillets, LineAndTwoPointsIsNotConstructed) {
    TDArc A = SentinelArc;
    EXPECT_EQ(arc_tangent_line_2_points(ln(0, 0, 1, 0), pt(0, 1), pt(1, 1), A, 0, 90), 0);
    EXPECT_EQ(A, SentinelArc);
}
