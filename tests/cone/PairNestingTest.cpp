// Nesting that saves plate, through Calculate: pairs layouts, the best of all, yield, remnant
// and quantity, and that nothing of it happens unless asked for.

#include "FillNesting.h"
#include "PairNesting.h"
#include "PatternFixture.h"
#include "PiecesStage.h"
#include "SheetNesting.h"

#include <algorithm>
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

namespace {

// Rectangles as plain polygons, apart from the nesting's own outline code: corners turned by
// cos and sin, the gap between two convex polygons from their vertices and edges.
using TCorners = std::vector<std::pair<double, double>>;

TCorners rectangle_at(double w, double h, const TPiecePlace& p) {
    const double a = (90.0 * p.quarter_turns + p.degrees) * std::numbers::pi / 180;
    TCorners out;
    for (auto [x, y] : TCorners{{0, 0}, {w, 0}, {w, h}, {0, h}})
        out.push_back({p.at.x + x * std::cos(a) - y * std::sin(a),
                       p.at.y + x * std::sin(a) + y * std::cos(a)});
    return out;
}

double point_edge(std::pair<double, double> p, std::pair<double, double> a,
                  std::pair<double, double> b) {
    const double dx = b.first - a.first, dy = b.second - a.second;
    const double t = std::clamp(((p.first - a.first) * dx + (p.second - a.second) * dy) /
                                    (dx * dx + dy * dy),
                                0.0, 1.0);
    return std::hypot(p.first - a.first - t * dx, p.second - a.second - t * dy);
}

// Separated along some edge's normal, or overlapping (gap 0).
double polygon_gap(const TCorners& a, const TCorners& b) {
    bool apart = false;
    for (const TCorners* poly : {&a, &b})
        for (std::size_t i = 0; i < poly->size(); ++i) {
            const auto p = (*poly)[i], q = (*poly)[(i + 1) % poly->size()];
            const double nx = q.second - p.second, ny = p.first - q.first;
            auto range = [&](const TCorners& c) {
                double lo = 1e300, hi = -1e300;
                for (auto [x, y] : c)
                    lo = std::min(lo, x * nx + y * ny), hi = std::max(hi, x * nx + y * ny);
                return std::pair{lo, hi};
            };
            const auto [alo, ahi] = range(a);
            const auto [blo, bhi] = range(b);
            if (ahi < blo || bhi < alo) apart = true;
        }
    if (!apart) return 0;
    double gap = 1e300;
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j) {
            gap = std::min(gap, point_edge(a[i], b[j], b[(j + 1) % 4]));
            gap = std::min(gap, point_edge(b[i], a[j], a[(j + 1) % 4]));
        }
    return gap;
}

TNestPiece rectangle(double w, double h) {
    TNestPiece piece;
    piece.outline = {outline_segment(0, 0, w, 0), outline_segment(w, 0, w, h),
                     outline_segment(w, h, 0, h), outline_segment(0, h, 0, 0)};
    piece.area = w * h;
    return piece;
}

// Three columns of two 300 x 200 rectangles leave a strip 205 wide: one more fits there turned
// a quarter, and no single lattice, turned any way, holds seven.
TEST(FillNesting, StripBesideTheGridTakesAPieceTurnedAQuarter) {
    TNestInput in;
    in.piece = rectangle(300, 200);
    in.sheet_width = 1130, in.sheet_height = 420, in.clearance = 5, in.margin = 5;
    TNestLayout grid;
    grid.name = "grid";
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            grid.places.push_back({{5.0 + i * 305, 5.0 + j * 205}, 0});
    finish_layout(grid, in);
    ASSERT_EQ(grid.count, 6);

    const std::vector<TNestLayout> filled = filled_layouts(in, {grid});
    ASSERT_FALSE(filled.empty());
    const TNestLayout& best = filled[best_layout(filled)];
    EXPECT_EQ(best.count, 7) << best.name;
    EXPECT_NE(best.name.find("strip filled"), std::string::npos) << best.name;
    ASSERT_EQ(std::ssize(best.places), best.count);
    for (const TNestLayout& l : filled)
        EXPECT_GT(l.count, grid.count) << l.name;
    std::vector<TCorners> rects;
    for (const TPiecePlace& p : best.places) {
        rects.push_back(rectangle_at(300, 200, p));
        for (auto [x, y] : rects.back()) {
            EXPECT_GE(x, 5 - 1e-9);
            EXPECT_LE(x, 1125 + 1e-9);
            EXPECT_GE(y, 5 - 1e-9);
            EXPECT_LE(y, 415 + 1e-9);
        }
    }
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_GE(polygon_gap(rects[i], rects[j]), 5 - 1e-9) << i << " and " << j;

    // A layout that holds as many already leaves nothing to add.
    TNestLayout seven = grid;
    seven.count = 7;
    EXPECT_THAT(filled_layouts(in, {seven}), IsEmpty());
}

} // namespace
