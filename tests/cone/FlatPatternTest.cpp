// The dimensioned pattern in the Result view, seen through Calculate.

#include "FlatPattern.h"
#include "PatternDrawing.h"
#include "PatternFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr TAlphaColor black = 0xFF000000, blue = 0xFF1300DB, green = 0xFF00931F;

class FlatPattern : public TCalcFixture {};

TEST_F(FlatPattern, FullConeHasItsOutlineOnLayerOneAndItsDimensionsOnLayerTwo) {
    Enter("20", "10", "5", true);
    ASSERT_TRUE(Calculate());
    EXPECT_THAT(messages, IsEmpty()); // no sheet entered: no sheet, and nothing to say

    // R 14.1421, r 7.0711, sector from -37.2792 to 217.2792 degrees.
    const double R = 14.142136, r = 7.071068, s = -37.279221, e = 217.279221;
    const double Xo = 11.252801, Yo = -8.565890, Xi = 5.626401, Yi = -4.282945;
    const auto arcs1 = shapes(result, 3, 1), lines1 = shapes(result, 2, 1);
    ASSERT_EQ(arcs1.size(), 2u);
    ASSERT_EQ(lines1.size(), 2u);
    EXPECT_TRUE(has_arc(arcs1, 0, 0, R, s, e));
    EXPECT_TRUE(has_arc(arcs1, 0, 0, r, s, e));
    EXPECT_TRUE(has_line(lines1, Xo, Yo, Xi, Yi));
    EXPECT_TRUE(has_line(lines1, -Xo, Yo, -Xi, Yi));
    for (const auto& sh : shapes(result, 3, 1))
        EXPECT_EQ(sh.color, black);

    // The dimensions wait for the size the view asks them at; their source is the sector.
    EXPECT_TRUE(shapes(result, 2, 2).empty());
    const auto* sector = std::get_if<TPieceOutline>(&state.dimensions.part);
    ASSERT_TRUE(sector);
    EXPECT_NEAR(sector->large_radius, R, 1e-6);
    EXPECT_NEAR(sector->small_radius, r, 1e-6);
    show_dimensions(result, state.dimensions, blue, green);
    const auto lines2 = shapes(result, 2, 2);
    EXPECT_FALSE(lines2.empty());
    for (const auto& sh : lines2)
        EXPECT_EQ(sh.color, blue);
    // The angle arc outside the outer arc, from edge to edge.
    const auto arcs2 = shapes(result, 3, 2);
    ASSERT_EQ(arcs2.size(), 1u);
    EXPECT_EQ(arcs2[0].color, green);
    EXPECT_TRUE(has_arc(arcs2, 0, 0, R + 2 * screen_text_height(result), s, e));

    EXPECT_NEAR(state.height_y, 22.708025, 1e-6);
    EXPECT_EQ(controls.HeightY, "22.708");
    EXPECT_EQ(controls.WidthX, "28.2843");
    // The pattern is made solid: line type 21.
    for (const TElement& el : result.Elements())
        EXPECT_EQ(el.linetype(), 21);
}

TEST_F(FlatPattern, HalfConeLabels) {
    Enter("20", "10", "5", false);
    ASSERT_TRUE(Calculate());
    EXPECT_EQ(controls.HeightY, "11.0025");
    EXPECT_EQ(controls.WidthX, "25.3432");
    EXPECT_EQ(controls.AngleA, "127.2792");
}

TEST_F(FlatPattern, ResultLabelsOfATallCone) {
    Enter("100", "60", "80", true);
    ASSERT_TRUE(Calculate());
    std::vector<std::string> labels;
    visit_labels(controls, [&](const char*, const std::string& t) { labels.push_back(t); });
    EXPECT_THAT(labels, ElementsAre("206.1553", "123.6932", "87.3128", "284.6313", "116.6642",
                                    "170.7788", "---"));
}

TEST_F(FlatPattern, NarrowSectorsAngleDimensionSpansTheSector) {
    // Fa 4.4996: the arc runs from edge to edge whatever the sector's width.
    Enter("10.5", "10", "20", true);
    ASSERT_TRUE(Calculate());
    show_dimensions(result, state.dimensions, blue, green);
    const double s = 87.750176, e = 92.249824;
    const auto arcs2 = shapes(result, 3, 2);
    ASSERT_EQ(arcs2.size(), 1u);
    const double R = 21 * std::sqrt(400.0625); // slant times A / (A - B)
    EXPECT_TRUE(has_arc(arcs2, 0, 0, R + 2 * screen_text_height(result), s, e));
}

TEST_F(FlatPattern, SmallerDiameterOnTopIsRequiredAndNothingElseChanges) {
    state.height_y = 99;
    Enter("10", "20", "5", true);
    result.MakeLine(0, 0, 0, 1, 1, 0);
    // The solve refuses it with one message; nothing of an earlier result stays.
    EXPECT_FALSE(Calculate());
    EXPECT_THAT(messages, ElementsAre("Diameter B (20) is larger than Diameter A (10)"));
    EXPECT_EQ(result.Elements().Count(), 0);
    EXPECT_EQ(controls.HeightY, "---");
    EXPECT_EQ(controls.LargeRadius, "---");
    EXPECT_EQ(state.height_y, 99);
    // The entries stay as typed.
    EXPECT_EQ(controls.DiameterA, "10");
    EXPECT_EQ(controls.Angle, "");
}

struct TRefusal {
    double r, R, Fa;
    const char* message;
};

TEST_F(FlatPattern, DrawpatternRefusesWhatIsNoPattern) {
    const TRefusal cases[] = {
        {10, 5, 90, "Error: Small radius is larger than big radius"},
        {5, 5, 90, "Error: Small radius is larger than big radius"},
        {5, 10, 0.99, "Error: Flat angle is less than 1 degree"},
        {5, 10, -30, "Error: Flat angle is less than 1 degree"},
    };
    for (const auto& c : cases) {
        messages.clear();
        state.height_y = 99;
        result.MakeLine(0, 0, 0, 1, 1, 0);
        EXPECT_FALSE(drawpattern(job, c.r, c.R, c.Fa));
        EXPECT_THAT(messages, ElementsAre(c.message));
        EXPECT_EQ(result.Elements().Count(), 0);
        EXPECT_EQ(state.height_y, 99);
    }
    // One degree is enough.
    EXPECT_TRUE(drawpattern(job, 5, 10, 1));
}

struct TArrowCase {
    int direction;
    std::vector<double> arms; // x1 y1 x2 y2 of the two arm ends, tip at the origin
};

TEST_F(FlatPattern, ArrowHeadsAndLettersScaleWithTheRing) {
    state.large_radius = 21;
    state.small_radius = 7; // d = 2
    const TArrowCase cases[] = {
        {1, {2, -2, -2, -2}},
        {2, {2, 2, -2, 2}},
        {3, {-2, -2, -2, 2}},
        {4, {2, -2, 2, 2}},
        {0, {}},
        {5, {}},
    };
    for (const auto& c : cases) {
        result.Elements().Clear();
        arrow(job, blue, c.direction, 5, 0, 0);
        const auto lines = shapes(result, 2);
        ASSERT_EQ(lines.size(), c.arms.size() / 2) << c.direction;
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(has_line(lines, c.arms[2 * i], c.arms[2 * i + 1], 0, 0)) << c.direction;
    }

    result.Elements().Clear();
    textout(job, 10, 10, "X");
    textout(job, 10, 10, "Y");
    textout(job, 10, 10, "A");
    textout(job, 10, 10, "B");
    const auto lines = shapes(result, 2);
    EXPECT_EQ(lines.size(), 8u);
    EXPECT_TRUE(has_line(lines, 12, 12, 8, 8));  // X
    EXPECT_TRUE(has_line(lines, 10, 10, 10, 8)); // Y stem
    EXPECT_TRUE(has_line(lines, 8, 8, 10, 12));  // A's left leg
    EXPECT_TRUE(has_line(lines, 11, 10, 9, 10)); // A's bar
}

} // namespace
