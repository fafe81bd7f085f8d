// SVG from a drawing kept as values: real-unit size and viewBox, y flipped, arcs as arc
// commands with the right flags, groups with ids.
#include "SvgFile.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>

namespace {

// A drawing with one group, "cut", holding the single item, in millimetres unless another unit is
// given.
TVectorDrawing one_group(TVectorItem item, TLengthUnit unit = TLengthUnit::Millimetre) {
    TVectorDrawing d;
    d.unit = unit;
    d.Group("cut").items.push_back(std::move(item));
    return d;
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

// The line spans 40 by 20. y is flipped, so the top of the drawing, y = 25, becomes the viewBox's
// minimum y of -25.
TEST(SvgFileTest, SizeAndViewBoxInRealUnits) {
    TVectorDrawing d = one_group(TVectorLine{-10, 5, 30, 25});
    EXPECT_TRUE(has(svg_text(d), "width=\"40mm\" height=\"20mm\" viewBox=\"-10 -25 40 20\""))
        << svg_text(d);
    // A margin widens all four sides.
    EXPECT_TRUE(
        has(svg_text(d, 1.5), "width=\"43mm\" height=\"23mm\" viewBox=\"-11.5 -26.5 43 23\""));
    // Only the unit suffix changes; the numbers stay the drawing's own.
    d.unit = TLengthUnit::Inch;
    EXPECT_TRUE(has(svg_text(d), "width=\"40in\" height=\"20in\""));
}

TEST(SvgFileTest, ArcsAreArcCommands) {
    // Each arc is centre x, centre y, radius, start and end angle in degrees. Because of the y
    // flip, counter-clockwise in the drawing means sweep flag 0 in SVG.
    struct {
        TVectorArc arc;
        const char* path;
        const char* why;
    } cases[] = {
        {{0, 0, 10, 0, 90}, "M 10 0 A 10 10 0 0 0 0 -10", "quarter, counter-clockwise is sweep 0"},
        {{0, 0, 10, 0, 270}, "M 10 0 A 10 10 0 1 0 0 10", "more than half: large arc"},
        {{5, 5, 2, 350, 10}, "A 2 2 0 0 0 6.969616 -5.347296", "across 0 degrees: 20 degrees"},
        {{1, 1, 2, 0, 360}, "M 3 -1 A 2 2 0 0 0 -1 -1 A 2 2 0 0 0 3 -1", "full circle in halves"},
        {{1, 1, 2, 30, 30}, "A 2 2 0 0 0 2.732051 -2", "equal angles: full circle too"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(has(svg_text(one_group(c.arc)), c.path)) << c.why << "\n"
                                                             << svg_text(one_group(c.arc));
}

TEST(SvgFileTest, ExtentFollowsTheArcNotItsCircle) {
    // From 45 to 135 degrees: the top of the circle is in, its left, right and bottom are not.
    const std::string svg = svg_text(one_group(TVectorArc{0, 0, 10, 45, 135}));
    // The ends at 45 and 135 degrees lie at x = ±7.071068 and y = 7.071068, and the top is y = 10.
    // That gives width 14.142136 and height 10 - 7.071068 = 2.928932.
    EXPECT_TRUE(has(svg, "width=\"14.142136mm\" height=\"2.928932mm\" "
                         "viewBox=\"-7.071068 -10 14.142136 2.928932\""))
        << svg;
}

TEST(SvgFileTest, GroupsTextsAndClip) {
    TVectorDrawing d;
    d.Group("cut").items.push_back(TVectorLine{0, 0, 1, 0});
    TVectorGroup& m = d.Group("marking 2");
    m.color = 0xFF1300DB;
    m.dashed = true;
    m.clip = TVectorBox{0, 0, 1, 1};
    m.items.push_back(TVectorText{0.5, 0.5, 0.2, "A < B & \"C\"", TTextAnchor::Centre});
    const std::string svg = svg_text(d);
    // Groups are written in the order they were made. The space in "marking 2" becomes an
    // underscore in its id, and the colour's alpha byte is dropped.
    EXPECT_TRUE(has(svg, "<g id=\"cut\" fill=\"none\" stroke=\"#000000\""));
    EXPECT_TRUE(has(svg, "<g id=\"marking_2\" fill=\"none\" stroke=\"#1300db\""));
    EXPECT_TRUE(has(svg, "stroke-dasharray"));
    // The clip box from y 0 to 1 is flipped to y = -1.
    EXPECT_TRUE(
        has(svg, "<clipPath id=\"clip2\"><rect x=\"0\" y=\"-1\" width=\"1\" height=\"1\"/>"));
    EXPECT_TRUE(has(svg, "text-anchor=\"middle\""));
    EXPECT_TRUE(has(svg, ">A &lt; B &amp; &quot;C&quot;</text>"));
    EXPECT_LT(svg.find("id=\"cut\""), svg.find("id=\"marking_2\""));
}

TEST(SvgFileTest, UnwritableFileIsReported) {
    // A file that cannot be opened is reported as a std::system_error.
    EXPECT_THROW(write_svg(one_group(TVectorLine{0, 0, 1, 1}), "/nonexistent/dir/x.svg"),
                 std::system_error);
}
