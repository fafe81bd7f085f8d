// Measuring primitives of both geometry modules, and where the two differ.
#include "CadCalcFMXOps.h"
#include "CadDrawFMXOps.h"
#include "GeometryTestSupport.h"

#include <cmath>
#include <limits>

namespace calc = CadCalcFMXOps;

namespace {

// Builds an element from six coordinates, set 1-based through SetCoord. The cases below read type
// 1 as x, y, z; type 2 as two ends; and type 3 as centre, radius, start angle and end angle.
TElement element(int Etype, double c1, double c2, double c3, double c4, double c5, double c6) {
    TElement E;
    E.SetEtype(Etype);
    const double c[6] = {c1, c2, c3, c4, c5, c6};
    for (int i = 1; i <= 6; ++i)
        E.SetCoord(i, c[i - 1]);
    return E;
}

} // namespace

// The rule is applied per axis: when |dx| or |dy| exceeds 100000 the distance is 0, while exactly
// 100000 is still measured. The 3D distance below has no such limit. distance_2_points ignores z,
// so heights of 50 and -50 still give 5, while get_length_of_line includes z: (1, 2, 2) gives 3.
TEST(Distance, PlaneDistanceWithTheFarApartRule) {
    struct Case {
        double X1, Y1, X2, Y2, Expected;
    };
    const Case Cases[] = {
        {0, 0, 3, 4, 5},       {0, 0, 100000, 0, 100000}, // exactly at the limit still counts
        {0, 0, 100001, 0, 0},                             // beyond it along x: reported as 0
        {0, 0, 3, -100001, 0},                            // ... or along y
        {2, 2, 2, 2, 0},
    };
    for (const Case& C : Cases) {
        EXPECT_DOUBLE_EQ(calc::distance(C.X1, C.Y1, C.X2, C.Y2), C.Expected)
            << C.X1 << "," << C.Y1 << " " << C.X2 << "," << C.Y2;
        EXPECT_DOUBLE_EQ(::distance(C.X1, C.Y1, C.X2, C.Y2), C.Expected);
    }
    EXPECT_DOUBLE_EQ(calc::distance_3d(pt(0, 0, 0), pt(200000, 0, 0)), 200000);
    EXPECT_DOUBLE_EQ(calc::get_length_of_line(TDLine{pt(0, 0, 0), pt(1, 2, 2)}), 3);
    EXPECT_DOUBLE_EQ(calc::distance_2_points(pt(0, 0, 50), pt(3, 4, -50)), 5);
}

// Degrees come from a factor of 57.29577951 rather than 180/pi, so 45 comes out as 44.9999999976.
// A direction along an axis is shifted slightly before the arctangent, so 0, 90 and 180 are each
// missed by a few 1e-7 degrees.
TEST(Angles, DirectionsCarryTheTenDigitFactorAndTheAxisNudge) {
    struct Case {
        double X2, Y2, Expected;
    };
    // From the origin. Axis directions are nudged by 1e-7 and never come out whole.
    const Case Cases[] = {
        {1, 1, 44.9999999976},    {-1, 1, 135.0000000024},
        {-1, -1, 224.9999999976}, {1, -1, 315.0000000024},
        {10, 0, 359.9999994270},  {0, 10, 90.0000005778},
        {-10, 0, 180.0000005730}, {0, 0, 0.0},
    };
    for (const Case& C : Cases)
        EXPECT_NEAR(calc::get_angle_degrees(0, 0, C.X2, C.Y2), C.Expected, 1e-9)
            << "towards " << C.X2 << "," << C.Y2;
    // Straight down lands just below 270, never on it.
    EXPECT_LT(calc::get_angle_degrees(0, 0, 0, -10), 270.0);
    EXPECT_GT(calc::get_angle_degrees(0, 0, 0, -10), 269.99999);
    // Radians are the same degree value divided back by the short factor.
    EXPECT_NEAR(calc::get_angle_radians(0, 0, -1, 1), 135.0000000024 / 57.29577951, 1e-12);
    EXPECT_NEAR(calc::get_angle_line(ln(0, 0, -1, 1)), 135.0000000024, 1e-9);
    EXPECT_NEAR(calc::get_angle_2_points(pt(1, 1), pt(2, 2)), 44.9999999976, 1e-9);
}

TEST(Angles, DrawingCopyUsesItsLongerFactor) {
    // 45 degrees within 2e-11 with 57.2957795131, 2.4e-9 short of it with 57.29577951.
    EXPECT_NEAR(::get_angle_degrees(0, 0, 1, 1), 45.0, 2e-11);
    EXPECT_GT(45.0 - calc::get_angle_degrees(0, 0, 1, 1), 2e-9);
    // A shift of 1e-7 across a run of 10 is a slope of 1e-8, which costs atan(1e-8) degrees below
    // 360.
    EXPECT_NEAR(::get_angle_degrees(0, 0, 10, 0), 360.0 - std::atan(1e-8) * 57.2957795131, 1e-10);
}

// Results lie in [0, 360) in both modules: -30 gives 330, and 360 and 720 both give 0.
TEST(Angles, FixAngleNormalises) {
    struct Case {
        double In, Expected;
    };
    const Case Cases[] = {{-30, 330}, {720, 0}, {360, 0}, {359.5, 359.5}, {-720, 0}, {0, 0}};
    for (const Case& C : Cases) {
        EXPECT_DOUBLE_EQ(calc::fix_angle(C.In), C.Expected) << C.In;
        EXPECT_DOUBLE_EQ(::fix_angle(C.In), C.Expected) << C.In;
    }
}

TEST(Angles, FixAngleReturnsForHugeAndInfiniteAngles) {
    // Subtracting one turn at a time would never end here.
    const double Huge = calc::fix_angle(1e300);
    EXPECT_GE(Huge, 0.0);
    EXPECT_LT(Huge, 360.0);
    // -3600000090 is ten million turns minus 90 degrees, so it lands on 270.
    EXPECT_NEAR(calc::fix_angle(-3600000090.0), 270.0, 1e-6);
    // Infinity and NaN come back as NaN rather than as an angle.
    EXPECT_TRUE(std::isnan(calc::fix_angle(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(calc::fix_angle(std::numeric_limits<double>::quiet_NaN())));
}

// Dir 3 measures from sa forward to ea (350 to 10 is 20), and Dir 2 measures the other way (340).
// Equal angles give a full 360 either way. A span of 720 is kept as 720, and any other Dir gives
// 0.
TEST(Arcs, SweepAndLength) {
    struct Case {
        int Dir;
        double sa, ea, Expected;
    };
    const Case Cases[] = {
        {3, 350, 10, 20}, {2, 350, 10, 340}, {3, 10, 10, 360}, {2, 10, 10, 360}, {3, 0, 720, 720},
        {2, 0, 90, 270},  {3, 90, 0, 270},   {2, 90, 0, 90},   {5, 0, 90, 0}, // unknown direction
    };
    for (const Case& C : Cases) {
        EXPECT_DOUBLE_EQ(calc::get_arc_angle(C.Dir, C.sa, C.ea), C.Expected)
            << C.Dir << " " << C.sa << " " << C.ea;
        EXPECT_DOUBLE_EQ(::get_arc_angle(C.Dir, C.sa, C.ea), C.Expected);
    }
    EXPECT_NEAR(calc::get_arc_length(3, 10, 0, 90), 15.707963267948966, 1e-12);
    // A radius of -10 gives the same positive length as 10: a quarter of a circle of radius 10 is
    // 5π.
    EXPECT_NEAR(calc::get_arc_length(3, -10, 0, 90), 15.707963267948966, 1e-12);
    // Dir 7 yields a sweep of 0, so the length is 0.
    EXPECT_DOUBLE_EQ(calc::get_arc_length(7, 10, 0, 90), 0.0);
}

TEST(Arcs, ZeroRadiusDiffersBetweenTheModules) {
    const TDArc Dot{pt(4, 5, 6), 0.0, 0.0, 90.0};
    TDPoint P = pt(9, 9, 9);
    // With radius 0 this module writes the origin. The drawing copy writes the centre instead.
    calc::point_arc_angle(Dot, P, 30);
    EXPECT_EQ(P, pt(0, 0, 0)); // not the centre
    ::point_arc_angle(Dot, P, 30);
    EXPECT_EQ(P, pt(4, 5, 6));

    double X1 = 1, Y1 = 2, X2 = 3, Y2 = 4;
    // Here the calc copy returns 0 and leaves all four outputs as they were. The drawing copy
    // returns 1 and writes the centre's x and y as both ends.
    EXPECT_EQ(calc::get_arc_end_points_arc(Dot, X1, Y1, X2, Y2), 0);
    EXPECT_EQ((std::array{X1, Y1, X2, Y2}), (std::array{1.0, 2.0, 3.0, 4.0}));
    EXPECT_EQ(::get_arc_end_points_arc(Dot, X1, Y1, X2, Y2), 1);
    EXPECT_EQ((std::array{X1, Y1, X2, Y2}), (std::array{4.0, 5.0, 4.0, 5.0}));

    double X = 0, Y = 0, Z = 0;
    const TElement DotElement = element(3, 4, 5, 6, 0, 0, 90);
    // The calc copy keeps the centre's z but sets x and y to 0.
    calc::mid_arc(DotElement, X, Y, Z);
    EXPECT_NEAR_POINT(pt(X, Y, Z), pt(0, 0, 6), 0);
    ::mid_arc(DotElement, X, Y, Z);
    EXPECT_NEAR_POINT(pt(X, Y, Z), pt(4, 5, 6), 0);
}

TEST(Arcs, PointsOnTheCircle) {
    TDPoint P;
    calc::point_arc_angle(TDArc{pt(1, 2, 3), 10, 0, 0}, P, 90);
    EXPECT_NEAR_POINT(P, pt(1, 12, 3), 1e-8);

    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    // Returns 1, with the ends at the start angle (0 degrees, giving (10, 0)) and the end angle
    // (90 degrees, giving (0, 10)).
    EXPECT_EQ(calc::get_arc_end_points(element(3, 0, 0, 0, 10, 0, 90), X1, Y1, X2, Y2), 1);
    EXPECT_NEAR_POINT(pt(X1, Y1), pt(10, 0), 1e-8);
    EXPECT_NEAR_POINT(pt(X2, Y2), pt(0, 10), 1e-8);

    double X = 0, Y = 0, Z = 0;
    calc::mid_arc(element(3, 0, 0, 3, 10, 0, 90), X, Y, Z);
    EXPECT_NEAR_POINT(pt(X, Y, Z), pt(7.0710678118, 7.0710678118, 3), 1e-8);
    // The sweep from 350 to 10 passes through 0, so its middle is at 0 degrees, not at 180.
    calc::mid_arc(element(3, 0, 0, 0, 10, 350, 10), X, Y, Z); // through 0
    EXPECT_NEAR_POINT(pt(X, Y, Z), pt(10, 0, 0), 1e-8);

    TDPoint C = pt(7, 7, 7);
    // Only x and y are copied from the centre.
    calc::point_center_arc(TDArc{pt(1, 2, 3), 5, 0, 0}, C);
    EXPECT_EQ(C, pt(1, 2, 7)); // z stays
}

// Unlike get_angle_degrees, lines along the axes give exactly 0, 90, 180 and 270. Diagonals still
// carry the short factor, and a zero-length line gives 0.
TEST(Lines, AngleOfLineHasExactAxes) {
    struct Case {
        double X2, Y2, Expected;
    };
    const Case Cases[] = {
        {-1, 1, 135.0000000024}, {3, 0, 0}, {0, -2, 270}, {0, 5, 90}, {-4, 0, 180},
        {1, -1, 315.0000000024}, {0, 0, 0},
    };
    for (const Case& C : Cases)
        EXPECT_NEAR(calc::angle_of_line(element(2, 0, 0, 0, C.X2, C.Y2, 0)), C.Expected, 1e-9)
            << C.X2 << "," << C.Y2;
    EXPECT_EQ(calc::angle_of_line(element(2, 0, 0, 0, 0, -2, 0)), 270.0);
    EXPECT_EQ(calc::angle_of_line(element(2, 0, 0, 0, 3, 0, 0)), 0.0);
}

TEST(Lines, MidPoints) {
    // Arguments are x, y, z of the first point, then of the second.
    EXPECT_EQ(calc::midPoint(0, 0, 0, 10, -4, 6), pt(5, -2, 3));
    TDPoint M;
    calc::midPoint_2_points(pt(1, 1, 1), pt(3, 3, 3), M);
    EXPECT_EQ(M, pt(2, 2, 2));
    ::midpoint_2_points(pt(1, 1, 1), pt(3, 3, 3), M);
    EXPECT_EQ(M, pt(2, 2, 2));
}

TEST(Closest, FootOnTheInfiniteLineHasZeroZ) {
    const TDLine L{pt(0, 0, 7), pt(10, 0, 7)};
    TDPoint P = pt(9, 9, 9);
    // The foot is on the infinite line, so a pick past the end at x = 10 still gives x = 15. The
    // result's z is 0, not the line's 7 or the pick's 3.
    EXPECT_EQ(calc::get_closest_point_line(L, pt(15, 5, 3), P), 0);
    EXPECT_NEAR_POINT(P, pt(15, 0, 0), 1e-5); // beyond the end
    ::get_closest_point_line(L, pt(5, 3), P);
    EXPECT_NEAR_POINT(P, pt(5, 0, 0), 1e-5);
    calc::get_closest_point_line(ln(0, 0, 10, 10), pt(0, 10), P);
    EXPECT_NEAR_POINT(P, pt(5, 5, 0), 1e-5);
}

TEST(Closest, PointsOfElements) {
    struct Case {
        TElement E;
        TDPoint Pick, Closest, ClosestEnd;
    };
    const TDPoint Untouched = pt(-7, -7, -7);
    // Untouched marks an element type that writes nothing.
    const Case Cases[] = {
        {element(1, 1, 2, 3, 0, 0, 0), pt(5, 5), pt(1, 2, 3), pt(1, 2, 3)},
        // A line picked at its exact middle gives its second end.
        {element(2, 0, 0, 0, 10, 0, 0), pt(5, 0), pt(5, 0), pt(10, 0)},
        {element(2, 0, 0, 0, 10, 0, 0), pt(2, 4), pt(2, 0), pt(0, 0)},
        // The whole circle counts, whatever the sweep.
        {element(3, 0, 0, 2, 10, 0, 90), pt(-20, 0), pt(-10, 0, 2), pt(0, 10, 2)},
        {element(3, 0, 0, 2, 10, 0, 90), pt(9, 2), pt(9.7618706, 2.1693046, 2), pt(10, 0, 2)},
        {element(5, 1, 1, 0, 0, 0, 0), pt(0, 0), Untouched, Untouched},
    };
    // Both calls return 1 for every case, including the unknown type 5, which leaves P as it was.
    for (const Case& C : Cases) {
        TDPoint P = Untouched;
        EXPECT_EQ(calc::get_closest_point(C.E, C.Pick, P), 1);
        EXPECT_NEAR_POINT(P, C.Closest, 1e-5) << "type " << C.E.Etype();
        P = Untouched;
        EXPECT_EQ(calc::get_closest_endpoint(C.E, C.Pick, P), 1);
        EXPECT_NEAR_POINT(P, C.ClosestEnd, 1e-5) << "type " << C.E.Etype();
    }
}

// get_arc_from_element reads the same six coordinates as centre, r, sa and ea, even from a line
// element.
TEST(Elements, RecordsFromCoordinates) {
    const TElement E = element(2, 1, 2, 3, 4, 5, 6);
    TDLine L;
    calc::get_line_from_element(E, L);
    EXPECT_EQ(L, (TDLine{pt(1, 2, 3), pt(4, 5, 6)}));
    TDArc A;
    ::get_arc_from_element(E, A);
    EXPECT_EQ(A, (TDArc{pt(1, 2, 3), 4, 5, 6}));
    // 1.0 and 1.5 differ by exactly the first value, 0.5, and pass. 1.5000001 differs by more and
    // fails.
    EXPECT_TRUE(calc::within(0.5, 1.0, 1.5));
    EXPECT_FALSE(calc::within(0.5, 1.0, 1.5000001));
}
