// Pieces of a big cone: the numbers of a segment piece against a polygon model, neighbouring
// pieces leaving the weld gap and closing the arc, courses stacking back into the cone, the
// refusals, the entries as typed, and the pieces nested, weighed and written.

#include "ConeDataFile.h"
#include "ConePieces.h"
#include "CalculateCommand.h"
#include "ConeSolver.h"
#include "ConeTemplate.h"
#include "JobSvg.h"
#include "PiecesSheet.h"
#include "PiecesStage.h"
#include "TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

using ::testing::HasSubstr;

namespace {

constexpr double pi = std::numbers::pi;

TPoint2 turned(TPoint2 p, double degrees) {
    const double a = degrees * pi / 180;
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

double dist(TPoint2 a, TPoint2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Distance of p from the line through the origin in direction `degrees`.
double from_line(TPoint2 p, double degrees) {
    const double a = degrees * pi / 180;
    return std::fabs(p.x * std::sin(a) - p.y * std::cos(a));
}

struct TPieceCase {
    double r, R, flat;
    int count;
    double gap;
    // From a shapely polygon of the ring sector less strips g wide along the seams (arcs in
    // steps of 0.05 degrees): area, chords between its corners, the farthest point over the
    // outer chord, outer right to inner left corner, and minimum_rotated_rectangle.
    double area, chord_outer, rise_outer, chord_inner, diagonal, box_width, box_height;
};

const TPieceCase piece_cases[] = {
    // A 3 m hopper's pattern in six.
    {500, 2400, 225, 6, 3, 1797443.0532, 1540.0682, 126.8861, 318.5972, 2025.0105, 2002.4114,
     1458.3370},
    {485.3593, 2406.2966, 224.8902, 6, 3, 1811117.8310, 1543.3882, 127.0968, 309.0380, 2041.3163,
     2020.2293, 1461.5600},
    // One piece past half a turn, without and with a gap.
    {100, 300, 300, 1, 0, 209439.4837, 300.0000, 559.8076, 100.0000, 264.5751, 600.0000, 559.8076},
    {100, 300, 300, 1, 5, 208439.4490, 304.3197, 558.5486, 104.2989, 267.8592, 600.0000, 558.5486},
    {800, 1000, 90, 2, 2, 140971.6514, 763.5187, 75.7383, 610.4452, 711.3975, 763.5187, 260.5143},
    // A gap wide against the small radius: the inner arc all but gone.
    {30, 700, 120, 5, 5, 99086.6853, 286.1838, 14.7813, 7.5406, 671.7081, 671.6676, 279.9300},
    // A narrow band nearly round, and a whole cone in three.
    {200, 250, 350, 4, 1, 17130.5826, 345.0334, 69.0636, 275.8820, 312.5516, 345.0334, 105.1819},
    {300, 1200, 360, 3, 4, 1410116.5083, 2076.4580, 598.2688, 517.6036, 1372.8770, 1798.2654,
     1198.0000},
    // Pointed: plain sectors (the diagonal runs to the point), the trimmed edges meeting on the
    // middle line; one piece past half a turn; a whole cone in six; a gap wide against a narrow
    // sector.
    {0, 1000, 120, 3, 0, 349065.8061, 684.0403, 60.3074, 0, 1000.0000, 1000.0000, 642.7876},
    {0, 1000, 120, 3, 4, 345076.7989, 680.2801, 59.6253, 0, 994.5030, 994.5030, 639.2542},
    {0, 600, 300, 1, 0, 942477.6765, 600.0000, 1119.6152, 0, 600.0000, 1200.0000, 1119.6152},
    {0, 800, 360, 6, 2, 333504.9064, 798.2672, 106.6803, 0, 798.2672, 798.2672, 691.3197},
    {0, 700, 40, 2, 10, 78662.9645, 233.2532, 9.7840, 0, 671.6257, 671.6257, 229.7095},
};

TEST(SegmentPiece, NumbersAgreeWithAPolygonModel) {
    for (const TPieceCase& c : piece_cases) {
        SCOPED_TRACE(testing::Message()
                     << c.r << " " << c.R << " " << c.flat << " / " << c.count << " gap " << c.gap);
        const auto p = segment_piece({c.r, c.R, c.flat, c.count, c.gap});
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->angle, c.flat / c.count, 1e-12);
        // The polygon's arcs are chords 0.05 degrees long: its area falls short by a few in
        // ten million, its extents by R (1 - cos 0.025 degrees).
        EXPECT_NEAR(p->area, c.area, 1e-6 * c.area);
        EXPECT_NEAR(p->chord_outer, c.chord_outer, 1e-3);
        EXPECT_NEAR(p->rise_outer, c.rise_outer, 1e-3);
        EXPECT_NEAR(p->chord_inner, c.chord_inner, 1e-3);
        EXPECT_NEAR(p->diagonal, c.diagonal, 1e-3);
        EXPECT_NEAR(p->box.width, c.box_width, 1e-3);
        EXPECT_NEAR(p->box.height, c.box_height, 1e-3);
    }
}

TEST(SegmentPiece, NeighboursLeaveTheWeldGapAndCloseTheArc) {
    for (const TPieceCase& c : piece_cases) {
        SCOPED_TRACE(testing::Message() << c.flat << " / " << c.count << " gap " << c.gap);
        const auto p = segment_piece({c.r, c.R, c.flat, c.count, c.gap});
        ASSERT_TRUE(p);
        const double phi = c.flat / c.count;
        // Piece k turned to its place round the apex, the first against the pattern's right
        // edge; the seams lie at 90 - flat / 2 + k phi.
        for (int k = 0; k < c.count; ++k) {
            const double turn = -c.flat / 2 + (k + 0.5) * phi;
            const double right_seam = 90 - c.flat / 2 + k * phi, left_seam = right_seam + phi;
            for (TPoint2 corner : {p->outer_right, p->inner_right})
                EXPECT_NEAR(from_line(turned(corner, turn), right_seam), c.gap / 2, 1e-9 * c.R);
            for (TPoint2 corner : {p->outer_left, p->inner_left})
                EXPECT_NEAR(from_line(turned(corner, turn), left_seam), c.gap / 2, 1e-9 * c.R);
            if (k + 1 == c.count && c.flat < 360) continue;
            // Across each seam the next piece's corners lie the gap away (for a whole cone the
            // last seam closes on the first piece).
            const double next = turn + phi;
            EXPECT_NEAR(dist(turned(p->outer_left, turn), turned(p->outer_right, next)), c.gap,
                        1e-9 * c.R);
            EXPECT_NEAR(dist(turned(p->inner_left, turn), turned(p->inner_right, next)), c.gap,
                        1e-9 * c.R);
        }
    }
}

TEST(SegmentPiece, RefusesWhatMakesNoPiece) {
    const std::pair<TSegmentInput, const char*> cases[] = {
        {{-1, 300, 200, 2, 0}, "no ring"},
        {{300, 300, 200, 2, 0}, "no ring"},
        {{std::nan(""), 300, 200, 2, 0}, "no ring"},
        {{100, 300, 0, 2, 0}, "no sector angle"},
        {{100, 300, 361, 2, 0}, "no sector angle"},
        {{100, 300, 200, 0, 0}, "Segments takes a whole number from 1 to 360"},
        {{100, 300, 200, 361, 0}, "Segments takes a whole number from 1 to 360"},
        {{100, 300, 200, 1000000000, 0}, "Segments takes"},
        // A slender cone's pattern in 360: 17.45 wide along the arc, 99000 long.
        {{1000, 100000, 3.6, 360, 0}, "Segments: a piece would be 17.4533 wide"},
        // Pointed: a whole turn in one piece has no point where its trimmed edges meet, and
        // a gap this wide against a narrow sector puts that point past the outer arc.
        {{0, 300, 360, 1, 2}, "leaves nothing"},
        {{0, 300, 10, 1, 60}, "leaves nothing"},
        {{100, 300, 200, 2, -1}, "cannot be negative"},
        {{100, 300, 200, 2, 200}, "leaves nothing"},
        // 24 degrees a piece, but the gap takes 49 at the inner arc.
        {{30, 700, 120, 5, 25}, "leaves nothing"},
    };
    for (const auto& [in, why] : cases) {
        SCOPED_TRACE(why);
        const auto refusal = segment_refusal(in);
        ASSERT_TRUE(refusal);
        EXPECT_THAT(*refusal, HasSubstr(why));
        EXPECT_FALSE(segment_piece(in));
    }
}

TEST(Courses, StackBackIntoTheWholeCone) {
    // A, B, H of the cone, and the count.
    const double cones[][4] = {{3000, 400, 1500, 2}, {3000, 400, 6000, 5}, {800, 100, 300, 3}};
    for (const auto& [A, B, H, M] : cones) {
        const double beta = std::atan2((A - B) / 2, H), slant = std::hypot((A - B) / 2, H);
        const TCourseInput in{A,
                              B,
                              H,
                              A / 2 / std::sin(beta),
                              B / 2 / std::sin(beta),
                              360 * std::sin(beta),
                              static_cast<int>(M)};
        const auto cs = courses(in);
        ASSERT_EQ(cs.size(), static_cast<std::size_t>(M));
        EXPECT_NEAR(cs.front().diameter_a, A, 1e-9 * A);
        EXPECT_NEAR(cs.back().diameter_b, B, 1e-9 * A);
        double height = 0;
        for (std::size_t k = 0; k < cs.size(); ++k) {
            const TCourse& c = cs[k];
            height += c.height;
            if (k > 0) {
                EXPECT_NEAR(c.diameter_a, cs[k - 1].diameter_b, 1e-9 * A);
            }
            EXPECT_NEAR(std::hypot((c.diameter_a - c.diameter_b) / 2, c.height), slant / M,
                        1e-9 * slant);
            // Each band is a frustum of the same cone: its pattern's radii reach the apex.
            EXPECT_NEAR(c.large_radius, c.diameter_a / 2 / std::sin(beta), 1e-9 * A);
            EXPECT_NEAR(c.small_radius, c.diameter_b / 2 / std::sin(beta), 1e-9 * A);
            EXPECT_NEAR(c.flat_angle, 360 * std::sin(beta), 1e-9);
        }
        EXPECT_NEAR(height, H, 1e-9 * H);
    }
    EXPECT_TRUE(courses({100, 50, 50, 60, 30, 180, 0}).empty());
}

TEST(PiecesEntries, ReadAsTypedOrRefusedByName) {
    struct TCase {
        TPiecesEntries e;
        const char* refusal; // nullptr: read
    };
    const TCase cases[] = {
        {{}, nullptr},
        {{"6", "3", "", "", "100", "", "24"}, nullptr},
        {{" auto ", "", "2", "2", "", "8", ""}, nullptr},
        {{"0", "", "", "", "", "", ""}, "Segments takes a whole number from 1 to 360, or auto"},
        {{"2.5", "", "", "", "", "", ""}, "Segments takes"},
        {{"2", "-1", "", "", "", "", ""}, "WeldGap takes a length of 0 or more"},
        {{"2", "", "", "2", "", "", ""}, "Course needs Courses"},
        {{"", "", "x", "", "", "", ""}, "Courses takes a whole number from 1"},
        {{"", "", "", "", "0", "", ""}, "OrdinateStep takes a length above 0"},
        {{"", "", "", "", "", "", "nan"}, "Bends takes"},
        // Expressions, like every numeric entry; a count must still come out whole.
        {{"2*3", "3/16", "1+1", "", "2*50", "SQRT(64)", ""}, nullptr},
        {{"5/2", "", "", "", "", "", ""}, "Segments takes"},
        {{"", "1/0", "", "", "", "", ""}, "WeldGap takes"},
        {{"", "", "", "", "2-2", "", ""}, "OrdinateStep takes"},
        // Every count stops at what can be made, drawn and printed, and says where.
        {{"360", "", "100", "100", "", "1000", "1000"}, nullptr},
        {{"361", "", "", "", "", "", ""}, "Segments takes a whole number from 1 to 360"},
        {{"1000000000", "", "", "", "", "", ""}, "Segments takes a whole number from 1 to 360"},
        {{"", "", "1000000000", "", "", "", ""}, "Courses takes a whole number from 1 to 100"},
        {{"", "", "100", "101", "", "", ""}, "Course takes a whole number from 1 to 100"},
        {{"", "", "", "", "", "1001", ""}, "DividerSteps takes a whole number from 1 to 1000"},
        {{"", "", "", "", "", "", "1000000000"}, "Bends takes a whole number from 1 to 1000"},
        {{"", "", "", "", "", "", "1e300"}, "Bends takes a whole number from 1 to 1000"},
    };
    for (const TCase& c : cases) {
        const TPiecesRead r = read_pieces_entries(c.e);
        SCOPED_TRACE(c.e.Segments + "|" + c.e.WeldGap + "|" + c.e.Courses + "|" + c.e.Course + "|" +
                     c.e.OrdinateStep + "|" + c.e.DividerSteps + "|" + c.e.Bends);
        if (c.refusal)
            EXPECT_THAT(r.refusal, HasSubstr(c.refusal));
        else
            EXPECT_TRUE(r.ok()) << r.refusal;
    }
    const TPiecesRequest rq = read_pieces_entries(cases[1].e).request;
    EXPECT_EQ(rq.segments, 6);
    EXPECT_EQ(rq.weld_gap, 3);
    EXPECT_EQ(rq.ordinate_step, 100);
    EXPECT_EQ(rq.bends, 24);
    EXPECT_TRUE(rq.cuts() && rq.report);
    const TPiecesRequest typed = read_pieces_entries(cases[10].e).request;
    EXPECT_EQ(typed.segments, 6);
    EXPECT_DOUBLE_EQ(typed.weld_gap, 0.1875);
    EXPECT_EQ(typed.courses, 2);
    EXPECT_EQ(typed.ordinate_step, 100);
    EXPECT_EQ(typed.divider_steps, 8);
    const TPiecesRequest fit = read_pieces_entries(cases[2].e).request;
    EXPECT_TRUE(fit.segments_auto);
    EXPECT_EQ(fit.courses, 2);
    EXPECT_EQ(fit.course, 2);
    EXPECT_EQ(fit.divider_steps, 8);
    // Nothing typed asks for nothing: the whole pattern, as before.
    const TPiecesRequest none = read_pieces_entries({}).request;
    EXPECT_FALSE(none.any() || none.report);
    // The command line names its options instead.
    EXPECT_EQ(read_pieces_entries({"0", "", "", "", "", "", ""},
                                  [](const char*) { return std::string("--segments"); })
                  .refusal,
              "--segments takes a whole number from 1 to 360, or auto");
}

TSolvedCone solved(double A, double B, double H, bool full = true) {
    TConeInput in;
    in.diameter_a = A;
    in.diameter_b = B;
    in.height_f = H;
    in.full_cone = full;
    in.pointed = B == 0;
    const TConeSolution s = solve_cone(in);
    EXPECT_TRUE(s.ok()) << s.refusal;
    return s.cone;
}

TPiecesRequest asking(int segments, int courses, int bends, double ordinate_step = 0,
                      int divider_steps = 0) {
    TPiecesRequest rq;
    rq.segments = segments;
    rq.courses = courses;
    rq.bends = bends;
    rq.ordinate_step = ordinate_step;
    rq.divider_steps = divider_steps;
    return rq;
}

// What no shop makes is refused with the entry to put right, even when the counts come
// from the window's own boxes rather than from typed text.
TEST(ConePieces, RefusesWhatNoShopMakesAndNamesTheEntry) {
    struct TCase {
        double A, B, H;
        bool full;
        TPiecesRequest rq;
        const char* refusal; // nullptr: made
    };
    const TCase cases[] = {
        // Fewer than 3 facets (2 for a half cone) form no cone.
        {2000, 1000, 500, true, asking(1, 0, 1), "Bends: 1 bend form no cone"},
        {2000, 1000, 500, true, asking(1, 0, 2), "Bends: 2 bends form no cone"},
        {2000, 1000, 500, true, asking(1, 0, 3), nullptr},
        {2000, 1000, 500, false, asking(1, 0, 1), "Bends: 1 bend form no cone"},
        {2000, 1000, 500, false, asking(1, 0, 2), nullptr},
        {2000, 1000, 500, true, asking(1, 0, 1001), "Bends takes a whole number up to 1000"},
        // A slender cone in 360 gives staves 17 wide and 100 m long; in 36 they are cut.
        {2000, 1000, 100000, true, asking(360, 0, 0), "Segments: a piece would be"},
        {2000, 1000, 100000, true, asking(36, 0, 0), nullptr},
        // A short wall in 100 courses gives bands 5 wide and 6283 round.
        {2000, 1000, 10, true, asking(1, 100, 0), "Courses: a course would be 5.001 wide"},
        {2000, 1000, 10, true, asking(1, 10, 0), nullptr},
        {2000, 1000, 500, true, asking(1, 101, 0), "Courses takes a whole number up to 100"},
        // The marking-out table is whole or refused: 0.05 needs 14,914 rows.
        {2000, 1000, 500, true, asking(4, 0, 0, 0.05), "Ordinate step .05 needs 14914 rows"},
        {2000, 1000, 500, true, asking(4, 0, 0, 0.1), nullptr},
        {2000, 1000, 500, true, asking(4, 0, 0, 1, 1001), "Divider steps takes a whole number"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.A << " " << c.B << " " << c.H << " segments "
                                        << c.rq.segments << " courses " << c.rq.courses << " bends "
                                        << c.rq.bends << " step " << c.rq.ordinate_step);
        const TPiecesOutcome out = cone_pieces(c.rq, solved(c.A, c.B, c.H, c.full), 0, 0, 0);
        if (c.refusal) {
            EXPECT_FALSE(out.pieces);
            EXPECT_THAT(out.refusal, HasSubstr(c.refusal));
        } else {
            EXPECT_TRUE(out.pieces) << out.refusal;
        }
    }
}

TEST(MarkingOut, ATableIsWholeUpToItsLimitAndNoneBeyond) {
    // R 1000 over 90 degrees: the chord's end lies 707.1068 out from the middle.
    const double end = 1000 * std::sin(pi / 4);
    for (const double rows : {2.0, 137.0, double(max_ordinate_rows)}) {
        SCOPED_TRACE(rows);
        // A step that leaves the last row a part of a step short of the end.
        const double step = end / (rows - 1.5);
        EXPECT_EQ(ordinate_rows(1000, 90, step), rows);
        const auto t = arc_ordinates(1000, 90, step, 0);
        ASSERT_TRUE(t);
        ASSERT_EQ(t->points.size(), static_cast<std::size_t>(rows));
        EXPECT_NEAR(t->points.back().first, end, 1e-9);
        EXPECT_NEAR(t->points[t->points.size() - 2].first, (rows - 2) * step, 1e-9);
    }
    EXPECT_EQ(ordinate_rows(1000, 90, end / max_ordinate_rows), max_ordinate_rows + 1);
    EXPECT_FALSE(arc_ordinates(1000, 90, end / max_ordinate_rows, 0));
    EXPECT_FALSE(arc_ordinates(1000, 90, 1e-300, 0));
}

// A headless Calculate of the 3 m hopper on a 3000 x 1500 plate, then its pieces.
struct THopper {
    TWindowControls controls;
    TWindowState state;
    std::vector<std::string> messages;
    TConeJob job{controls, state, [this](const std::string& m) { messages.push_back(m); }};
    std::optional<TConePieces> pieces;

    explicit THopper(TPiecesRequest rq, const char* units = "mm", const char* thickness = "") {
        controls.DiameterA = "3000";
        controls.DiameterB = "600";
        controls.HeightF = "1500";
        controls.SheetWidth = "3000";
        controls.SheetHeight = "1500";
        controls.ClearenceEdit = "10";
        controls.Plate.Units = units;
        controls.Plate.Thickness = thickness;
        if (*thickness) controls.Plate.Material = "steel";
        job.NestOptions.asked = true;
        job.NestOptions.margin = 10;
        if (CalculateClick(job)) pieces = pieces_stage(job, rq).pieces;
    }
};

TPiecesRequest cut_in(int segments, double gap) {
    TPiecesRequest rq;
    rq.segments = segments;
    rq.weld_gap = gap;
    return rq;
}

TEST(PiecesNesting, PiecesNestAsPairsAndTheBestIsNeverBelowTheGrid) {
    for (int n : {6, 8, 12, 16}) {
        SCOPED_TRACE(n);
        THopper h(cut_in(n, 3));
        ASSERT_TRUE(h.pieces) << (h.messages.empty() ? "" : h.messages[0]);
        ASSERT_TRUE(h.job.Nesting);
        const TNesting& nest = *h.job.Nesting;
        // The piece is what is nested, not the whole pattern.
        EXPECT_DOUBLE_EQ(nest.input.piece.area, h.pieces->piece.area);
        ASSERT_GE(nest.layouts.size(), 3u);
        EXPECT_EQ(nest.layouts[0].name, "grid");
        EXPECT_EQ(nest.layouts[0].count, h.state.count_as_given);
        EXPECT_EQ(nest.layouts[1].count, h.state.count_turned);
        EXPECT_GE(nest.layouts[nest.best].count,
                  std::max(h.state.count_as_given, h.state.count_turned));
        EXPECT_THAT(h.controls.Label17, HasSubstr("Best: "));
    }
    // A sixth of the hopper stands 1462 across its smallest rectangle: one fits the plate in a
    // grid, two interlock as a pair turned half a turn.
    THopper six(cut_in(6, 3));
    ASSERT_TRUE(six.job.Nesting);
    EXPECT_EQ(six.state.count_as_given, 1);
    const TNestLayout& best = six.job.Nesting->layouts[six.job.Nesting->best];
    EXPECT_THAT(best.name, HasSubstr("pairs"));
    EXPECT_EQ(best.count, 2);
}

// A headless Calculate of a cone on a sheet with clearance and margin, then its pieces.
struct TSheetJob {
    TWindowControls controls;
    TWindowState state;
    std::vector<std::string> messages;
    TConeJob job{controls, state, [this](const std::string& m) { messages.push_back(m); }};
    TPiecesOutcome outcome;

    TSheetJob(const char* A, const char* B, const char* H, const char* W, const char* SH,
              const char* clearance, double margin, TPiecesRequest rq) {
        controls.DiameterA = A;
        controls.DiameterB = B;
        controls.HeightF = H;
        controls.SheetWidth = W;
        controls.SheetHeight = SH;
        controls.ClearenceEdit = clearance;
        job.NestOptions.asked = margin > 0;
        job.NestOptions.margin = margin;
        if (CalculateClick(job)) {
            messages.clear();
            outcome = pieces_stage(job, rq);
        }
    }
};

TEST(PiecesNesting, AutoChoosesAPieceThatFitsInsideTheMarginAndClearance) {
    TPiecesRequest rq;
    rq.segments_auto = true;
    // Two segments' box (2460 x 1084) fits the sheet, not the 1090 left inside a margin of
    // 200 and a clearance of 5: three do.
    TSheetJob margin("2000", "1000", "800", "1500", "3000", "5", 200, rq);
    ASSERT_TRUE(margin.outcome.pieces) << margin.outcome.refusal;
    EXPECT_EQ(margin.outcome.pieces->piece.count, 3);
    EXPECT_GE(std::max(margin.state.count_as_given, margin.state.count_turned), 1);
    // Without a margin the clearance alone is kept free.
    TSheetJob clearance("2000", "1000", "800", "1500", "3000", "5", 0, rq);
    ASSERT_TRUE(clearance.outcome.pieces);
    EXPECT_EQ(clearance.outcome.pieces->piece.count, 2);
    EXPECT_GE(std::max(clearance.state.count_as_given, clearance.state.count_turned), 1);
}

TEST(PiecesNesting, PiecesPastTheDrawingLimitAreCountedNotAllDrawn) {
    // The whole pattern nests 23120 a sheet, within the limit; its eighths do not.
    TSheetJob small("10", "5", "5", "3000", "1500", "0", 0, cut_in(8, 0));
    ASSERT_TRUE(small.outcome.pieces) << small.outcome.refusal;
    EXPECT_GT(small.state.count_as_given, max_drawn_copies);
    EXPECT_THAT(small.messages, ::testing::Contains("Sheet layout too large to draw every piece"));
    const TPieceLayout layout = piece_layout(small.outcome.pieces->piece, 3000, 1500, 0);
    EXPECT_EQ(layout.as_given.count, small.state.count_as_given);
    EXPECT_EQ(std::ssize(layout.as_given.placements), max_drawn_copies);
    // Within it, nothing is said.
    TSheetJob within("10", "5", "5", "300", "150", "0", 0, cut_in(8, 0));
    ASSERT_TRUE(within.outcome.pieces);
    EXPECT_THAT(within.messages, ::testing::IsEmpty());
}

// A pointed cone's pieces are plain sectors; its tip course is the whole pattern's case.
TEST(PointedPieces, SectorsWithoutAnInnerArc) {
    const TSolvedCone cone = solved(1000, 0, 800);
    ASSERT_EQ(cone.small_radius, 0);
    const double R = cone.large_radius, flat = cone.flat_angle;
    for (double gap : {0.0, 4.0}) {
        SCOPED_TRACE(gap);
        const TPiecesOutcome out = cone_pieces(cut_in(4, gap), cone, 0, 0, 0);
        ASSERT_TRUE(out.pieces) << out.refusal;
        const TSegmentPiece& p = out.pieces->piece;
        ASSERT_EQ(p.outline.size(), 3u);
        int arcs = 0;
        for (const TOutlinePart& part : p.outline) {
            if (!part.arc) continue;
            ++arcs;
            EXPECT_EQ(part.r, R);
        }
        EXPECT_EQ(arcs, 1);
        // The trimmed edges meet on the middle line, g / (2 sin(phi / 2)) out.
        const double tip = gap / 2 / std::sin(flat / 4 / 2 * pi / 180);
        EXPECT_NEAR(dist(p.inner_left, {0, tip}), 0, 1e-9);
        EXPECT_NEAR(dist(p.inner_right, {0, tip}), 0, 1e-9);
        EXPECT_EQ(p.chord_inner, 0);
        if (gap == 0) {
            EXPECT_NEAR(p.area, R * R * flat / 4 * pi / 180 / 2, 1e-9 * p.area);
        }
    }
    TPiecesRequest rq = cut_in(1, 0);
    rq.courses = 3;
    rq.course = 3;
    const TPiecesOutcome tip = cone_pieces(rq, cone, 0, 0, 0);
    ASSERT_TRUE(tip.pieces) << tip.refusal;
    ASSERT_EQ(tip.pieces->courses.size(), 3u);
    EXPECT_EQ(tip.pieces->shown.small_radius, 0);
    EXPECT_EQ(tip.pieces->shown.diameter_b, 0);
    EXPECT_NEAR(tip.pieces->piece.large_radius, R / 3, 1e-9 * R);
    EXPECT_NEAR(tip.pieces->piece.area, R * R / 9 * flat * pi / 180 / 2, 1e-9 * R * R);
}

TEST(PiecesWeight, APieceWeighsItsShareOfThePlateInTheJobsUnits) {
    for (const char* units : {"mm", "in"}) {
        SCOPED_TRACE(units);
        // Without a gap the pieces are the pattern cut up: six weigh what the pattern weighs.
        THopper h(cut_in(6, 0), units, "5");
        ASSERT_TRUE(h.pieces);
        ASSERT_TRUE(h.pieces->piece.weight);
        ASSERT_TRUE(h.job.Cone);
        EXPECT_NEAR(6 * *h.pieces->piece.weight, h.job.Cone->plate.weight,
                    1e-9 * h.job.Cone->plate.weight);
        // Steel: 7.85 g/cm3, or 0.2836 lb/in3.
        const double volume = h.pieces->piece.area * 5;
        EXPECT_NEAR(*h.pieces->piece.weight,
                    std::string(units) == "mm" ? volume * 7.85e-6 : volume * 0.28359,
                    1e-4 * *h.pieces->piece.weight);
        std::string rows;
        for (const auto& row : pieces_sheet_rows(*h.pieces))
            for (const auto& cell : row)
                rows += cell + "|";
        EXPECT_THAT(rows, HasSubstr(std::string(units) == "mm" ? " kg|" : " lb|"));
    }
    // No thickness, no weight.
    THopper thin(cut_in(6, 0));
    ASSERT_TRUE(thin.pieces);
    EXPECT_FALSE(thin.pieces->piece.weight);
}

TEST(PiecesOutputs, TheSvgAndTheTemplateDrawThePieceToCut) {
    THopper h(cut_in(6, 3));
    ASSERT_TRUE(h.pieces);
    const TSegmentPiece& p = h.pieces->piece;
    const TVectorDrawing d = pattern_svg_drawing(h.state, TLengthUnit::Millimetre);
    ASSERT_EQ(d.groups.size(), 1u);
    const TVectorGroup outline = pattern_outline(h.state);
    for (const TVectorGroup* g : {&d.groups.front(), &outline}) {
        ASSERT_EQ(g->items.size(), 4u);
        int arcs = 0;
        for (const auto& item : g->items) {
            if (const auto* a = std::get_if<TVectorArc>(&item)) {
                ++arcs;
                // The trimmed arcs of the piece, not the pattern's.
                const double span = a->Sweep();
                EXPECT_NEAR(span, a->radius > p.small_radius ? p.outer_span : p.inner_span, 1e-9);
                EXPECT_NEAR(a->StartX(),
                            a->radius > p.small_radius ? p.outer_right.x : p.inner_right.x, 1e-6);
            } else {
                const auto& l = std::get<TVectorLine>(item);
                EXPECT_NEAR(std::hypot(l.x2 - l.x1, l.y2 - l.y1),
                            dist(p.outer_right, p.inner_right), 1e-6);
            }
        }
        EXPECT_EQ(arcs, 2);
    }
    const auto t = job_template(h.controls, h.state, TTileSettings{}, TLengthUnit::Millimetre);
    ASSERT_TRUE(t);
    // Tiled over the piece, not the pattern: the piece's chord across, and the map page says
    // which piece it is.
    EXPECT_NEAR(t->tiling.pattern.Width(), p.chord_outer, 1e-6);
    std::string words;
    for (const auto& g : t->pages.front().drawing.groups)
        for (const auto& item : g.items)
            if (const auto* text = std::get_if<TVectorText>(&item)) words += text->text + "\n";
    EXPECT_THAT(words, HasSubstr("Piece: 1 of 6 segments, angle 37.4817"));

    // Without pieces the outputs are the whole pattern's, as always.
    THopper whole(TPiecesRequest{});
    EXPECT_FALSE(whole.state.piece);
    const TVectorDrawing w = pattern_svg_drawing(whole.state, TLengthUnit::Millimetre);
    ASSERT_EQ(w.groups.front().items.size(), 4u);
    EXPECT_NEAR(std::get<TVectorArc>(w.groups.front().items[0]).Sweep(), whole.state.flat_angle,
                1e-9);
}

std::string sheet_text(const TConePieces& pieces) {
    std::string text;
    for (const auto& row : pieces_sheet_rows(pieces))
        for (const auto& cell : row)
            text += cell + "|";
    return text;
}

TEST(PiecesSheet, ADividerSettingOnlyWhenItsStepsAreAsked) {
    TPiecesRequest rq = cut_in(6, 3);
    rq.ordinate_step = 100;
    THopper table(rq);
    ASSERT_TRUE(table.pieces);
    EXPECT_THAT(sheet_text(*table.pieces), HasSubstr("Outer x / y|"));
    EXPECT_THAT(sheet_text(*table.pieces), ::testing::Not(HasSubstr("Divider")));
    rq.divider_steps = 8;
    THopper divided(rq);
    ASSERT_TRUE(divided.pieces);
    EXPECT_THAT(sheet_text(*divided.pieces), HasSubstr("Outer Divider: "));
}

std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PiecesJobFile, TheRequestIsSavedAfterTheOtherKeysAndOpensAgain) {
    TTempFolder folder;
    const std::string file = folder.File("hopper.cone");
    TWindowControls c;
    c.DiameterA = "3000";
    c.Plate.Thickness = "5";
    c.Pieces = {"6", "3", "2", "1", "100", "8", "24"};
    ASSERT_TRUE(save_data(file, c, {}));
    const std::string text = read_file(file);
    EXPECT_THAT(text, HasSubstr("Clearence=0\nThickness=5\nSegments=6\nWeldGap=3\nCourses=2\n"
                                "Course=1\nOrdinateStep=100\nDividerSteps=8\nBends=24\n"));
    TWindowControls back;
    ASSERT_TRUE(load_data(file, back, {}));
    std::vector<std::string> saved, opened;
    visit_pieces_entries(c.Pieces, [&](const char*, const std::string& t) { saved.push_back(t); });
    visit_pieces_entries(back.Pieces,
                         [&](const char*, const std::string& t) { opened.push_back(t); });
    EXPECT_EQ(opened, saved);

    // A job without pieces writes no pieces key, and reads as no pieces.
    const std::string plain = folder.File("plain.cone");
    TWindowControls p;
    p.DiameterA = "3000";
    ASSERT_TRUE(save_data(plain, p, {}));
    EXPECT_THAT(read_file(plain), ::testing::Not(HasSubstr("Segments")));
    TWindowControls read = c;
    ASSERT_TRUE(load_data(plain, read, {}));
    EXPECT_FALSE(read.Pieces.used());
    // Saved again without pieces, a file that had them keeps the keys, emptied.
    ASSERT_TRUE(save_data(file, p, {}));
    EXPECT_THAT(read_file(file), HasSubstr("Segments=\n"));
    ASSERT_TRUE(load_data(file, read, {}));
    EXPECT_FALSE(read.Pieces.used());
}

} // namespace
