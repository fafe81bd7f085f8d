// Number texts of the drawing files.
#include "CadDrawFMXOps.h"

#include <gtest/gtest.h>

#include <limits>

TEST(StrReal, FourDecimalsWithoutTrailingOrLeadingZeros) {
    struct Case {
        double X;
        const char* Text;
    };
    const Case Cases[] = {
        {12.34, "12.34"},
        {12, "12.0"},
        {0.5, ".5"},
        {0, ".0"},
        {-0.25, "-.25"},
        {0.00001, ".0"},
        {-0.00001, "-.0"},
        {100, "100.0"},
        {-12.5, "-12.5"},
        {1.23456, "1.2346"}, // rounded to four decimals
        {0.99999, "1.0"},    // rounding carries into the integer part
        {-0.00005001, "-.0001"},
        {0.03125, ".0312"},                    // an exact tie rounds to even
        {1234567890.12345, "1234567890.1235"}, // exactly 15 characters
        // Cut to 15 characters before the zeros go.
        {123456789012.5, "123456789012.5"},
        {100000000000000.0, "100000000000000"},
        {-1e14, "-10000000000000"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(str_real(C.X), C.Text) << C.X;
}

TEST(IntegerText, StrIntAndValInt) {
    EXPECT_EQ(str_int(-5), "-5");
    EXPECT_EQ(str_int(0), "0");
    EXPECT_EQ(str_int(std::numeric_limits<int>::max()), "2147483647");

    struct Case {
        const char* Text;
        int Value;
    };
    const Case Cases[] = {
        {" 1 2 ", 12},
        {"1.5", 0},
        {"", 0},
        {"   ", 0},
        {"+-3", 0},
        {"-42", -42},
        {"+7", 7},
        {"0012", 12},
        {"3-", 0},
        {"-", 0},
        {"1\t2", 0},
        {"12a", 0},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"99999999999999999999", 0},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(val_int(C.Text), C.Value) << "'" << C.Text << "'";
}

TEST(IntegerText, StripSpacesKeepsOtherWhiteSpace) {
    EXPECT_EQ(strip_spaces(" a b\tc "), "ab\tc");
    EXPECT_EQ(strip_spaces(""), "");
}
