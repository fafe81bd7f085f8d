// Line constructions and arcs by centre, through points and touching three lines.
#include "CadCalcFMXOps.h"
#include "GeometryTestSupport.h"

#include <cmath>

using namespace CadCalcFMXOps;

namespace {
const TDPoint Sentinel = pt(-77, -77, -77);
const TDArc SentinelArc{Sentinel, -1, -2, -3};
} // namespace

TEST(LineConstructions, OffsetAndParallel) {
    TDLine L2;
    offset_line(ln(0, 0, 10, 0), pt(5, 5), L2, 2);
    // The foot lies 5e-6 off (the normal is taken with slope 1e6), so the shift leans by
    // atan(1e-6): x moves by -2e-6.
    EXPECT_NEAR_POINT(L2.Point1, pt(-2e-6, 2), 1e-9);
    EXPECT_NEAR_POINT(L2.Point2, pt(10 - 2e-6, 2), 1e-9);
    offset_line(ln(0, 0, 10, 0), pt(5, -5), L2, 2);
    EXPECT_NEAR_POINT(L2.Point2, pt(10, -2), 1e-5);
    // A pick on the line shifts towards +x.
    offset_line(ln(0, 0, 0, 10), pt(0, 5), L2, 2);
    EXPECT_NEAR_POINT(L2.Point1, pt(2, 0), 1e-5);
    // Distance 0 is a zero radius: both points (0, 0, 0), not the line itself.
    offset_line(TDLine{pt(1, 1, 4), pt(10, 1, 4)}, pt(5, 5), L2, 0);
    EXPECT_EQ(L2, (TDLine{pt(0, 0, 0), pt(0, 0, 0)}));

    line_parallel_point(pt(3, 4), ln(0, 0, 10, 0), L2);
    EXPECT_NEAR_POINT(L2.Point1, pt(0, 4), 1e-5);
    EXPECT_NEAR_POINT(L2.Point2, pt(10, 4), 1e-5);
    line_parallel_point(pt(3, 0), TDLine{pt(0, 0, 1), pt(10, 0, 1)}, L2); // on the line
    EXPECT_EQ(L2, (TDLine{pt(0, 0, 0), pt(0, 0, 0)}));
}

TEST(LineConstructions, FromPointsAndAngles) {
    TDLine L{pt(0, 0, 9), pt(0, 0, 9)};
    line_point_angle(pt(1, 2, 5), L, 90, 3);
    EXPECT_NEAR_POINT(L.Point1, pt(1, 2, 9), 1e-12); // z values are not written
    EXPECT_NEAR_POINT(L.Point2, pt(1, 5, 9), 1e-8);
    line_point_angle(pt(1, 2), L, 90, 0);
    EXPECT_NEAR_POINT(L.Point2, pt(0, 0, 9), 0); // zero length is a zero radius

    line_perpendicular_point(pt(3, 4, 2), ln(0, 0, 10, 0), L);
    EXPECT_EQ(L.Point1, pt(3, 4, 2));
    EXPECT_NEAR_POINT(L.Point2, pt(3, 0, 0), 1e-5);

    L = TDLine{};
    line_tangent_angle(circle(0, 0, 5), L, 0, 10);
    EXPECT_NEAR_POINT(L.Point1, pt(0, 5), 1e-8);
    EXPECT_NEAR_POINT(L.Point2, pt(10, 5), 1e-8);
}

TEST(LineConstructions, TangentFromAPoint) {
    TDLine L;
    EXPECT_EQ(line_tangent_point(pt(5, 5), pt(10, 0), circle(0, 0, 6), L), 0);
    EXPECT_EQ(L.Point1, pt(10, 0));
    EXPECT_NEAR_POINT(L.Point2, pt(3.6, 4.8), 1e-9);
    EXPECT_EQ(line_tangent_point(pt(5, -5), pt(10, 0), circle(0, 0, 6), L), 0);
    EXPECT_NEAR_POINT(L.Point2, pt(3.6, -4.8), 1e-9);

    const TDLine Before{Sentinel, Sentinel};
    L = Before;
    EXPECT_EQ(line_tangent_point(pt(5, 5), pt(1, 0), circle(0, 0, 6), L), 908);
    EXPECT_EQ(L, Before);
}

TEST(LineConstructions, CommonTangentsOfTwoCircles) {
    TDLine L;
    // Picks on the same side: the outer tangent, starting on the bigger circle.
    line_tangent_2_arcs2(circle(0, 0, 2), circle(10, 0, 1), pt(0, 3), pt(10, 2), L);
    const double s = std::sqrt(0.99);
    EXPECT_NEAR_POINT(L.Point1, pt(0.2, 2 * s), 1e-5);
    EXPECT_NEAR_POINT(L.Point2, pt(10.1, s), 1e-5);
    // The bigger circle given second still starts the line.
    line_tangent_2_arcs2(circle(10, 0, 1), circle(0, 0, 2), pt(10, 2), pt(0, 3), L);
    EXPECT_NEAR_POINT(L.Point1, pt(0.2, 2 * s), 1e-5);

    // Opposite sides: the inner tangent, the side of Pick1 chosen.
    line_tangent_2_arcs2(circle(0, 0, 2), circle(10, 0, 1), pt(0, 3), pt(10, -2), L);
    const double c = std::sqrt(0.91);
    EXPECT_NEAR_POINT(L.Point1, pt(0.6, 2 * c), 1e-5);
    EXPECT_NEAR_POINT(L.Point2, pt(9.7, -c), 1e-5);
}

TEST(ArcConstructions, ByCentre) {
    struct Case {
        const char* Name;
        int Code;
        TDArc Result;
        TDArc Expected;
    };
    TDArc A1{pt(0, 0, 9), 0, 0, 0}, A2 = A1, A3 = A1, A4 = A1, A5 = A1, A6 = A1;
    const Case Cases[] = {
        // Only x and y of the centre are written; the angles are the caller's.
        {"center_radius", arc_center_radius(pt(1, 2, 3), A1, 4, 10, 20), A1,
         TDArc{pt(1, 2, 9), 4, 10, 20}},
        {"center_tangent_line", arc_center_tangent_line(pt(3, 4), ln(0, 0, 10, 0), A2, 0, 90), A2,
         TDArc{pt(3, 4), 4, 0, 90}},
        // The foot has z 0, so a z of the centre adds to the radius.
        {"center_tangent_line z", arc_center_tangent_line(pt(3, 4, 3), ln(0, 0, 10, 0), A3, 0, 0),
         A3, TDArc{pt(3, 4, 3), 5, 0, 0}},
        {"center_tangent_line on it", arc_center_tangent_line(pt(3, 0), ln(0, 0, 10, 0), A4, 0, 0),
         A4, TDArc{pt(3, 0), 0, 0, 0}},
        {"center_point", arc_center_point(pt(1, 1), pt(4, 5), A5, 5, 6), A5,
         TDArc{pt(1, 1), 5, 5, 6}},
        // Centre half way (all three coordinates), radius the whole distance.
        {"between_2_points", arc_between_2_points(pt(0, 0, 2), pt(10, 0, 4), A6, 0, 360), A6,
         TDArc{pt(5, 0, 3), 10, 0, 360}},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(C.Code, 0) << C.Name;
        EXPECT_NEAR_POINT(C.Result.Center, C.Expected.Center, 1e-6) << C.Name;
        EXPECT_NEAR(C.Result.r, C.Expected.r, 1e-6) << C.Name;
        EXPECT_EQ(C.Result.sa, C.Expected.sa) << C.Name;
        EXPECT_EQ(C.Result.ea, C.Expected.ea) << C.Name;
    }
}

TEST(ArcConstructions, CentreTouchingAnArc) {
    struct Case {
        TDPoint Pick, P;
        double Radius;
    };
    const Case Cases[] = {
        {pt(20, 0), pt(10, 0), 8},  // pick no farther than the given centre: outside it
        {pt(-5, 0), pt(10, 0), 12}, // pick farther: around it
        {pt(1, 1), pt(1, 0), -1},   // centre inside the given circle: negative
    };
    for (const Case& C : Cases) {
        TDArc A;
        EXPECT_EQ(arc_center_tangent_arc(C.Pick, C.P, circle(0, 0, 2), 0, 90, A), 0);
        EXPECT_EQ(A.Center, C.P);
        EXPECT_DOUBLE_EQ(A.r, C.Radius);
    }
}

TEST(ArcConstructions, ThroughTwoPoints) {
    TDArc A1 = SentinelArc, A2 = SentinelArc;
    EXPECT_EQ(arc_through_2_points(pt(0, 0, 3), pt(10, 0), A1, 13, 1, 2, A2), 0);
    EXPECT_NEAR_POINT(A1.Center, pt(5, 12, 3), 1e-9);
    EXPECT_NEAR_POINT(A2.Center, pt(5, -12, 3), 1e-9);
    EXPECT_EQ(A1.r, 13);
    EXPECT_EQ(A2.sa, 1);
    // Just fitting: both centres near the middle, 0.0002 apart.
    EXPECT_EQ(arc_through_2_points(pt(0, 0), pt(10, 0), A1, 5, 0, 0, A2), 0);
    EXPECT_NEAR_POINT(A1.Center, pt(5, 0), 0.00011);
    EXPECT_NEAR_POINT(A2.Center, pt(5, 0), 0.00011);

    A1 = SentinelArc;
    A2 = SentinelArc;
    EXPECT_EQ(arc_through_2_points(pt(0, 0), pt(10, 0), A1, 4, 0, 0, A2), -1);
    EXPECT_EQ(A1, SentinelArc);
    EXPECT_EQ(A2, SentinelArc);
}

TEST(ArcConstructions, ThroughThreePoints) {
    struct Case {
        TDPoint P1, P2, P3;
        int Code;
        TDArc Expected;
    };
    const Case Cases[] = {
        {pt(0, 0, 4), pt(10, 0), pt(5, 5), 0, TDArc{pt(5, 0, 0), 5, 30, 60}},
        {pt(0, 0), pt(5, 0), pt(10, 0), 908, SentinelArc}, // P2 and P3 the same way from P1
        {pt(5, 0), pt(0, 0), pt(10, 0), 908, SentinelArc}, // P1 between the others
        {pt(0, 0), pt(0, 0), pt(4, 0), 0, TDArc{pt(2, 0), 2, 30, 60}},
        {pt(0, 0, 5), pt(4, 0), pt(4, 0), 0, TDArc{pt(2, 0), 2, 30, 60}},
    };
    for (const Case& C : Cases) {
        TDArc A = SentinelArc;
        EXPECT_EQ(arc_3_points(C.P1, C.P2, C.P3, A, 30, 60), C.Code);
        EXPECT_NEAR_POINT(A.Center, C.Expected.Center, 1e-9);
        EXPECT_NEAR(A.r, C.Expected.r, 1e-9);
        EXPECT_EQ(A.sa, C.Expected.sa);
    }
}

TEST(ArcConstructions, TouchingThreeLines) {
    // x = 0 upwards, y = 0 rightwards, x + y = 10 towards the upper left: the incircle.
    TDArc A = SentinelArc;
    EXPECT_EQ(
        arc_tan_3_lines(ln(0, 0, 0, 10), ln(0, 0, 10, 0), ln(10, 0, 0, 10), pt(1, 1), 0, 360, A),
        0);
    const double r = 10 - 5 * std::sqrt(2.0);
    EXPECT_NEAR_POINT(A.Center, pt(r, r), 1e-4);
    EXPECT_NEAR(A.r, r, 1e-4);
    EXPECT_EQ(A.ea, 360);

    // Two parallel lines drawn the same way: the circle between them on the third.
    A = SentinelArc;
    EXPECT_EQ(
        arc_tan_3_lines(ln(0, 0, 10, 0), ln(0, 10, 10, 10), ln(0, -5, 0, 15), pt(3, 5), 0, 0, A),
        0);
    EXPECT_NEAR_POINT(A.Center, pt(5, 5), 1e-4);
    EXPECT_NEAR(A.r, 5, 1e-9);

    // Drawn in opposite directions they are not parallel: the answer is not that circle.
    TDArc B = SentinelArc;
    arc_tan_3_lines(ln(0, 0, 10, 0), ln(10, 10, 0, 10), ln(0, -5, 0, 15), pt(3, 5), 0, 0, B);
    EXPECT_FALSE(std::fabs(B.Center.x - 5) < 0.01 && std::fabs(B.Center.y - 5) < 0.01 &&
                 std::fabs(B.r - 5) < 0.01);

    // Three parallel lines: -1 and the arc as it was.
    A = SentinelArc;
    EXPECT_EQ(
        arc_tan_3_lines(ln(0, 0, 10, 0), ln(0, 10, 10, 10), ln(0, 20, 10, 20), pt(3, 5), 0, 0, A),
        -1);
    EXPECT_EQ(A, SentinelArc);
}
