// The dimensioned pattern in the Result view, seen through Calculate.

#include "FlatPattern.h"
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

    // Y at x = Xo + 1.3 R from the low corners to the top, split around the letter at m.
    const auto lines2 = shapes(result, 2, 2);
    const double x = 29.637577, m = 2.788123, d = 1.010153;
    EXPECT_TRUE(has_line(lines2, Xo, Yo, Xo + 1.4 * R, Yo));
    EXPECT_TRUE(has_line(lines2, 0, R, Xo + 1.4 * R, R));
    EXPECT_TRUE(has_line(lines2, x, Yo, x, m - R / 8));
    EXPECT_TRUE(has_line(lines2, x, R, x, m + R / 8));
    EXPECT_TRUE(has_line(lines2, x + d, R - d, x, R));   // arrow up at the top
    EXPECT_TRUE(has_line(lines2, x - d, Yo + d, x, Yo)); // arrow down at the bottom
    EXPECT_TRUE(has_line(lines2, x, m, x, m - d));       // the Y's stem
    // X along y = 0 with its tips on the circle's extremes.
    EXPECT_TRUE(has_line(lines2, R, 0, R - R / 1.3, 0));
    EXPECT_TRUE(has_line(lines2, -R, 0, R / 1.3 - R, 0));
    EXPECT_TRUE(has_line(lines2, R - d, d, R, 0));
    EXPECT_TRUE(has_line(lines2, -R + d, -d, -R, 0));
    // 2 extension, 2 dimension, 4 arrow and 3 letter lines for Y; 2 + 4 + 2 for X; 3 for A.
    EXPECT_EQ(lines2.size(), 22u);
    for (const auto& sh : lines2)
        EXPECT_EQ(sh.color, blue);

    const auto arcs2 = shapes(result, 3, 2);
    ASSERT_EQ(arcs2.size(), 2u);
    EXPECT_TRUE(has_arc(arcs2, 0, 0, 10.606602, s, 85));
    EXPECT_TRUE(has_arc(arcs2, 0, 0, 10.606602, 95, e));
    EXPECT_EQ(arcs2[0].color, green);
    EXPECT_TRUE(has_line(lines2, d / 2, 10.606602, -d / 2, 10.606602)); // the A's bar

    EXPECT_NEAR(state.height_y, 22.708025, 1e-6);
    EXPECT_EQ(controls.HeightY, "22.708");
    EXPECT_EQ(controls.WidthX, "28.2843");
    // The pattern is made solid: line type 21.
    for (const TElement& el : result.Elements())
        EXPECT_EQ(el.linetype(), 21);
}

TEST_F(FlatPattern, HalfConeDimensionsItsHeightBesideAndItsWidthBelow) {
    Enter("20", "10", "5", false);
    ASSERT_TRUE(Calculate());
    const double R = 14.142136, Xo = 12.671621, Yo = 6.279332, Yi = 3.139666;
    const double x = 17.740270, q = R - Yi, w = -4.723137, d = 1.010153;
    const auto lines2 = shapes(result, 2, 2);
    EXPECT_TRUE(has_line(lines2, 6.335811, Yi, 1.5 * Xo, Yi));
    EXPECT_TRUE(has_line(lines2, x, R, x, R - q / 4));
    EXPECT_TRUE(has_line(lines2, x, Yi, x, Yi + q / 4));
    EXPECT_TRUE(has_line(lines2, x, Yi + q / 2, x, Yi + q / 2 - d)); // Y at mid height
    EXPECT_TRUE(has_line(lines2, -Xo, Yo, -Xo, w));
    EXPECT_TRUE(has_line(lines2, Xo, Yo, Xo, w));
    EXPECT_TRUE(has_line(lines2, Xo, w, 2.0 / 3 * Xo, w));
    EXPECT_TRUE(has_line(lines2, Xo - d, w + d, Xo, w));   // arrow right
    EXPECT_TRUE(has_line(lines2, -Xo + d, w - d, -Xo, w)); // arrow left
    EXPECT_TRUE(has_line(lines2, d, w + d, -d, w - d));    // the X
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

TEST_F(FlatPattern, NarrowSectorKeepsTheAngleArcInsideTheSector) {
    // Fa 4.4996: the letter's gap shrinks with the sector.
    Enter("10.5", "10", "20", true);
    ASSERT_TRUE(Calculate());
    const double s = 87.750176, e = 92.249824;
    const auto arcs2 = shapes(result, 3, 2);
    ASSERT_EQ(arcs2.size(), 2u);
    EXPECT_TRUE(has_arc(arcs2, 0, 0, 410.032030, s, 88.875088));
    EXPECT_TRUE(has_arc(arcs2, 0, 0, 410.032030, 91.124912, e));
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
