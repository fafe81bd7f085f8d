// Numbers as the window shows them.

#include "NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

// Rounded to four decimals (0.99999 gives 1), with no leading zero before the point; anything that
// rounds to zero, of either sign, gives "0" without a minus.
TEST(MyFormat, FourDecimalsAtMostNoPaddingNoGrouping) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.5, ".5"},
        {12, "12"},
        {-0.25, "-.25"},
        {254.55844122715712, "254.5584"},
        {7.0710678118654755, "7.0711"},
        {0.99999, "1"},
        {1234567.891, "1234567.891"},
        {100, "100"},
        {45.00000000000001, "45"},
        {0.00004, "0"},
        {-0.00004, "0"},
        {0, "0"},
        {-1e-300, "0"},
        {1e20, "100000000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(myformat(c.value), c.text) << c.value;
}

TEST(MyFormat, LargestDoubleIsWrittenOut) {
    const std::string text = myformat(std::numeric_limits<double>::max());
    // The largest double has 309 digits before the point, so it is written out in full rather than
    // with an exponent.
    EXPECT_EQ(text.size(), 309u);
    EXPECT_EQ(text.substr(0, 6), "179769");
}

// scripts/setup generates de_DE.UTF-8; without a comma locale this test would prove nothing,
// so a missing one fails it.
TEST(MyFormat, PointWhateverTheLocale) {
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the locale de_DE.UTF-8 is missing: run scripts/setup";
    // A comma here proves the locale took effect, so the calls below really show myformat keeps
    // the point.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(myformat(7.0710678118654755), "7.0711");
    EXPECT_EQ(myformat(-0.25), "-.25");
    EXPECT_EQ(myformat(1234.5), "1234.5");
    // Back to the C locale so that later tests in the process do not run with a comma.
    std::setlocale(LC_ALL, "C");
}

} // namespace
