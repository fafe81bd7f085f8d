// Deleting, groups, rotation, shifting, the point hit test, the iso projection and CDL circles.
#include "CadDrawFMXOps.h"
#include "GeometryTestSupport.h"

#include <cmath>

namespace {

class ElementEditing : public ::testing::Test {
  protected:
    TRecordingOwner View;
    TElements List{&View};

    int point(double x, double y, double z = 0, int Highlight = 0) {
        return make_element(List, 1, 0xFF0000FF, x, y, z, 0, 0, 0, 0, 1, 3, Highlight, 1);
    }
    int line(double x1, double y1, double x2, double y2, int Highlight = 0) {
        return make_element(List, 2, 0xFF0000FF, x1, y1, 0, x2, y2, 0, 0, 4, 3, Highlight, 1);
    }
    int arc(double x, double y, double r, double sa, double ea, int Highlight = 0) {
        return make_element(List, 3, 0xFF0000FF, x, y, 0, r, sa, ea, 0, 1, 3, Highlight, 1);
    }
    TDPoint first(int Index) const {
        return pt(List[Index].Coord(1), List[Index].Coord(2), List[Index].Coord(3));
    }
    TDPoint second(int Index) const {
        return pt(List[Index].Coord(4), List[Index].Coord(5), List[Index].Coord(6));
    }
};

} // namespace

TEST_F(ElementEditing, DeleteElementErasesThenMarksWithAStamp) {
    line(0, 0, 1, 1);
    line(0, 0, 2, 2);
    delete_element(List[1]);
    ASSERT_EQ(View.Drawn.size(), 1u);
    EXPECT_EQ(View.Drawn[0].Highlight, 3); // drawn in the background colour
    EXPECT_FALSE(View.Drawn[0].Deleted);
    EXPECT_TRUE(List[1].Deleted());
    EXPECT_EQ(List[1].Highlight(), 0);
    EXPECT_EQ(List[1].DeleteNumber(), 1);

    List.UndeleteLast();
    EXPECT_FALSE(List[1].Deleted());
}

TEST_F(ElementEditing, GroupMembership) {
    line(0, 0, 1, 1);
    line(0, 0, 2, 2);
    line(0, 0, 3, 3);
    List.MarkDeleted(2);

    add_to_group(List, 1);
    EXPECT_EQ(List[1].Highlight(), 2);
    EXPECT_EQ(List[0].Highlight(), 0);
    ASSERT_EQ(View.Drawn.size(), 1u);
    EXPECT_EQ(View.Drawn[0].Highlight, 2);

    add_to_group(List, 2); // deleted: stays out
    add_to_group(List, 3); // beyond the list
    add_to_group(List, -1);
    EXPECT_EQ(List[2].Highlight(), 0);
    EXPECT_EQ(View.Drawn.size(), 1u);
    EXPECT_EQ(View.Redraws, 0);

    // Index 0 takes every element that is not deleted, and redraws.
    List.AddToGroup(0);
    EXPECT_EQ(List[0].Highlight(), 2);
    EXPECT_EQ(List[2].Highlight(), 0);
    EXPECT_EQ(View.Redraws, 1);

    List.ClearGroup();
    EXPECT_EQ(List[0].Highlight(), 0);
    EXPECT_EQ(List[1].Highlight(), 0);
}

// Clearing the group draws each former member once in its plain colour, then redraws the view;
// the deleted element, never a member, is not drawn.
TEST_F(ElementEditing, ClearGroupDrawsTheMembersThenRedraws) {
    line(0, 0, 1, 1, 2);
    line(0, 0, 2, 2);
    line(0, 0, 3, 3, 2);
    line(0, 0, 4, 4);
    List.MarkDeleted(3);
    List.ClearGroup();
    ASSERT_EQ(View.Drawn.size(), 2u);
    for (const TRecordingOwner::TDraw& D : View.Drawn) {
        EXPECT_EQ(D.Highlight, 0);
        EXPECT_FALSE(D.Deleted);
    }
    EXPECT_EQ(View.Redraws, 1);

    TElements Unowned; // a list without a view only clears the marks
    make_element(Unowned, 2, 0xFF0000FF, 0, 0, 0, 1, 1, 0, 0, 1, 3, 2, 1);
    Unowned.ClearGroup();
    EXPECT_EQ(Unowned[0].Highlight(), 0);
}

// The list's DeleteGroup redraws the view so that the deleted members leave the screen; the
// group operation itself draws no element.
TEST_F(ElementEditing, DeleteGroupMarksMembersThenRedraws) {
    line(0, 0, 1, 1, 2);
    line(0, 0, 2, 2);
    line(0, 0, 3, 3, 2);
    List.DeleteGroup();
    EXPECT_TRUE(List[0].Deleted());
    EXPECT_FALSE(List[1].Deleted());
    EXPECT_TRUE(List[2].Deleted());
    EXPECT_EQ(List[0].Highlight(), 0);
    EXPECT_TRUE(View.Drawn.empty());
    EXPECT_EQ(View.Redraws, 1);
    delete_group(List); // the operation alone: no drawing, no redraw
    EXPECT_TRUE(View.Drawn.empty());
    EXPECT_EQ(View.Redraws, 1);
    // Undo brings back the last deleted first.
    List.UndeleteLast();
    EXPECT_FALSE(List[2].Deleted());
    EXPECT_TRUE(List[0].Deleted());
}

TEST_F(ElementEditing, RotateGroupMakesCopiesAtEachMultiple) {
    line(10, 0, 20, 0, 2);
    point(5, 0, 0, 2);
    line(0, 1, 0, 2); // not a member
    List.RotateGroup(90, 0, 0, 3, true);

    ASSERT_EQ(List.Count(), 3 + 2 * 3);
    const TDPoint LineStarts[] = {pt(0, 10), pt(-10, 0), pt(0, -10)};
    const TDPoint PointCopies[] = {pt(0, 5), pt(-5, 0), pt(0, -5)};
    for (int k = 0; k < 3; ++k) {
        const int LineCopy = 3 + k;
        const int PointCopy = 6 + k;
        EXPECT_NEAR_POINT(first(LineCopy), LineStarts[k], 1e-5) << k;
        EXPECT_NEAR_POINT(first(PointCopy), PointCopies[k], 1e-5) << k;
        EXPECT_EQ(List[LineCopy].Highlight(), 5);
        EXPECT_EQ(List[PointCopy].Highlight(), 5);
        EXPECT_EQ(List[LineCopy].linetype(), 4);
        EXPECT_EQ(List[LineCopy].Layer(), 3);
        EXPECT_EQ(List[LineCopy].LineColor(), 0xFF0000FFu);
    }
    // With leave the members stay, out of the group.
    EXPECT_FALSE(List[0].Deleted());
    EXPECT_EQ(List[0].Highlight(), 0);
    EXPECT_EQ(List[2].Highlight(), 0);
}

TEST_F(ElementEditing, RotateGroupWithoutLeaveDeletesTheMembers) {
    line(10, 0, 20, 0, 2);
    rotate_group(List, 0, false, 45, 0, 0); // 0 times counts as once
    ASSERT_EQ(List.Count(), 2);
    EXPECT_TRUE(List[0].Deleted());
    EXPECT_NEAR_POINT(first(1), pt(std::sqrt(50.0), std::sqrt(50.0)), 1e-5);

    rotate_group(List, 2, true, 0, 0, 0); // angle 0: nothing
    EXPECT_EQ(List.Count(), 2);
}

TEST_F(ElementEditing, RotatedArcsTurnTheirAngles) {
    arc(10, 0, 3, 300, 350);
    rotate_element(List[0], 1, 0, 0, 90);
    ASSERT_EQ(List.Count(), 2);
    EXPECT_NEAR_POINT(first(1), pt(0, 10), 1e-5);
    EXPECT_DOUBLE_EQ(List[1].Coord(4), 3);
    EXPECT_DOUBLE_EQ(List[1].Coord(5), 30);
    EXPECT_DOUBLE_EQ(List[1].Coord(6), 80);

    // Plane 4 is plane 1.
    rotate_element(List[0], 4, 0, 0, 10);
    EXPECT_DOUBLE_EQ(List[2].Coord(5), 310);

    // In the other planes the centre turns and the angles stay.
    rotate_element(List[0], 2, 0, 0, 90);
    EXPECT_NEAR_POINT(first(3), pt(0, 0, 10), 1e-5);
    EXPECT_DOUBLE_EQ(List[3].Coord(5), 300);
    EXPECT_DOUBLE_EQ(List[3].Coord(6), 350);
}

TEST_F(ElementEditing, RotateElementPlanesAndTheFarRule) {
    struct Case {
        int Plane;
        TDPoint From, To;
    };
    const Case Cases[] = {
        {1, pt(10, 5, 7), pt(-5, 10, 7)},
        {2, pt(10, 5, 0), pt(0, 5, 10)},    // (x, z) turns, y stays
        {3, pt(1, 10, 0), pt(1, 0, 10)},    // (y, z) turns, x stays
        {1, pt(200000, 0, 0), pt(0, 0, 0)}, // beyond the distance rule: onto the centre
    };
    for (const Case& C : Cases) {
        List.Clear();
        point(C.From.x, C.From.y, C.From.z);
        List[0].SetDeleted(true);
        rotate_element(List[0], C.Plane, 0, 0, 90);
        ASSERT_EQ(List.Count(), 2) << C.Plane;
        EXPECT_FALSE(List[0].Deleted()); // the original is undeleted
        EXPECT_NEAR_POINT(first(1), C.To, 1e-5) << C.Plane;
    }
    // Only points, lines and arcs are copied.
    List.Clear();
    make_element(List, 5, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, "t", 1);
    rotate_element(List[0], 1, 0, 0, 90);
    EXPECT_EQ(List.Count(), 1);
}

TEST_F(ElementEditing, ShiftSubtractsByType) {
    struct Case {
        int Etype;
        int Mode;
        bool Deleted;
        double Expected[6];
    };
    // Each element starts at c = (10, 20, 30, 40, 50, 60) and shifts by (1, 2, 3).
    const Case Cases[] = {
        {2, 0, false, {9, 18, 27, 39, 48, 57}},  {9, 2, false, {9, 18, 27, 39, 48, 57}},
        {1, 0, false, {9, 18, 27, 40, 50, 60}},  {3, 0, false, {9, 18, 27, 40, 50, 60}},
        {6, 0, false, {9, 18, 27, 40, 50, 60}},  {5, 0, false, {9, 18, 30, 40, 50, 60}},
        {7, 0, false, {9, 18, 29, 38, 50, 60}},  {13, 0, false, {10, 20, 30, 40, 50, 60}},
        {2, 1, false, {10, 20, 30, 40, 50, 60}}, {2, 0, true, {10, 20, 30, 40, 50, 60}},
    };
    for (const Case& C : Cases) {
        TElement E;
        E.SetEtype(C.Etype);
        E.SetDeleted(C.Deleted);
        for (int i = 1; i <= 6; ++i)
            E.SetCoord(i, 10.0 * i);
        shift_element(E, C.Mode, 1, 2, 3);
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(E.Coord(i), C.Expected[i - 1]) << "type " << C.Etype << " c" << i;
    }
}

TEST(OnPoint, HitTestPerView) {
    TElement E;
    E.SetEtype(1);
    E.SetCoord(1, 1);
    E.SetCoord(2, 2);
    E.SetCoord(3, 3);
    struct Case {
        int View;
        double x, y, z, Scale, Tol;
        bool Hit;
        double H, V;
    };
    const Case Cases[] = {
        {1, 1.1, 2, 99, 10, 2, true, 1, 2},    // 0.1 * 10 < 2
        {1, 1.25, 2, 99, 8, 2, false, -1, -1}, // 0.25 * 8 is not below 2
        {2, 1, 99, 3.05, 10, 1, true, 1, 3},   {3, 99, 2, 3, 1, 0.5, true, 2, 3},
        {4, 1, 2, 3, 1, 100, false, -1, -1},
    };
    for (const Case& C : Cases) {
        double H = -1, V = -1;
        EXPECT_EQ(on_point(C.View, E, C.x, C.y, C.z, C.Scale, C.Tol, H, V), C.Hit) << C.View;
        EXPECT_EQ(H, C.H);
        EXPECT_EQ(V, C.V);
    }
}

TEST(Projection, IsometricPoint) {
    double sx = 0, sy = 0, sz = 0;
    // The tilt constant is 1.8e-7 short of arccos(1/sqrt 3): sin K1 is 0.8164964770, not
    // sqrt(2/3) = 0.8164965809.
    get_3d_point(sx, sy, sz, 1, 0, 0);
    EXPECT_NEAR_POINT(pt(sx, sy, sz), pt(0.7071066912, -0.4082482385, 0), 1e-9);
    get_3d_point(sx, sy, sz, 0, 0, 1);
    EXPECT_NEAR_POINT(pt(sx, sy, sz), pt(0, 0.8164964770, 1), 1e-9);
    get_3d_point(sx, sy, sz, 2, 2, 0);
    EXPECT_NEAR_POINT(pt(sx, sy, sz), pt(4 * 0.7071066912, 0, 0), 1e-9);
}

TEST(CdlCircles, ViewConversion) {
    struct Case {
        int Code;
        int View;
        TDPoint To;
    };
    const Case Cases[] = {
        {1, 1, pt(1, 2, 3)},   {2, 2, pt(1, -3, 2)},  {3, 2, pt(-1, 3, 2)}, {4, 1, pt(-1, 2, -3)},
        {6, 3, pt(-3, -1, 2)}, {44, 1, pt(-1, 2, 3)}, {7, 7, pt(1, 2, 3)},
    };
    for (const Case& C : Cases) {
        double x = 1, y = 2, z = 3;
        int View = 0;
        fix_circle(x, y, z, View, C.Code);
        EXPECT_EQ(View, C.View) << C.Code;
        EXPECT_EQ(pt(x, y, z), C.To) << C.Code;
    }
}

TEST(ElementList, ShiftGroupOfTheListDoesNothing) {
    TElements List;
    make_element(List, 1, 0, 1, 2, 3, 0, 0, 0, 0, 1, 1, 2, 1);
    List.ShiftGroup(5, 5, 5, 1, false);
    EXPECT_EQ(List[0].Coord(1), 1);
    EXPECT_FALSE(List[0].Deleted());
}
