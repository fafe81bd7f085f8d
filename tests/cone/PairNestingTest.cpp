// Nesting that saves plate, through Calculate: pairs layouts, the best of all, yield, remnant
// and quantity, and that nothing of it happens unless asked for.

#include "PairNesting.h"
#include "PatternFixture.h"
#include "PiecesStage.h"
#include "SheetNesting.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>

using ::testing::IsEmpty;

namespace {

class PairNesting : public TCalcFixture {
  protected:
    void Nest(bool best, double margin, std::int64_t quantity = 0) {
        job.NestOptions = {true, best, margin, quantity};
    }
    const TNestLayout& Layout(const std::string& name) const {
        for (const auto& l : job.Result.nesting->layouts)
            if (l.name == name) return l;
        throw std::runtime_error("no layout " + name);
    }
};

TEST_F(PairNesting, FanOnAShopPlateTakesNineAsPairsAgainstSixInTheGrid) {
    Enter("400", "200", "200", true);
    EnterSheet("1250", "2500", "10");
    Nest(true, 10, 20);
    ASSERT_TRUE(Calculate());
    EXPECT_THAT(messages, IsEmpty());
    ASSERT_TRUE(job.Result.nesting);
    const TNesting& n = *job.Result.nesting;
    const std::int64_t grid = std::max(Layout("grid").count, Layout("grid turned").count);
    // One column of six rows, or two columns of three on the turned sheet.
    EXPECT_EQ(grid, 6);
    const TNestLayout& best = n.layouts[n.best];
    EXPECT_EQ(best.name.rfind("pairs", 0), 0u) << best.name;
    EXPECT_EQ(best.count, 9);
    EXPECT_EQ(n.chosen, n.best);
    // Yield from the annular sector's own area: (R^2 - r^2) pi Fa / 360.
    const double area =
        std::numbers::pi * state.flat_angle / 360 *
        (state.large_radius * state.large_radius - state.small_radius * state.small_radius);
    EXPECT_NEAR(best.yield_percent, 9 * area / (1250.0 * 2500) * 100, 1e-9);
    // 20 pieces: three sheets, two on the last.
    ASSERT_TRUE(n.quantity);
    EXPECT_EQ(n.quantity->sheets, 3);
    EXPECT_EQ(n.quantity->last_sheet, 2);
    EXPECT_NEAR(n.quantity->yield_percent, 20 * area / (3 * 1250.0 * 2500) * 100, 1e-9);
    // The Sheet view shows one sheet with the best layout's pieces (outer arcs on layer 1).
    EXPECT_EQ(shapes(sheet, 13).size(), 1u);
    EXPECT_EQ(shapes(sheet, 3, 1).size(), 9u);
    EXPECT_NE(controls.Label17.find("Best: " + best.name + " = 9 pcs."), std::string::npos)
        << controls.Label17;
    EXPECT_NE(controls.Label17.find("20 pcs. = 3 sheets, last 2 pcs."), std::string::npos);
}

TEST_F(PairNesting, BestNeverCountsFewerThanTheGridAndRemnantsFitTheSheet) {
    struct TCase {
        const char *a, *b, *h;
        bool full;
        const char *cl, *w, *ht;
        double margin;
    };
    const TCase cases[] = {
        {"20", "10", "5", true, ".1", "100", "200", 0},
        {"20", "10", "5", false, ".1", "100", "200", 0},
        {"100", "60", "80", true, ".5", "1000", "2000", 5},
        {"20", "19", "1", true, ".1", "100", "50", 0},
        {"400", "200", "200", true, "10", "3000", "1500", 10},
        {"400", "200", "200", false, "10", "3000", "1500", 10},
        {"300", "100", "600", true, "5", "3000", "1500", 10},
        {"1000", "950", "100", true, "5", "3000", "1500", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + c.h + (c.full ? "" : " half"));
        Enter(c.a, c.b, c.h, c.full);
        EnterSheet(c.w, c.ht, c.cl);
        Nest(true, c.margin);
        ASSERT_TRUE(Calculate());
        ASSERT_TRUE(job.Result.nesting);
        const TNesting& n = *job.Result.nesting;
        ASSERT_GE(n.layouts.size(), 3u);
        const TNestLayout& best = n.layouts[n.best];
        for (const auto& l : n.layouts) {
            EXPECT_LE(l.count, best.count) << l.name;
            EXPECT_LE(l.remnant.width, std::stod(c.w)) << l.name;
            EXPECT_LE(l.remnant.height, std::stod(c.ht)) << l.name;
            EXPECT_EQ(static_cast<std::int64_t>(l.places.size()), l.count) << l.name;
        }
        EXPECT_GE(best.count, std::max(state.count_as_given, state.count_turned));
    }
}

// A square sheet has one grid only. The quantity of the grid shown counts sheets of the pieces
// drawn on it, whatever other layouts were tried beside it.
TEST_F(PairNesting, QuantityOnASquareSheetCountsTheGridShown) {
    struct TCase {
        const char *a, *b, *h;
        bool full;
        const char *cl, *side;
        std::int64_t quantity;
    };
    const TCase cases[] = {
        {"100", "0", "300", true, "3", "1000", 100}, // 9 a sheet: 12 sheets, the last with 1
        {"100", "0", "300", true, "0", "1000", 50},
        {"100", "0", "300", false, "3", "1000", 100},
        {"20", "10", "5", true, ".1", "100", 40},
        {"20", "10", "5", false, ".1", "100", 40},
        {"20", "10", "5", true, "0", "100", 16},
        {"400", "200", "200", true, "10", "1250", 20},
        {"400", "200", "200", false, "10", "1250", 20},
        {"400", "200", "200", true, "10", "2500", 50},
        {"300", "100", "600", true, "5", "1500", 30},
        {"300", "100", "600", false, "5", "1500", 30},
        {"1000", "950", "100", true, "5", "3000", 10},
        {"1000", "950", "100", false, "5", "3000", 10},
        {"100", "60", "80", true, ".5", "1000", 200},
        {"100", "60", "80", false, ".5", "1000", 200},
        {"200", "196", "30", true, "2", "800", 7},
        {"60", "20", "100", true, "3", "500", 25},
        {"60", "20", "100", false, "3", "500", 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + c.h + (c.full ? "" : " half") + " on " +
                     c.side + " clearance " + c.cl);
        Enter(c.a, c.b, c.h, c.full);
        EnterSheet(c.side, c.side, c.cl);
        Nest(false, 0, c.quantity);
        ASSERT_TRUE(Calculate());
        ASSERT_TRUE(job.Result.nesting && job.Result.nesting->quantity);
        const TNesting& n = *job.Result.nesting;
        EXPECT_EQ(n.layouts[n.chosen].name, "grid");
        // The pieces the Sheet view shows, one outer arc each.
        const auto per_sheet = static_cast<std::int64_t>(shapes(sheet, 3, 1).size());
        ASSERT_GT(per_sheet, 0);
        const std::int64_t sheets = (c.quantity + per_sheet - 1) / per_sheet;
        EXPECT_EQ(n.quantity->sheets, sheets) << per_sheet << " a sheet";
        EXPECT_EQ(n.quantity->last_sheet, c.quantity - (sheets - 1) * per_sheet);
        EXPECT_NE(controls.Label17.find(std::to_string(c.quantity) +
                                        " pcs. = " + std::to_string(sheets) + " sheets"),
                  std::string::npos)
            << controls.Label17;
    }
    // The job a shop saw it on: 9 a sheet.
    Enter("100", "0", "300", true);
    EnterSheet("1000", "1000", "3");
    Nest(false, 0, 100);
    ASSERT_TRUE(Calculate());
    EXPECT_NE(controls.Label17.find("100 pcs. = 12 sheets, last 1 pcs."), std::string::npos)
        << controls.Label17;
}

// A job nests alike in millimetres and in inches: every length divided by 25.4 gives the same
// count in every layout. Margins put a cluster exactly on the edge of the usable sheet.
TEST_F(PairNesting, CountsDoNotChangeWithTheUnit) {
    struct TCase {
        double a, b, h;
        bool full;
        double w, ht, margin;
        int segments;
    };
    const TCase cases[] = {
        {2000, 1600, 300, true, 2000, 1000, 10, 4}, // 2 pieces, not 1 in inches
        {400, 200, 200, true, 2000, 1000, 10, 1},   {400, 200, 200, false, 2500, 1250, 10, 1},
        {400, 200, 200, false, 2500, 1250, 25, 1},  {1000, 950, 100, false, 3000, 1500, 10, 1},
        {300, 100, 600, true, 2500, 1250, 10, 1},   {100, 0, 300, true, 2000, 1000, 10, 1},
        {100, 0, 300, false, 3000, 1500, 25, 1},
    };
    const auto text = [](double v) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        return std::string(buf);
    };
    for (const auto& c : cases) {
        std::map<std::string, std::int64_t> counts[2];
        for (const double unit : {1.0, 25.4}) {
            SCOPED_TRACE(text(c.a) + " " + text(c.b) + " " + text(c.h) + (c.full ? "" : " half") +
                         " in " + (unit == 1 ? "mm" : "inches"));
            Enter(text(c.a / unit), text(c.b / unit), text(c.h / unit), c.full);
            EnterSheet(text(c.w / unit), text(c.ht / unit), text(3 / unit));
            Nest(true, c.margin / unit);
            ASSERT_TRUE(Calculate());
            if (c.segments > 1) {
                TPiecesRequest pieces;
                pieces.segments = c.segments;
                ASSERT_TRUE(pieces_stage(job, pieces).pieces);
            }
            ASSERT_TRUE(job.Result.nesting);
            for (const auto& l : job.Result.nesting->layouts)
                counts[unit == 1 ? 0 : 1][l.name] = l.count;
        }
        EXPECT_EQ(counts[0], counts[1]) << c.a << " " << c.b << " " << c.h;
    }
}

// A pointed cone's sector ends in its apex: the best layout cuts one arc and two edges a piece.
TEST_F(PairNesting, PointedConeBestLayoutCutsNoInnerArc) {
    Enter("100", "0", "300", true);
    EnterSheet("1000", "1000", "3");
    Nest(true, 10);
    ASSERT_TRUE(Calculate());
    ASSERT_TRUE(job.Result.nesting);
    const std::int64_t count = job.Result.nesting->layouts[job.Result.nesting->best].count;
    ASSERT_GT(count, 0);
    const auto arcs = shapes(sheet, 3);
    EXPECT_EQ(std::ssize(arcs), count);
    for (const TShape& a : arcs)
        EXPECT_NEAR(a.c[4], state.large_radius, 1e-9);
    // Each edge runs from the apex to the outer arc; the sheet's own edges are longer.
    const auto edges = shapes(sheet, 2, 3);
    EXPECT_EQ(std::count_if(edges.begin(), edges.end(),
                            [&](const TShape& e) {
                                return std::abs(std::hypot(e.c[4] - e.c[1], e.c[5] - e.c[2]) -
                                                state.large_radius) < 1e-9;
                            }),
              2 * count);
}

TEST_F(PairNesting, NothingChangesUntilAskedForAndMarginZeroKeepsTheGrid) {
    Enter("20", "10", "5", true);
    EnterSheet("100", "200", ".1");
    ASSERT_TRUE(Calculate());
    EXPECT_FALSE(job.Result.nesting);
    const std::string label = controls.Label17;
    const auto copies = shapes(sheet, 3, 1);
    EXPECT_EQ(label, "Sheet:\r\n100 X 200 = 30 pcs.\r\nSheet:\r\n200 X 100 = 35 pcs.");

    // Asked for with margin 0 and the grid shown: the same grids, one line more.
    Nest(false, 0);
    ASSERT_TRUE(Calculate());
    ASSERT_TRUE(job.Result.nesting);
    EXPECT_EQ(state.count_as_given, 30);
    EXPECT_EQ(state.count_turned, 35);
    EXPECT_EQ(shapes(sheet, 3, 1).size(), copies.size());
    EXPECT_EQ(controls.Label17.rfind(label + "\r\nBest: ", 0), 0u) << controls.Label17;
    EXPECT_EQ(job.Result.nesting->layouts[job.Result.nesting->chosen].name, "grid turned");
}

TEST_F(PairNesting, MarginKeepsTheGridOffTheEdges) {
    Enter("20", "10", "5", true);
    EnterSheet("100", "200", ".1");
    Nest(false, 10);
    ASSERT_TRUE(Calculate());
    ASSERT_TRUE(job.Result.sheet);
    // The as-entered sheet spans x -100..0: copies' apexes at least a margin plus the
    // piece's half width from its sides, its lowest points a margin up.
    for (const auto& p : job.Result.sheet->as_given.placements) {
        EXPECT_LE(p.apex.x, -10 - state.large_radius + 1e-9);
        EXPECT_GE(p.apex.x, -90 + state.large_radius - 1e-9);
    }
    // Two columns of nine rows fit in the 80 x 180 inside the margins, not three of ten.
    EXPECT_EQ(state.count_as_given, 18);

    // A negative margin is refused like a negative clearance.
    messages.clear();
    Nest(true, -1);
    ASSERT_TRUE(Calculate());
    EXPECT_THAT(messages, ::testing::ElementsAre("Margin must not be negative"));
    EXPECT_EQ(state.count_as_given, 0);
    EXPECT_FALSE(job.Result.nesting);
}

} // namespace
