// Tiling a pattern onto paper: pages per axis against ceil((size - overlap) / (cell - overlap))
// worked out by hand for each paper, the labels, and which tiles the outline really touches.
#include "TemplateTiles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TVectorGroup rectangle(double w, double h) {
    TVectorGroup g;
    g.items = {TVectorLine{0, 0, w, 0}, TVectorLine{w, 0, w, h}, TVectorLine{w, h, 0, h},
               TVectorLine{0, h, 0, 0}};
    return g;
}

// Annular sector about the origin from angle s to e, as the pattern's outline is made.
TVectorGroup sector(double R, double r, double s, double e) {
    const double k = 3.14159265358979323846 / 180;
    TVectorGroup g;
    g.items = {TVectorArc{0, 0, R, s, e}, TVectorArc{0, 0, r, s, e},
               TVectorLine{R * std::cos(s * k), R * std::sin(s * k), r * std::cos(s * k),
                           r * std::sin(s * k)},
               TVectorLine{R * std::cos(e * k), R * std::sin(e * k), r * std::cos(e * k),
                           r * std::sin(e * k)}};
    return g;
}

struct TCountCase {
    double width, height;
    TPaper paper;
    bool landscape;
    double margin, overlap;
    int columns, rows; // by hand: ceil((size - overlap) / (cell - overlap))
};

// A4 cell 198 x 285, Letter 203.9 x 267.4, A3 285 x 408 (6 mm margin).
const TCountCase count_cases[] = {
    {100, 100, TPaper::A4, false, 6, 10, 1, 1},
    {5, 5, TPaper::A4, false, 6, 10, 1, 1},          // smaller than the overlap
    {198, 285, TPaper::A4, false, 6, 10, 1, 1},      // exactly one cell
    {198.01, 285, TPaper::A4, false, 6, 10, 2, 1},   // a hair wider
    {386, 560, TPaper::A4, false, 6, 10, 2, 2},      // exactly two cells and one band
    {1000, 600, TPaper::A4, false, 6, 10, 6, 3},     // 990/188, 590/275
    {1000, 600, TPaper::A4, true, 6, 10, 4, 4},      // 990/275, 590/188
    {1000, 600, TPaper::Letter, false, 6, 10, 6, 3}, // 990/193.9, 590/257.4
    {1000, 600, TPaper::A3, true, 6, 10, 3, 3},      // 990/398, 590/275
    {2205.3916, 1007.2988, TPaper::A4, false, 6, 10, 12, 4},
    {558.8, 215.9, TPaper::Letter, true, 0, 0, 2, 1}, // no margin, no overlap: exact halves
};

} // namespace

TEST(TemplateTilesTest, PagesPerAxisFollowTheFormulaForEachPaper) {
    for (const TCountCase& c : count_cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " on " +
                     paper_name(c.paper) + (c.landscape ? " landscape" : ""));
        TTileSettings s;
        s.paper = c.paper;
        s.landscape = c.landscape;
        s.margin = c.margin;
        s.overlap = c.overlap;
        const auto t = tile_pattern(rectangle(c.width, c.height), s);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->columns, c.columns);
        EXPECT_EQ(t->rows, c.rows);
        // A rectangle touches every tile of its own grid.
        EXPECT_EQ(t->tiles.size(), static_cast<std::size_t>(c.columns * c.rows));
        // The grid covers the pattern, centred, and neighbours share exactly the overlap.
        EXPECT_LE(t->covered.left, 0);
        EXPECT_GE(t->covered.right, c.width - 1e-9);
        EXPECT_NEAR(t->covered.left + t->covered.right, c.width, 1e-9);
        if (c.columns > 1) {
            EXPECT_NEAR(t->tiles[0].area.right - t->tiles[1].area.left, c.overlap, 1e-9);
        }
    }
}

TEST(TemplateTilesTest, PaperSizesAndNames) {
    const auto a4 = paper_size(TPaper::A4, true);
    EXPECT_EQ(a4.width, 297);
    EXPECT_EQ(a4.height, 210);
    EXPECT_EQ(paper_size(TPaper::Letter, false).width, 215.9);
    EXPECT_EQ(paper_size(TPaper::A3, false).height, 420);
    EXPECT_EQ(paper_from_name("letter"), TPaper::Letter);
    EXPECT_EQ(paper_from_name("a3"), TPaper::A3);
    EXPECT_EQ(paper_from_name("A5"), std::nullopt);
    EXPECT_EQ(paper_from_name(""), std::nullopt);
}

TEST(TemplateTilesTest, LabelsAreRowLetterThenColumnNumber) {
    EXPECT_EQ(tile_label(0, 0), "A1");
    EXPECT_EQ(tile_label(1, 2), "B3");
    EXPECT_EQ(tile_label(25, 9), "Z10");
    EXPECT_EQ(tile_label(26, 0), "AA1");
    EXPECT_EQ(tile_label(27, 11), "AB12");
}

TEST(TemplateTilesTest, SettingsThatLeaveNoCellAreRefused) {
    TTileSettings s;
    s.margin = 100; // A4 cell 10 mm wide, not wider than the overlap
    EXPECT_FALSE(tile_pattern(rectangle(50, 50), s));
    s.margin = -1;
    EXPECT_FALSE(tile_pattern(rectangle(50, 50), s));
    EXPECT_FALSE(tile_pattern(TVectorGroup{}, TTileSettings{}));
}

TEST(TemplateTilesTest, AbsurdSizesAreRefusedNotLooped) {
    // 1 km square on A4: 5319 x 3637 pages.
    EXPECT_FALSE(tile_pattern(rectangle(1e6, 1e6), TTileSettings{}));
    EXPECT_FALSE(tile_pattern(rectangle(1e300, 1e300), TTileSettings{}));
    EXPECT_FALSE(tile_pattern(rectangle(std::nan(""), 10), TTileSettings{}));
    EXPECT_FALSE(tile_pattern(rectangle(1e308, -1e308), TTileSettings{}));
    // The largest grid still made: 50 x 50.
    const auto t = tile_pattern(rectangle(50 * 188 + 10, 50 * 275 + 10), TTileSettings{});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rows * t->columns, 2500);
    EXPECT_EQ(tiles_per_axis(1e300, 198, 10), max_template_tiles + 1);
}

TEST(TemplateTilesTest, TouchingFollowsTheShapeNotItsBox) {
    // Quarter ring from 45 to 135 degrees, radii 1000 and 100.
    const TVectorGroup g = sector(1000, 100, 45, 135);
    struct {
        TVectorBox box;
        bool touches;
        const char* why;
    } cases[] = {
        {{-5, 495, 5, 505}, true, "inside the material, no outline in the box"},
        {{-5, 45, 5, 55}, false, "in the hole of the ring"},
        {{-5, 995, 5, 1005}, true, "the outer arc crosses the box, no end point inside"},
        {{995, -5, 1005, 5}, false, "on the circle but outside the arc's sweep"},
        {{600, 100, 700, 200}, false, "inside the box of the shape, outside the shape"},
        {{350, 350, 360, 360}, true, "a straight edge runs through it"},
        {{-2000, -2000, 2000, 2000}, true, "the whole shape inside the box"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outline_touches(g, c.box), c.touches) << c.why;
}

TEST(TemplateTilesTest, CornerTilesOfAWideSectorAreLeftOut) {
    // A 160 degree ring: its upper corners of the box lie outside the shape.
    const TVectorGroup g = sector(1118.034, 670.8204, 9.5016, 170.4984);
    const auto t = tile_pattern(g, TTileSettings{});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rows, 4);
    EXPECT_EQ(t->columns, 12);
    EXPECT_LT(t->tiles.size(), 48u);
    EXPECT_EQ(t->Find(0, 0), nullptr);
    EXPECT_NE(t->Find(1, 0), nullptr);
    EXPECT_NE(t->Find(0, 5), nullptr); // the top of the outer arc
    // Under the top of the inner arc, in the middle of the bottom row, there is no material.
    EXPECT_EQ(t->Find(3, 5), nullptr);
}
