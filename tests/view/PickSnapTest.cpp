// What a pick reports: the snap point of each kind and the four points of OnPick.
#include "PickFixture.h"

#include <cmath>

namespace {

constexpr double deg = 57.2957795131;

TDPoint OnCircle(double cx, double cy, double r, double angle, double z) {
    return {cx + r * std::cos(angle / deg), cy + r * std::sin(angle / deg), z};
}

void ArmKind(TCadDraw& view, int type_of_pick) {
    view.Pick();
    view.CadSettings().type_of_pick = type_of_pick;
}

} // namespace

// Halfway along a line in the top view the line test calls E the near end and
// S the far end, while the snap gives S on the tie: all three points are S.
TEST_F(PickTest, HalfwayAlongALineEverythingIsTheStart) {
    view.MakeLine(0, 0, 1, 20, 0, 3);
    ASSERT_TRUE(Click(10, 0));
    ExpectPoint(Last().NearEnd, {0, 0, 1});
    ExpectPoint(Last().FarEnd, {0, 0, 1});
    ExpectPoint(Last().Mid, {0, 0, 1});
    ExpectPoint(Last().Closest, {10, 0, 0});
}

TEST_F(PickTest, NearerEndOfALineInTheTopView) {
    view.MakeLine(0, 0, 1, 20, 0, 3);
    ASSERT_TRUE(Click(15, 0.5));
    EXPECT_EQ(Last().Index, 0);
    ExpectPoint(Last().NearEnd, {20, 0, 3});
    ExpectPoint(Last().FarEnd, {0, 0, 1});
    ExpectPoint(Last().Mid, {10, 0, 2});
    ExpectPoint(Last().Closest, {15, 0, 0});
}

// Outside the top view a line snaps to its start, whichever end is nearer.
TEST_F(PickTest, FrontAndSideViewsSnapToTheStart) {
    view.MakeLine(0, 5, 0, 20, 5, 10);
    Frame(TDView::vFRONT); // (x, z)
    ASSERT_TRUE(Click(19, 9.5));
    ExpectPoint(Last().NearEnd, {0, 5, 0});
    ExpectPoint(Last().FarEnd, {0, 5, 0});
    ExpectPoint(Last().Mid, {0, 5, 0});
    ExpectPoint(Last().Closest, {19, 0, 9.5});
    Frame(TDView::vSIDE); // (y, z)
    ASSERT_TRUE(Click(5, 9.5));
    ExpectPoint(Last().NearEnd, {0, 5, 0});
    ExpectPoint(Last().Closest, {0, 5, 9.5});
}

TEST_F(PickTest, SnapKindsOfALine) {
    view.MakeLine(0, 0, 0, 20, 10, 4);
    const TDPoint S{0, 0, 0}, E{20, 10, 4}, centre{10, 5, 2}, foot{4.2, 2.1, 0};
    const struct {
        int kind;
        bool event;
        TDPoint near_end;
    } cases[] = {
        {6, true, centre}, {7, true, S},   {9, true, centre}, {10, true, S},
        {12, true, foot},  {8, false, {}}, {11, false, {}}, // 11 tests points only
    };
    for (const auto& c : cases) {
        ArmKind(view, c.kind);
        ASSERT_EQ(Release(4, 2.5), c.event) << c.kind;
        if (!c.event) continue;
        ExpectPoint(Last().NearEnd, c.near_end);
        ExpectPoint(Last().FarEnd, E);
        const TDPoint mid{(c.near_end.x + E.x) / 2, (c.near_end.y + E.y) / 2,
                          (c.near_end.z + E.z) / 2};
        ExpectPoint(Last().Mid, mid);
        ExpectPoint(Last().Closest, foot);
    }
}

TEST_F(PickTest, SnapKindsOfAnArc) {
    view.MakeArc(1, 0, 0, 2, 10, 30, 120);
    // Picked at (-2, 10), about 101 degrees: nearer the end at 120.
    const double phi = std::atan2(10.0, -2.0) * deg;
    const TDPoint closest = OnCircle(0, 0, 10, phi, 2), start = OnCircle(0, 0, 10, 30, 2),
                  end = OnCircle(0, 0, 10, 120, 2), middle = OnCircle(0, 0, 10, 75, 2);
    const struct {
        int kind;
        bool event;
        TDPoint near_end;
    } cases[] = {
        {6, true, {0, 0, 2}}, {7, true, end},      {10, true, end},
        {9, true, middle},    {12, true, closest}, {5, false, {}},
    };
    for (const auto& c : cases) {
        ArmKind(view, c.kind);
        ASSERT_EQ(Release(-2, 10), c.event) << c.kind;
        if (!c.event) continue;
        ExpectPoint(Last().NearEnd, c.near_end);
        ExpectPoint(Last().FarEnd, start);
        ExpectPoint(Last().Mid, middle);
        ExpectPoint(Last().Closest, closest);
    }
}

TEST_F(PickTest, ArcAcrossZeroReportsEndsFromTheAngles) {
    view.MakeArc(1, 0, 0, 0, 10, 350, 10);
    ASSERT_TRUE(Click(10, 1));
    ExpectPoint(Last().NearEnd, OnCircle(0, 0, 10, 10, 0));
    ExpectPoint(Last().FarEnd, OnCircle(0, 0, 10, 350, 0));
    ExpectPoint(Last().Mid, {10, 0, 0});
}

// A point has no far end of its own: it reports what the last line or arc
// hit left behind.
TEST_F(PickTest, PointReportsItselfAndTheLastFarEnd) {
    view.MakePoint(30, 30, 5);
    view.MakeLine(-20, 0, 0, 20, 0, 0);
    ASSERT_TRUE(Click(30.5, 30));
    EXPECT_EQ(Last().Index, 0);
    ExpectPoint(Last().NearEnd, {30, 30, 5});
    ExpectPoint(Last().FarEnd, {0, 0, 0});
    ExpectPoint(Last().Mid, {30, 30, 5});
    ExpectPoint(Last().Closest, {30, 30, 5});
    ASSERT_TRUE(Click(15, 0));
    ExpectPoint(Last().FarEnd, {-20, 0, 0});
    ASSERT_TRUE(Click(30, 29.5));
    ExpectPoint(Last().FarEnd, {-20, 0, 0});
}

TEST_F(PickTest, EndAtMinus999CannotBeSnapped) {
    view.MakeLine(-999, -999, 0, -979, -999, 0);
    Frame(TDView::vTOP, 2, -989, -999);
    EXPECT_FALSE(Click(-998, -999));
    EXPECT_FALSE(view.CadSettings().pick_flag);
    ASSERT_TRUE(Click(-980, -999));
    ExpectPoint(Last().NearEnd, {-979, -999, 0});
}

// Texts, arrows, leaders and witness lines are hit but give nothing to snap
// to; when one of them is the nearest hit the pick ends without an event.
TEST_F(PickTest, HitsWithoutSnapEndThePickSilently) {
    view.MakeLine(-10, 1, 0, 10, 1, 0);
    view.MakeText(0, 0, "label");
    EXPECT_FALSE(Click(0, 0)); // the text is nearer than the line
    EXPECT_EQ(view.CadSettings().global_int3, 1);
    ASSERT_TRUE(Click(0, 1));
    EXPECT_EQ(Last().Index, 0);

    for (const int type : {6, 7, 9}) {
        view.Elements().Clear();
        TElement& E = view.Elements().Add();
        E.SetEtype(type);
        E.SetLayer(1);
        E.SetCoord(1, type == 6 ? 0 : -10); // an arrow is a point at (c1, c2)
        E.SetCoord(4, 10);
        EXPECT_FALSE(Click(0, 0.5)) << type;
        EXPECT_EQ(view.CadSettings().global_int3, 0) << type;
    }
}
