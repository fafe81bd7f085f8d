// Intersections and the result-code messages. Both modules are in view here, so the
// routines they share by name are called qualified.
#include "CadCalcFMXOps.h"
#include "CadDrawFMXOps.h"
#include "GeometryTestSupport.h"

using namespace CadCalcFMXOps;

namespace {
const TDPoint Sentinel = pt(-77, -77, -77);
}

TEST(LineIntersection, SlopeFormQuirks) {
    TDPoint P = Sentinel;
    // The vertical line is taken with slope -2/1e-6, so the crossing is off by 5e-7.
    EXPECT_EQ(CadCalcFMXOps::point_inter_2_lines(ln(0, 0, 10, 0), ln(5, -1, 5, 1), P), 0);
    EXPECT_NEAR_POINT(P, pt(4.9999995, 0, 0), 1e-12);
    EXPECT_EQ(
        CadCalcFMXOps::point_inter_2_lines(ln(0, 0, 10, 10), TDLine{pt(0, 10, 4), pt(10, 0, 4)}, P),
        0);
    EXPECT_NEAR_POINT(P, pt(5, 5, 0), 1e-12); // z is always 0

    P = Sentinel;
    EXPECT_EQ(CadCalcFMXOps::point_inter_2_lines(ln(0, 0, 10, 0), ln(0, 1, 10, 1), P), 902);
    EXPECT_EQ(P, Sentinel);
    // Nearly parallel lines meet far away instead of failing.
    EXPECT_EQ(CadCalcFMXOps::point_inter_2_lines(ln(0, 0, 10, 0), ln(0, 1, 10, 1.0000000001), P),
              0);
    EXPECT_GT(std::fabs(P.x), 1e5);
    // The drawing component's copy is the same routine.
    P = Sentinel;
    EXPECT_EQ(::point_inter_2_lines(ln(0, 0, 10, 0), ln(5, -1, 5, 1), P), 0);
    EXPECT_NEAR_POINT(P, pt(4.9999995, 0, 0), 1e-12);
}

TEST(LineIntersection, LineThroughTwoPoints) {
    TDLine L;
    EXPECT_EQ(CadCalcFMXOps::line_2_points(pt(1, 2, 3), pt(4, 5, 6), L), 0);
    EXPECT_EQ(L, (TDLine{pt(1, 2, 3), pt(4, 5, 6)}));
    // Written even when undefined.
    EXPECT_EQ(CadCalcFMXOps::line_2_points(pt(1, 2, 3), pt(1, 2, 9), L), 903);
    EXPECT_EQ(L, (TDLine{pt(1, 2, 3), pt(1, 2, 9)}));
}

TEST(CircleIntersection, SolutionOrderAndCodes) {
    struct Case {
        TDArc A1, A2;
        int Code;
        TDPoint First, Second;
    };
    const Case Cases[] = {
        // Larger y first.
        {TDArc{pt(0, 0, 2), 5, 0, 0}, circle(8, 0, 5), 0, pt(4, 3, 2), pt(4, -3, 2)},
        // Centres on one vertical: larger x first.
        {circle(0, 0, 5), circle(0, 8, 5), 0, pt(3, 4), pt(-3, 4)},
        // Touching: a double root 0.0002 apart in the general case ...
        {circle(0, 0, 5), circle(10, 0, 5), 0, pt(5, 0.0001), pt(5, -0.0001)},
        // ... one point twice in the horizontal case.
        {circle(0, 0, 5), circle(0, 10, 5), 0, pt(0, 5), pt(0, 5)},
        {circle(0, 0, 5), circle(20, 0, 5), 905, Sentinel, Sentinel}, // apart
        {circle(0, 0, 10), circle(1, 0, 2), 905, Sentinel, Sentinel}, // nested
        {circle(3, 3, 10), circle(3, 3, 2), 906, Sentinel, Sentinel}, // concentric
    };
    for (const Case& C : Cases) {
        double X1 = -77, X2 = -77, Y1 = -77, Y2 = -77;
        EXPECT_EQ(CALC_2(C.A1, C.A2, X1, X2, Y1, Y2), C.Code);
        TDPoint P1 = Sentinel, P2 = Sentinel;
        // The failure does not reach the caller; the points keep what they held.
        EXPECT_EQ(point_inter_2_arcs(C.A1, C.A2, P1, P2), 0);
        EXPECT_NEAR_POINT(P1, C.First, 1e-9);
        EXPECT_NEAR_POINT(P2, C.Second, 1e-9);
    }
}

TEST(CircleIntersection, LineAgainstCircle) {
    double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    EXPECT_EQ(CALC_1(0, 1, -10, circle(0, 0, 5), X1, X2, Y1, Y2), 904); // y = 10 misses
    EXPECT_EQ(CALC_1(1, 0, -10, circle(0, 0, 5), X1, X2, Y1, Y2), 905); // x = 10 misses
    EXPECT_EQ(CALC_1(1, 0, -3, circle(0, 0, 5), X1, X2, Y1, Y2), 0);    // x = 3
    EXPECT_NEAR_POINT(pt(X1, Y1), pt(3, 4), 1e-12);
    EXPECT_NEAR_POINT(pt(X2, Y2), pt(3, -4), 1e-12);
}

TEST(CircleIntersection, PickChoosesTheNearerPoint) {
    TDPoint P = Sentinel;
    get_intersection_arc_arc(circle(0, 0, 5), circle(8, 0, 5), pt(4, -2), P);
    EXPECT_NEAR_POINT(P, pt(4, -3), 1e-9);
    get_intersection_arc_arc(circle(0, 0, 5), circle(8, 0, 5), pt(4, 0), P); // tie: second
    EXPECT_NEAR_POINT(P, pt(4, -3), 1e-9);

    struct Case {
        TDLine L;
        TDPoint Pick, Expected;
    };
    const Case Cases[] = {
        {ln(3, -10, 3, 10), pt(3, 5), pt(3, 4)},
        {ln(3, -10, 3, 10), pt(3, -5), pt(3, -4)},
        {ln(-10, 3, 10, 3), pt(-5, 3), pt(-4, 3)},
        {ln(-10, 5, 10, 5), pt(1, 6), pt(0, 5)}, // touching line
    };
    for (const Case& C : Cases) {
        P = Sentinel;
        EXPECT_EQ(get_intersection_line_arc(C.L, circle(0, 0, 5), C.Pick, P), 0);
        EXPECT_NEAR_POINT(P, C.Expected, 1e-5);
    }
}

TEST(ErrorReporting, TextsByCode) {
    struct Case {
        int Code;
        const char* Text;
    };
    const Case Cases[] = {
        {902, "PARALLEL LINES"},
        {903, "UNDEFINED LINE"},
        {907, "CAN'T ALLOCATE MEMORY"},
        {908, "3 POINTS ON SAME LINE"},
        {2, "FILE NOT FOUND"},
        {6, "Library Requires Seperate Data Segments"},
        {32, "Sharing Violation"},
        {104, "FILE NOT OPEN FOR INPUT"},
        {162, "HARDWARE FAILURE"},
        {0, ""},
        {103, ""},
        {42, "I/O Error 42"},
        {-1, "I/O Error -1"},
        {909, "I/O Error 909"},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(check_error_text(C.Code), C.Text) << C.Code;
        EXPECT_EQ(CHECK_ERROR2(C.Code), 0);
    }
    EXPECT_EQ(error_box2("Points Too Far Apart to Fit Arc"), "Points Too Far Apart to Fit Arc");
    std::string S;
    str_int2(-17, S);
    EXPECT_EQ(S, "-17");
}
