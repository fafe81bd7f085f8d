// The cone, its pattern and its sheet layout as values: what Calculate leaves in the job,
// checked against the cone they must roll up into and against what the views show.

#include "ConeGeometry.h"
#include "PatternFixture.h"
#include "PatternGeometry.h"
#include "SheetLayout.h"

#include <cmath>
#include <numbers>

using ::testing::IsEmpty;

namespace {

class ConeValues : public TCalcFixture {};

double arc_length(const TArcPiece& a) {
    return a.radius * (a.end_angle - a.start_angle) * std::numbers::pi / 180;
}

double length(const TSegment& s) {
    return std::hypot(s.to.x - s.from.x, s.to.y - s.from.y);
}

struct TRollCase {
    const char *a, *b, *h, *angle, *len;
    bool full;
    double A, B, H; // the frustum these entries describe
};

// The pattern must roll up into the frustum: its arcs are the rims' circumferences (half of
// them for a half cone), its straight edges the slanted wall.
TEST_F(ConeValues, PatternRollsUpIntoTheCone) {
    const TRollCase cases[] = {
        {"20", "10", "5", "", "", true, 20, 10, 5},
        {"20", "10", "5", "", "", false, 20, 10, 5},
        {"100", "60", "80", "", "", true, 100, 60, 80},
        {"20", "", "", "45", "10", true, 20, 20 - 2 * 10 / std::numbers::sqrt2,
         10 / std::numbers::sqrt2},
        {"", "4", "6", "", "10", true, 20, 4, 6},
        {"10.5", "10", "20", "", "", true, 10.5, 10, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + c.h + " " + c.angle + " " + c.len);
        controls.DiameterA = c.a;
        controls.DiameterB = c.b;
        controls.HeightF = c.h;
        controls.Angle = c.angle;
        controls.SideLength = c.len;
        controls.FullCone = c.full;
        ASSERT_TRUE(Calculate());
        ASSERT_TRUE(job.Result.cone && job.Result.pattern);
        const double share = c.full ? 1 : 0.5;
        const double slant = std::hypot((c.A - c.B) / 2, c.H);
        const TPieceOutline& o = job.Result.pattern->outline;
        EXPECT_NEAR(arc_length(o.outer), share * std::numbers::pi * c.A, 1e-6 * c.A);
        EXPECT_NEAR(arc_length(o.inner), share * std::numbers::pi * c.B, 1e-6 * c.A);
        EXPECT_NEAR(length(o.right_edge), slant, 1e-6 * slant);
        EXPECT_NEAR(length(o.left_edge), slant, 1e-6 * slant);
        EXPECT_NEAR(job.Result.cone->side_length, slant, 1e-6 * slant);
        EXPECT_NEAR(job.Result.cone->height_f, c.H, 1e-4);
        // Symmetric about +Y, corners on the rims.
        EXPECT_NEAR(o.left_edge.from.x, -o.right_edge.from.x, 1e-12);
        EXPECT_NEAR(std::hypot(o.right_edge.to.x, o.right_edge.to.y), o.small_radius, 1e-9);
        // The overall height runs from the top of the outer arc down to the lowest corner.
        const double low = std::min(o.right_edge.from.y, o.right_edge.to.y);
        EXPECT_NEAR(job.Result.pattern->height_y, o.large_radius - low, 1e-9);
    }
}

// Element for element: the Result view is the pattern value, the Sheet view the layout.
TEST_F(ConeValues, ViewsShowTheValues) {
    Enter("20", "10", "5", true);
    EnterSheet("100", "200", ".1");
    ASSERT_TRUE(Calculate());
    ASSERT_TRUE(job.Result.pattern && job.Result.sheet);

    // The outline's four strokes; the dimensions come sized for the view that shows them.
    const TFlatPattern& p = *job.Result.pattern;
    EXPECT_EQ(result.Elements().Count(), 4);
    EXPECT_EQ(p.height.letter, 'Y');
    EXPECT_EQ(p.width.letter, 'X');
    EXPECT_EQ(p.angle.letter, 'A');

    const TSheetLayout& layout = *job.Result.sheet;
    EXPECT_EQ(layout.count_as_given, state.count_as_given);
    EXPECT_EQ(layout.count_turned, state.count_turned);
    ASSERT_TRUE(layout.turned);
    EXPECT_EQ(std::ssize(layout.as_given.placements), layout.count_as_given);
    EXPECT_EQ(layout.as_given.columns * layout.as_given.rows, layout.count_as_given);
    // The outer arc of each copy, in order, sits on a placement's apex.
    const auto arcs = shapes(sheet, 3, 1);
    std::vector<TPlacement> all = layout.as_given.placements;
    all.insert(all.end(), layout.turned->placements.begin(), layout.turned->placements.end());
    ASSERT_EQ(arcs.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(arcs[i].c[1], all[i].apex.x) << i;
        EXPECT_EQ(arcs[i].c[2], all[i].apex.y) << i;
    }
    // The turned sheet lies right of x = 0, the other left of it.
    EXPECT_EQ(layout.as_given.outline.centre.x, -50);
    EXPECT_EQ(layout.turned->outline.centre.x, 100);
}

TEST_F(ConeValues, EachCalculateStartsAfresh) {
    Enter("20", "10", "5", true);
    EnterSheet("100", "200", ".1");
    ASSERT_TRUE(Calculate());
    ASSERT_TRUE(job.Result.cone && job.Result.pattern && job.Result.sheet);

    // The drawing refuses a sector under 1 degree: no pattern, and no sheet nested for it.
    Enter("10.5", "10", "100", true);
    EXPECT_FALSE(Calculate());
    EXPECT_TRUE(job.Result.cone);
    EXPECT_FALSE(job.Result.pattern);
    EXPECT_FALSE(job.Result.sheet);

    // A refused solve leaves nothing of the last one.
    Enter("20", "10", "", true);
    EXPECT_FALSE(Calculate());
    EXPECT_FALSE(job.Result.cone || job.Result.pattern || job.Result.sheet);
}

TEST(SolveCone, RefusalsKeepWhatTheSolveReached) {
    TConeInput in;
    in.diameter_a = 20, in.height_f = 5, in.side_length = 4; // a wall shorter than the height
    const TConeSolution short_wall = solve_cone(in);
    EXPECT_EQ(short_wall.refusal, "Length must be longer than Height");
    EXPECT_FALSE(short_wall.keeps_dimensions);

    // A cylinder, refused once, is solved: its pattern is a rectangle, without radii.
    in = {};
    in.diameter_a = 20, in.diameter_b = 20, in.height_f = 5;
    const TConeSolution cylinder = solve_cone(in);
    EXPECT_TRUE(cylinder.ok());
    EXPECT_TRUE(cylinder.cone.given_a && cylinder.cone.given_b && cylinder.cone.given_h);
    EXPECT_EQ(cylinder.cone.cone_angle, 90);
    EXPECT_EQ(cylinder.cone.large_radius, 0);
    EXPECT_EQ(cylinder.cone.plate.shape, TConeShape::cylinder);
    EXPECT_NEAR(cylinder.cone.width_x, 20 * std::numbers::pi, 1e-12);
}

TEST(SheetLayoutValue, HugeSheetPlacesABoundedNumber) {
    const auto solved = solve_cone({2, 1, .5, 0, 0, 0, true});
    ASSERT_TRUE(solved.ok());
    const auto pattern = flat_pattern(
        {solved.cone.small_radius, solved.cone.large_radius, solved.cone.flat_angle, 0, {}});
    ASSERT_TRUE(pattern);
    const TSheetLayout layout =
        sheet_layout({solved.cone.small_radius, solved.cone.large_radius, solved.cone.flat_angle,
                      solved.cone.chord_x, pattern->height_y, 0, 1e9, 1e9});
    EXPECT_FALSE(layout.turned);
    EXPECT_TRUE(layout.too_large());
    EXPECT_GT(layout.count_as_given, max_drawn_copies);
    EXPECT_EQ(std::ssize(layout.as_given.placements), max_drawn_copies);
}

} // namespace

// Whichever three are chosen, the solve never changes a given and completes a consistent
// cone: the wall's run, height and length make a right triangle at the given angle. Checked
// with the triangle's own relations, not the solver's formulas.
TEST(SolveCone, EveryRowKeepsItsGivensAndMakesAConsistentCone) {
    const double A = 30, B = 10, H = 5;
    const double run = (A - B) / 2, L = std::hypot(run, H);
    const double angle = std::atan2(H, run) * 180 / std::acos(-1.0);
    const double all[] = {A, B, H, angle, L};
    const std::array<TConeDimension, 3> rows[] = {
        {dim_h, dim_a, dim_b},      {dim_angle, dim_a, dim_b},      {dim_angle, dim_a, dim_h},
        {dim_angle, dim_b, dim_h},  {dim_angle, dim_a, dim_length}, {dim_angle, dim_b, dim_length},
        {dim_h, dim_a, dim_length}, {dim_h, dim_b, dim_length}};
    for (const auto& row : rows) {
        // The two left out hold wrong values typed earlier: they must not be read.
        TConeInput in{99, 1, 77, 30, 3, 0, true, {}};
        double* fields[] = {&in.diameter_a, &in.diameter_b, &in.height_f, &in.cone_angle,
                            &in.side_length};
        for (TConeDimension d : row) {
            *fields[d] = all[d];
            in.typed_order[d] = 1;
        }
        const TConeSolution got = solve_cone(in);
        ASSERT_TRUE(got.ok()) << got.refusal;
        const TSolvedCone& c = got.cone;
        const double out[] = {c.diameter_a, c.diameter_b, c.height_f, c.cone_angle, c.side_length};
        for (TConeDimension d : row)
            EXPECT_EQ(out[d], all[d]) << "given " << dimension_caption(d) << " was changed";
        for (int d = 0; d < 5; ++d)
            EXPECT_NEAR(out[d], all[d], 1e-6) << dimension_caption(static_cast<TConeDimension>(d));
    }
}

// Entries typed one after another: the latest three that make a row are the givens; a tie
// (all at once) falls back to the priority rows.
TEST(SolveCone, TheLatestTypedRowWins) {
    TConeInput in{20, 10, 5, 60, 0, 0, true, {1, 2, 3, 4, 0}}; // A, B, H, then Angle
    TConeSolution got = solve_cone(in);
    ASSERT_TRUE(got.ok());
    EXPECT_TRUE(got.cone.given_b && got.cone.given_h && got.cone.given_angle);
    EXPECT_NEAR(got.cone.diameter_a, 10 + 10 / std::tan(60 * std::acos(-1.0) / 180), 1e-9);

    in.typed_order = {};
    got = solve_cone(in);
    ASSERT_TRUE(got.ok());
    EXPECT_TRUE(got.cone.given_a && got.cone.given_b && got.cone.given_h);
    EXPECT_EQ(got.cone.diameter_a, 20);
    EXPECT_NEAR(got.cone.cone_angle, 45, 1e-12);
}
