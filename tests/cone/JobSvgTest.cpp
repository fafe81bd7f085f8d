// Save Cad as SVG from the job's values: the pattern's outline, the nested sheets, and the
// failures. The SVG read back by a real parser is in template_peer.py.
#include "DrawingFileSupport.h"
#include "JobSvg.h"

#include <gtest/gtest.h>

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
