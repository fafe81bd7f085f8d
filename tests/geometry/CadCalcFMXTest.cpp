// The geometry component: its own rules, the contour tests and the methods the cone solver and
// the nesting rely on.
#include "CadCalcFMX.h"
#include "CadDrawFMXOps.h"
#include "GeometryTestSupport.h"

#include <cmath>

namespace {

const TDPoint Sentinel = pt(-77, -77, -77);

void add_line(TElements& List, double x1, double y1, double x2, double y2) {
    make_element(List, 2, 0, x1, y1, 0, x2, y2, 0, 0, 1, 1, 0, 1);
}
void add_arc(TElements& List, double x, double y, double r, double sa, double ea) {
    make_element(List, 3, 0, x, y, 0, r, sa, ea, 0, 1, 1, 0, 1);
}
void add_square(TElements& List, double x0, double y0, double x1, double y1) {
    add_line(List, x0, y0, x1, y0);
    add_line(List, x1, y0, x1, y1);
    add_line(List, x1, y1, x0, y1);
    add_line(List, x0, y1, x0, y0);
}

} // namespace

TEST(CadCalcFMX, VersionAndErrorTexts) {
    TCadCalcFMX Calc;
    EXPECT_EQ(Calc.Version(), "3.0.0.0");
    struct Case {
        int Index;
        const char* Text;
    };
    const Case Cases[] = {
        {901, "Undefined"},          {902, "PARALLEL LINES"},
        {906, "CONCENTRIC CIRCLES"}, {908, "3 POINTS ON SAME LINE"},
        {909, "Undefined"},          {0, "Undefined"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(Calc.CalcErr(C.Index), C.Text) << C.Index;
}

TEST(CadCalcFMX, PointInsideTheSquare) {
    TCadCalcFMX Calc;
    TElements Square;
    add_square(Square, 0, 0, 10, 10);
    struct Case {
        TDPoint P;
        bool Inside;
    };
    // A side counts for y in (lower, upper]: the bottom edge is out, the top edge in.
    const Case Cases[] = {
        {pt(5, 5), true},  {pt(15, 5), false}, {pt(-1, 5), false},
        {pt(5, 0), false}, {pt(5, 10), true},  {pt(5, 11), false},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(Calc.PointInsideChain(C.P, &Square), C.Inside) << C.P;

    // Deleted elements still count.
    Square.MarkDeleted(1);
    EXPECT_TRUE(Calc.PointInsideChain(pt(5, 5), &Square));

    TElements Empty;
    EXPECT_FALSE(Calc.PointInsideChain(pt(5, 5), &Empty));
    EXPECT_FALSE(Calc.PointInsideChain(pt(5, 5), nullptr));
}

TEST(CadCalcFMX, PointInsideCircleAndArcContours) {
    TCadCalcFMX Calc;
    TElements Circle;
    add_arc(Circle, 0, 0, 5, 0, 360);
    EXPECT_TRUE(Calc.PointInsideChain(pt(3, 0), &Circle));
    EXPECT_FALSE(Calc.PointInsideChain(pt(5, 0), &Circle)); // on the circle is outside

    // A half disc: the arc counts as its two chords, so a point under the bulge but above
    // the chords is judged outside.
    TElements HalfDisc;
    add_arc(HalfDisc, 0, 0, 10, 0, 180);
    add_line(HalfDisc, -10, 0, 10, 0);
    EXPECT_TRUE(Calc.PointInsideChain(pt(1, 5), &HalfDisc));
    EXPECT_FALSE(Calc.PointInsideChain(pt(5, 7), &HalfDisc));
}

TEST(CadCalcFMX, ChainInsideChain) {
    TCadCalcFMX Calc;
    TElementChain Outer;
    add_square(Outer, 0, 0, 10, 10);
    TElementChain Inner;
    add_square(Inner, 2, 2, 4, 4);
    Inner.SetChainStartPoint(pt(2, 2));
    TElementChain Across;
    add_square(Across, 8, 2, 12, 4);
    Across.SetChainStartPoint(pt(8, 2));
    TElementChain Empty;

    EXPECT_TRUE(Calc.ChainInsideChain(&Inner, &Outer));
    EXPECT_FALSE(Calc.ChainInsideChain(&Across, &Outer));
    EXPECT_FALSE(Calc.ChainInsideChain(&Empty, &Outer));
    EXPECT_FALSE(Calc.ChainInsideChain(&Inner, &Empty));
    EXPECT_FALSE(Calc.ChainInsideChain(nullptr, &Outer));
    // Its own corners on the bottom edge are not inside.
    Outer.SetChainStartPoint(pt(0, 0));
    EXPECT_FALSE(Calc.ChainInsideChain(&Outer, &Outer));

    // A ring of arcs inside the square: tested by its arc middles and ends.
    TElementChain Ring;
    add_arc(Ring, 5, 5, 2, 0, 180);
    add_arc(Ring, 5, 5, 2, 180, 360);
    Ring.SetChainStartPoint(pt(7, 5));
    EXPECT_TRUE(Calc.ChainInsideChain(&Ring, &Outer));
}

TEST(CadCalcFMX, MethodsUsedBySolverAndNesting) {
    TCadCalcFMX Calc;
    // The cone solver: x of the point at an angle on a circle of the side length.
    TDPoint P = Sentinel;
    EXPECT_EQ(Calc.PointArcAngle(TDArc{pt(0, 0), 10, 0, 0}, 60, P), 0);
    EXPECT_NEAR(P.x, 5, 1e-8);
    EXPECT_NEAR(P.y, 8.6602540378, 1e-8);

    // The nesting: a vertical line through a point meets the circle; the pick above it chooses
    // the upper intersection.
    EXPECT_EQ(Calc.PointLineArc(TDLine{pt(3, 0), pt(3, 5)}, TDArc{pt(0, 0), 5, 0, 0}, pt(3, 5), P),
              0);
    EXPECT_NEAR_POINT(P, pt(3, 4), 1e-5);

    EXPECT_EQ(Calc.MidPoint(0, 0, 0, 10, 20, 30), pt(5, 10, 15));
    EXPECT_EQ(Calc.MidPoint2Points(pt(2, 2, 2), pt(4, 4, 4)), pt(3, 3, 3));
}

TEST(CadCalcFMX, RecordMethods) {
    TCadCalcFMX Calc;
    // Point2Arcs gives the second point, whatever the pick.
    for (const TDPoint Pick : {pt(4, 3), pt(4, -3)}) {
        TDPoint P = Sentinel;
        EXPECT_EQ(Calc.Point2Arcs(circle(0, 0, 5), circle(8, 0, 5), Pick, P), 0);
        EXPECT_NEAR_POINT(P, pt(4, -3), 1e-9);
    }
    TDPoint P1 = Sentinel, P2 = Sentinel;
    EXPECT_EQ(Calc.Points2Arcs(circle(0, 0, 5), circle(8, 0, 5), P1, P2), 0);
    EXPECT_NEAR_POINT(P1, pt(4, 3), 1e-9);

    const TDArc Before{pt(1, 2, 3), 4, 5, 6};
    TDArc A = Before;
    EXPECT_EQ(Calc.ArcTanLine2Points(ln(0, 0, 1, 0), pt(0, 1), pt(1, 1), 0, 90, A), 0);
    EXPECT_EQ(A, Before);

    // End points: x and y only; nothing for a zero radius.
    P1 = pt(0, 0, 7);
    P2 = pt(0, 0, 8);
    EXPECT_EQ(Calc.GetArcEndPoints(TDArc{pt(0, 0), 10, 0, 90}, P1, P2), 1);
    EXPECT_NEAR_POINT(P1, pt(10, 0, 7), 1e-8);
    EXPECT_NEAR_POINT(P2, pt(0, 10, 8), 1e-8);
    P1 = P2 = Sentinel;
    EXPECT_EQ(Calc.GetArcEndPoints(TDArc{pt(1, 1), 0, 0, 90}, P1, P2), 0);
    EXPECT_EQ(P1, Sentinel);
    EXPECT_EQ(P2, Sentinel);

    EXPECT_EQ(Calc.AngleOfLine(ln(0, 0, 0, -2)), 270.0);
    EXPECT_NEAR(Calc.AngleOfLine(ln(0, 0, -1, 1)), 135.0000000024, 1e-9);
    EXPECT_NEAR_POINT(Calc.MidArc(TDArc{pt(0, 0, 4), 10, 0, 180}), pt(0, 10, 4), 1e-8);
    EXPECT_NEAR(Calc.GetArcLength(10, 0, 90), 15.707963267948966, 1e-12);
    EXPECT_EQ(Calc.GetArcAngle(350, 10), 20);
    EXPECT_EQ(Calc.Distance(0, 0, 100001, 0), 0);
    EXPECT_EQ(Calc.Distance3D(pt(0, 0, 0), pt(200000, 0, 0)), 200000);
    EXPECT_NEAR(Calc.GetAngle(0, 0, 10, 0), 359.9999994270, 1e-9);

    TElement E;
    E.SetEtype(3);
    for (int i = 1; i <= 6; ++i)
        E.SetCoord(i, i);
    EXPECT_EQ(Calc.PointFromElement(E), pt(1, 2, 3));
    EXPECT_EQ(Calc.ArcFromElement(E), (TDArc{pt(1, 2, 3), 4, 5, 6}));
    TDPoint Q;
    EXPECT_EQ(Calc.PointXYZ(1, 2, 3, Q), 1);
    EXPECT_EQ(Q, pt(1, 2, 3));
}

TEST(CadCalcFMX, ParseEvaluatesExpressions) {
    TCadCalcFMX Calc;
    EXPECT_DOUBLE_EQ(Calc.Parse("2*10"), 20);
    EXPECT_NEAR(Calc.Parse("SQRT(200)"), 14.142135623730951, 1e-12);
    EXPECT_EQ(Calc.Parse("abc"), 0);
}
