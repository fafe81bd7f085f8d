// Save Cad as SVG from the job's values: the pattern's outline, the nested sheets, and the
// failures. The SVG read back by a real parser is in template_peer.py.
#include "DrawingFileSupport.h"
#include "JobSvg.h"
#include "PatternFixture.h"
#include "PiecesStage.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cadio_test;

namespace {

// The example job (A 20, B 10, H 5, full cone) as Calculate leaves the state.
TWindowState example_state() {
    TWindowState s;
    s.large_radius = 14.142135623730951;
    s.small_radius = 7.0710678118654755;
    s.flat_angle = 254.55844122715712;
    s.chord_x = 22.2703;
    s.height_y = 22.708;
    s.clearance = 0.1;
    s.sheet_width = 100;
    s.sheet_height = 200;
    return s;
}

std::size_t count(const TVectorGroup& g, std::size_t index) {
    std::size_t n = 0;
    for (const TVectorItem& item : g.items)
        n += item.index() == index;
    return n;
}

} // namespace

TEST(JobSvgTest, PatternIsItsOutlineInOneCutGroup) {
    const TVectorDrawing d = pattern_svg_drawing(example_state(), TLengthUnit::Millimetre);
    ASSERT_EQ(d.groups.size(), 1u);
    EXPECT_EQ(d.groups[0].id, "cut");
    EXPECT_EQ(count(d.groups[0], 1), 2u); // arcs
    EXPECT_EQ(count(d.groups[0], 0), 2u); // straight edges
    const auto box = stroke_extent(d);
    ASSERT_TRUE(box);
    // More than half a circle: as wide as the circle, from the outer ends up to the top.
    EXPECT_NEAR(box->Width(), 2 * 14.142135623730951, 1e-9);
    EXPECT_NEAR(box->Height(), 22.708, 1e-3);

    TWindowState none; // before any calculation
    EXPECT_TRUE(pattern_svg_drawing(none, TLengthUnit::Millimetre).Empty());
}

TEST(JobSvgTest, SheetHoldsBothLayoutsAndTheirOutlines) {
    const TVectorDrawing d = sheet_svg_drawing(example_state(), TLengthUnit::Millimetre);
    ASSERT_EQ(d.groups.size(), 2u);
    EXPECT_EQ(d.groups[0].id, "cut");
    EXPECT_EQ(d.groups[1].id, "sheet");
    EXPECT_EQ(count(d.groups[1], 0), 8u); // two sheets of four edges
    const std::size_t copies = count(d.groups[0], 1) / 2;
    EXPECT_EQ(count(d.groups[0], 0), 2 * copies);
    EXPECT_EQ(copies, 30u + 35u);
    // A square sheet is laid out once.
    TWindowState square = example_state();
    square.sheet_height = 100;
    EXPECT_EQ(count(sheet_svg_drawing(square, TLengthUnit::Millimetre).groups[1], 0), 4u);
}

// The sheet SVG of a calculated job against the Sheet view the DXF is written from: the same
// sheets and the same copies, line for line and arc for arc, whatever layout the job chose.
class JobSvgSheet : public TCalcFixture {
  protected:
    // Each cut item of the SVG matches one line or arc of the view that is not a sheet's edge.
    void ExpectTheSheetView(const TVectorDrawing& d) {
        ASSERT_EQ(d.groups.size(), 2u);
        const std::size_t sheets = shapes(sheet, 13).size();
        ASSERT_GT(sheets, 0u);
        EXPECT_EQ(d.groups[1].items.size(), 4 * sheets);
        std::vector<TShape> lines = shapes(sheet, 2), arcs = shapes(sheet, 3);
        EXPECT_EQ(d.groups[0].items.size() + 4 * sheets, lines.size() + arcs.size());
        const auto same = [](double a, double b) { return std::abs(a - b) <= 1e-6; };
        const auto angle = [&](double a, double b) {
            return same(std::remainder(a - b, 360.0), 0);
        };
        std::size_t unmatched = 0;
        for (const TVectorItem& item : d.groups[0].items) {
            bool found = false;
            if (const auto* l = std::get_if<TVectorLine>(&item)) {
                for (auto it = lines.begin(); it != lines.end() && !found; ++it) {
                    const double* c = it->c;
                    found = (same(c[1], l->x1) && same(c[2], l->y1) && same(c[4], l->x2) &&
                             same(c[5], l->y2)) ||
                            (same(c[1], l->x2) && same(c[2], l->y2) && same(c[4], l->x1) &&
                             same(c[5], l->y1));
                    if (found) lines.erase(it);
                }
            } else if (const auto* a = std::get_if<TVectorArc>(&item)) {
                for (auto it = arcs.begin(); it != arcs.end() && !found; ++it) {
                    const double* c = it->c;
                    found = same(c[1], a->cx) && same(c[2], a->cy) && same(c[4], a->radius) &&
                            angle(c[5], a->start_angle) && angle(c[6], a->end_angle);
                    if (found) arcs.erase(it);
                }
            }
            unmatched += !found;
        }
        EXPECT_EQ(unmatched, 0u);
    }
};

TEST_F(JobSvgSheet, WritesTheLayoutTheJobChose) {
    struct TCase {
        const char *a, *b, *h, *thickness;
        const char *w, *ht, *cl;
        bool best;
        double margin;
        int segments;
    };
    const TCase cases[] = {
        {"400", "200", "200", "", "2500", "1250", "3", false, 100, 1}, // the grids in a margin
        {"400", "200", "200", "", "2500", "1250", "3", true, 100, 1},
        {"100", "0", "300", "", "1000", "1000", "3", true, 10, 1},     // pointed: no inner arc
        {"300", "300", "500", "6", "2000", "1200", "5", true, 50, 1},  // a cylinder
        {"300", "300", "500", "6", "2000", "1200", "5", false, 50, 1}, // its grids
        {"1000", "200", "500", "", "1500", "1000", "5", true, 10, 6},  // pieces of a cone
        {"1000", "200", "500", "", "1500", "1000", "5", false, 20, 6},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + c.h + (c.best ? " best" : " grid") +
                     " margin " + std::to_string(c.margin) + " segments " +
                     std::to_string(c.segments));
        Enter(c.a, c.b, c.h, true);
        controls.Plate.Thickness = c.thickness;
        EnterSheet(c.w, c.ht, c.cl);
        job.NestOptions = {true, c.best, c.margin, 0};
        ASSERT_TRUE(Calculate());
        if (c.segments > 1) {
            TPiecesRequest pieces;
            pieces.segments = c.segments;
            ASSERT_TRUE(pieces_stage(job, pieces).pieces);
        }
        ASSERT_TRUE(job.Result.nesting);
        ExpectTheSheetView(sheet_svg_drawing(state, TLengthUnit::Millimetre));
    }
}

class JobSvgFile : public TScratch {};

TEST_F(JobSvgFile, WritesByTabAndReportsFailures) {
    std::vector<std::string> messages;
    const TMessageSink sink = [&](const std::string& m) { messages.push_back(m); };
    ASSERT_TRUE(save_svg_file(1, example_state(), Path("p.svg"), sink));
    EXPECT_NE(read_file(Path("p.svg")).find("width=\"28.284271mm\""), std::string::npos);
    ASSERT_TRUE(save_svg_file(2, example_state(), Path("s.svg"), sink, TLengthUnit::Inch));
    EXPECT_NE(read_file(Path("s.svg")).find("in\" height=\""), std::string::npos);
    EXPECT_FALSE(save_svg_file(0, example_state(), Path("x.svg"), sink));
    EXPECT_TRUE(messages.empty());

    write_file(Path("old.svg"), "earlier");
    {
        TFileSizeLimit limit(100);
        EXPECT_FALSE(save_svg_file(2, example_state(), Path("old.svg"), sink));
    }
    EXPECT_EQ(read_file(Path("old.svg")), "earlier");
    EXPECT_FALSE(save_svg_file(1, example_state(), Path("no/dir/p.svg"), sink));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("File too large"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find(Path("no/dir/p.svg")), std::string::npos);
    EXPECT_NE(messages[1].find("No such file or directory"), std::string::npos) << messages[1];
}

TEST(JobSvgTest, SvgNames) {
    for (const char* name : {"a.svg", "a.SVG", "dir.x/b.Svg", ".svg"})
        EXPECT_TRUE(is_svg_name(name)) << name;
    for (const char* name : {"a.svgz", "svg", "a.dxf", "", "a.sv"})
        EXPECT_FALSE(is_svg_name(name)) << name;
}
