// Which element a release picks: tolerances, the hit tests of points, lines
// and arcs in the orthogonal views, the filter and the choice among hits.
#include "PickFixture.h"

#include "PickHitTest.h"

namespace {

TElement& AddArc(TCadDraw& view, int arc_view, double cx, double cy, double cz, double r, double sa,
                 double ea) {
    // Straight into the list: the element factory would already widen a
    // near-full arc to a full circle.
    TElement& E = view.Elements().Add();
    E.SetEtype(3);
    E.SetLayer(1);
    E.SetView(arc_view);
    const double c[] = {cx, cy, cz, r, sa, ea};
    for (int i = 0; i < 6; ++i)
        E.SetCoord(i + 1, c[i]);
    return E;
}

} // namespace

// Default tolerance 6 pixels at 2 pixels a unit: lines within 3 units, point
// markers (doubled tolerance) within 6, and only 3 again when picking points only.
TEST_F(PickTest, ToleranceAtScaleTwo) {
    view.MakeLine(-20, 0, 0, 20, 0, 0);
    view.MakePoint(0, 40, 0);
    struct Case {
        double u, v;
        int type_of_pick;
        bool hit;
    } cases[] = {
        {0, 2.5, 10, true},  {0, 3, 10, false},  {0, -2.5, 10, true},
        {5.5, 40, 10, true}, {6, 40, 10, false}, {0, 45.5, 10, true},
        {2.5, 40, 11, true}, {3, 40, 11, false}, {0, 0.5, 11, false}, // a line, not a point
    };
    for (const Case& c : cases) {
        view.Pick();
        view.CadSettings().type_of_pick = c.type_of_pick;
        EXPECT_EQ(Release(c.u, c.v), c.hit) << c.u << ", " << c.v << " kind " << c.type_of_pick;
    }
}

TEST_F(PickTest, BeyondTheEndOfALineIsNoHit) {
    view.MakeLine(0, 0, 0, 20, 0, 0);
    EXPECT_FALSE(Click(21, 0));   // on the extension, outside the circle on the segment
    EXPECT_FALSE(Click(-0.5, 0)); // behind the start
    EXPECT_TRUE(Click(19.5, 0.5));
    EXPECT_TRUE(Click(0.5, -0.5));
}

// Two lines crossing under the pointer: the nearer closest point wins, the
// earlier line on a tie.
TEST_F(PickTest, NearestOfTwoCrossingLinesAndTheTie) {
    struct Case {
        bool rising_first;
        double u, v;
        int index;
    } cases[] = {
        {true, 0.5, 1, 0},  {true, 0.5, -1, 1}, {true, 1, 0, 0},
        {false, 0.5, 1, 1}, {false, 1, 0, 0},
    };
    for (const Case& c : cases) {
        view.Elements().Clear();
        if (c.rising_first) {
            view.MakeLine(-10, -10, 0, 10, 10, 0);
            view.MakeLine(-10, 10, 0, 10, -10, 0);
        } else {
            view.MakeLine(-10, 10, 0, 10, -10, 0);
            view.MakeLine(-10, -10, 0, 10, 10, 0);
        }
        ASSERT_TRUE(Click(c.u, c.v));
        EXPECT_EQ(Last().Index, c.index) << c.u << ", " << c.v;
        EXPECT_EQ(view.CadSettings().global_int3, c.index);
    }
}

TEST_F(PickTest, ArcAcrossZeroDegrees) {
    AddArc(view, 1, 0, 0, 0, 10, 350, 10);
    EXPECT_TRUE(Click(10, 1));     // about 5.7 degrees: 365.7 within 350..370
    EXPECT_TRUE(Click(10, -1));    // about 354 degrees
    EXPECT_FALSE(Click(9.5, 3.5)); // about 20 degrees
    EXPECT_FALSE(Click(-10, 0));
    EXPECT_FALSE(Click(0, 0)); // the centre is far from the rim
}

TEST_F(PickTest, ArcWhoseEndsNearlyMeetIsAFullCircle) {
    AddArc(view, 1, 0, 0, 0, 10, 90, 90.000005);
    EXPECT_TRUE(Click(0, -10));
    EXPECT_TRUE(Click(-10, 0));
    // Negative angles are normalised before the comparison: -350 is 10.
    view.Elements().Clear();
    AddArc(view, 1, 0, 0, 0, 10, 10, -350);
    EXPECT_TRUE(Click(0, -10));
    // A real gap stays a gap.
    view.Elements().Clear();
    AddArc(view, 1, 0, 0, 0, 10, 90, 90.001);
    EXPECT_FALSE(Click(0, -10));
}

// A pick exactly level with the centre must still reach an arc that ends there.
TEST_F(PickTest, ArcIsHitAtItsOwnEndAngles) {
    AddArc(view, 1, 0, 0, 0, 10, 0, 90);
    EXPECT_TRUE(Click(10, 0));
    EXPECT_TRUE(Click(0, 10));
    EXPECT_FALSE(Click(-10, 0));
    EXPECT_FALSE(Click(0, -10));
}

TEST_F(PickTest, ArcOfViewTwoOnlyInTheFrontView) {
    // Arc view 2 lies in the x-z plane: its own (x, y) are the world's (x, z).
    AddArc(view, 2, 0, 0, 0, 10, 0, 360);
    const struct {
        TDView v;
        bool hit;
    } cases[] = {{TDView::vTOP, false}, {TDView::vFRONT, true}, {TDView::vSIDE, false}};
    for (const auto& c : cases) {
        Frame(c.v);
        EXPECT_EQ(Click(-10, 0), c.hit) << static_cast<int>(c.v);
        EXPECT_EQ(Click(0, 10), c.hit) << static_cast<int>(c.v);
    }
}

TEST_F(PickTest, LinesAndPointsInTheFrontAndSideViews) {
    view.MakeLine(0, 5, 0, 20, 5, 10); // rises in z
    view.MakePoint(3, -4, 30);
    Frame(TDView::vFRONT); // shows (x, z)
    EXPECT_TRUE(Click(10, 5.5));
    EXPECT_EQ(Last().Index, 0);
    EXPECT_TRUE(Click(3, 31));
    EXPECT_EQ(Last().Index, 1);
    EXPECT_FALSE(Click(3, -4)); // the point's (x, y) mean nothing here
    Frame(TDView::vSIDE);       // shows (y, z): the line stands upright at y = 5
    EXPECT_TRUE(Click(5.5, 5));
    EXPECT_EQ(Last().Index, 0);
    EXPECT_TRUE(Click(-4, 30));
    EXPECT_EQ(Last().Index, 1);
}

TEST_F(PickTest, IsoViewNeverPicks) {
    view.MakePoint(0, 0, 0);
    view.MakeLine(-50, 0, 0, 50, 0, 0);
    Frame(TDView::vISO);
    const TSettings& s = view.CadSettings();
    for (const float px : {0.0f, 50.0f, 100.0f, 150.0f}) {
        view.Pick();
        view.MouseUp(TMouseButton::mbLeft, ssLeft, px, 100);
        EXPECT_FALSE(s.pick_flag);
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(PickTest, FilterChoosesTheTypesThatTakePart) {
    view.MakePoint(0, 0, 0);                // 0
    view.MakeLine(-10, 1, 0, 10, 1, 0);     // 1
    AddArc(view, 1, 0, -11, 0, 10, 0, 360); // 2: rim through (0, -1)
    view.MakeText(0, 0, "T");               // 3
    struct Case {
        TDFilter filter;
        double u, v;
        int index; // -1: no event
    } cases[] = {
        {TDFilter::fAll, 0, 0, 0},       {TDFilter::fPoints, 0, 0.5, 0},
        {TDFilter::fLines, 0, 0, 1},     {TDFilter::fArcs, 0, 0, 2},
        {TDFilter::fPointLine, 0, 1, 1}, {TDFilter::fPointArc, 0, -1, 2},
        {TDFilter::fLineArc, 0, 0, 1},   {TDFilter::fLineArc, 0, -0.5, 2},
    };
    for (const Case& c : cases) {
        view.SetPickFilter(c.filter);
        ASSERT_TRUE(Click(c.u, c.v)) << static_cast<int>(c.filter);
        EXPECT_EQ(Last().Index, c.index) << static_cast<int>(c.filter);
    }
    // Code 5 (texts only) can only be written directly; a text snaps to nothing.
    view.CadSettings().pick_filter = 5;
    EXPECT_EQ(view.PickFilter(), TDFilter::fAll);
    EXPECT_FALSE(Click(0, 0));
    EXPECT_EQ(view.CadSettings().global_int3, 3);
}

TEST_F(PickTest, FilterCodes) {
    const struct {
        TDFilter filter;
        int code;
    } cases[] = {{TDFilter::fAll, 0},    {TDFilter::fPoints, 1},     {TDFilter::fLines, 2},
                 {TDFilter::fArcs, 3},   {TDFilter::fPointLine, 10}, {TDFilter::fPointArc, 11},
                 {TDFilter::fLineArc, 8}};
    for (const auto& c : cases) {
        view.SetPickFilter(c.filter);
        EXPECT_EQ(view.CadSettings().pick_filter, c.code);
        EXPECT_EQ(view.PickFilter(), c.filter);
    }
    view.SetPickFilter(TDFilter::fLines);
    view.SetPickFilter(static_cast<TDFilter>(42));
    EXPECT_EQ(view.CadSettings().pick_filter, 0);
    for (const int code : {4, 5, 6, 7, 9, 12, -1}) {
        view.CadSettings().pick_filter = code;
        EXPECT_EQ(view.PickFilter(), TDFilter::fAll) << code;
    }
}

TEST_F(PickTest, HiddenDeletedAndUnpickableElementsAreNeverHit) {
    const int line = view.MakeLine(-10, 0, 0, 10, 0, 0);
    view.CadSettings().visible_layer[1] = false;
    EXPECT_FALSE(Click(0, 0));
    view.CadSettings().visible_layer[1] = true;
    view.Elements().MarkDeleted(line);
    EXPECT_FALSE(Click(0, 0));
    view.DrawCircle(0, 0, 0, 5, false); // draws only
    view.MakeRectangle(0, 0, 10, 10, 0xFF000000, 0xFF000000);
    EXPECT_FALSE(Click(5, 0));
    EXPECT_FALSE(Click(0, 0));
}

TEST_F(PickTest, ReleaseDisarmsWhateverTheResult) {
    view.MakePoint(0, 0, 0);
    TSettings& s = view.CadSettings();
    view.Pick(false);
    EXPECT_FALSE(s.pick_flag);
    EXPECT_EQ(s.type_of_pick, 10);
    EXPECT_FALSE(Release(0, 0));

    EXPECT_FALSE(Click(40, 40)); // nothing there
    EXPECT_FALSE(s.pick_flag);
    EXPECT_FALSE(Release(0, 0)); // not armed any more

    // A release that ends a zoom rectangle leaves the pick armed.
    view.Pick();
    view.PickZoomWindow();
    EXPECT_FALSE(Release(0, 0));
    EXPECT_TRUE(s.pick_flag);
    EXPECT_TRUE(Release(0, 0));
    EXPECT_FALSE(s.pick_flag);
}

// The choice alone, without the view: a point beats a farther line, and the
// far end reported is the winner's, not the last hit's.
TEST(PickElement, FarEndBelongsToTheWinner) {
    TSettings s;
    s.xscale[1] = 2;
    TElements list;
    const auto add_line = [&](double x1, double y1, double x2, double y2) {
        TElement& E = list.Add();
        E.SetEtype(2);
        E.SetLayer(1);
        E.SetCoord(1, x1);
        E.SetCoord(2, y1);
        E.SetCoord(4, x2);
        E.SetCoord(5, y2);
    };
    add_line(0, 0, 10, 0); // nearest: 0.5 away
    add_line(0, 2, 10, 2); // 1.5 away, later in the list
    const auto choice = pick_element(s, list, {2, 0.5, 0});
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->Index, 0);
    EXPECT_EQ(s.global_int3, 0);
    ExpectPoint(s.global_farend_point, {10, 0, 0});
    ExpectPoint(choice->Closest, {2, 0, 0});
    s.current_plot_window = 4;
    EXPECT_FALSE(pick_element(s, list, {2, 0.5, 0}));
}
