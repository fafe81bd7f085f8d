// Number texts of the drawing files.
#include "CadDrawFMXOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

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

// The C library's "%.4f" with the writers' trimming: the rounding of the exact binary value
// comes from printf, not from the code under test.
std::string printf_real(double X) {
    char Buffer[400];
    std::snprintf(Buffer, sizeof Buffer, "%.4f", X);
    std::string Text(Buffer);
    Text.resize(std::min<std::size_t>(Text.size(), 15));
    if (Text.find('.') != std::string::npos) {
        while (Text.back() == '0')
            Text.pop_back();
        if (Text.back() == '.') Text.push_back('0');
    }
    if (Text.starts_with('0'))
        Text.erase(0, 1);
    else if (Text.starts_with("-0"))
        Text.erase(1, 1);
    return Text;
}

TEST(StrReal, RoundsLikePrintfOverEveryScale) {
    std::vector<double> Values;
    // Exact ties of the fifth decimal are the odd multiples of 1/32.
    for (int J = -4000; J <= 4000; J += 2)
        Values.push_back((J + 1) / 32.0);
    for (double Whole : {0.0, 1.0, 17.0, 123456.0, 99999999.0})
        for (int J = 1; J < 64; J += 2)
            Values.push_back(Whole + J / 32.0);
    // Around the places where the text changes its length or its form.
    for (double Edge : {1e8, 99999999.99995, 9999.99995, 0.00005, 1.0, 2.0 * 1024 * 1024})
        for (double X = Edge, Steps = 0; Steps < 20; ++Steps, X = std::nextafter(X, 0.0)) {
            Values.push_back(X);
            Values.push_back(-std::nextafter(Edge, 2 * Edge) + (Edge - X));
        }
    Values.insert(Values.end(), {-0.0, std::numeric_limits<double>::denorm_min(),
                                 std::numeric_limits<double>::min(), 1e-300, 3e7, -1e8});
    std::mt19937_64 Random(7);
    for (int I = 0; I < 200000; ++I) {
        // Uniform over the exponents from 1e-7 to 1e10, and plain drawing coordinates.
        const double Scale = std::pow(10.0, std::uniform_real_distribution(-7.0, 10.0)(Random));
        const double Sign = Random() & 1 ? -1 : 1;
        Values.push_back(Sign * Scale * std::uniform_real_distribution(1.0, 10.0)(Random));
        Values.push_back(std::round(std::uniform_real_distribution(-1e7, 1e7)(Random)) / 1e4);
    }
    int Wrong = 0;
    for (double X : Values)
        if (str_real(X) != printf_real(X) && ++Wrong <= 10)
            ADD_FAILURE() << std::hexfloat << X << ": " << str_real(X) << " against "
                          << printf_real(X);
    EXPECT_EQ(Wrong, 0);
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
