#include "ExpressionParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct TCase {
    std::string_view text;
    double value;
    double tolerance = 0; // relative; 0 asks for the exact double
};

void expect_value(const TCase& c) {
    const double got = parsew(c.text);
    if (c.tolerance == 0)
        EXPECT_EQ(got, c.value) << '"' << c.text << '"';
    else
        EXPECT_NEAR(got, c.value, c.tolerance * std::fabs(c.value)) << '"' << c.text << '"';
}

std::string repeat(std::string_view piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

// Every whole power that a double holds exactly comes out exactly, compared with integer
// products; the table above holds the ones users type.
TEST(Parsew, WholePowersAreExact) {
    for (std::uint64_t base = 2; base <= 40; ++base) {
        std::uint64_t value = 1;
        for (int n = 0; value <= (std::uint64_t{1} << 53) && n * std::log(double(base)) <= 88;
             ++n) {
            const std::string text = std::to_string(base) + "^" + std::to_string(n);
            EXPECT_EQ(parsew(text), static_cast<double>(value)) << text;
            // The nearest double to 1 / b^n: one rounding of an exact quotient.
            const std::string inverse = std::to_string(base) + "^-" + std::to_string(n);
            EXPECT_EQ(parsew(inverse), 1.0 / static_cast<double>(value)) << inverse;
            value *= base;
        }
    }
    const TCase cases[] = {
        {"10^3", 1000},   {"10^15", 1e15}, {"10^22", 1e22},       {"10^-3", 0.001},
        {"0.5^3", 0.125}, {"1.5^2", 2.25}, {"2^-10", 1.0 / 1024}, {"2^63", 9223372036854775808.0},
    };
    for (const TCase& c : cases)
        expect_value(c);
}

TEST(Parsew, EvaluatesExpressions) {
    const TCase cases[] = {
        // precedence and grouping
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"10-4-3", 3},
        {"100/10/5", 2},
        {"2^3^2", 512}, // right-associative: 2^9
        {"2^3", 8},
        {"2^-2", 0.25},
        {"2^0.5", 1.4142135623730951, 1e-15},
        {"2*-3", -6},
        {"2--3", 5},
        {"-(2+3)", -5},
        {"-SQRT(16)", -4},
        {"2 * 10", 20},
        {" S I N ( 3 0 ) ", 0.49999999999986, 1e-15},
        // numbers
        {".5*4", 2},
        {"2*.5", 1},
        {"1.", 1},
        {"007", 7},
        {"1E3", 1000},
        {"1E+3", 1000},
        {"1E-3", 0.001},
        {"1E300", 1e300},
        // functions; the degree factor 57.2957795131 shows in the trigonometric ones
        {"SIN(30)", 0.4999999999998601, 1e-15},
        {"COS(60)", 0.5000000000002798, 1e-15},
        {"ATAN(1)", 45.0000000000138852, 1e-15},
        {"TAN(45)", 0.9999999999995153, 1e-15},
        {"COTAN(45)", 1.0000000000004847, 1e-15},
        {"ABS(-2.5)", 2.5},
        {"EXP(1)", 2.718281828459045, 1e-15},
        {"EXP(88)", 1.6516362549940018e38, 1e-15},
        {"LN(EXP(2))", 2, 1e-15},
        {"SQRT(16)", 4},
        {"SQR(16)", 256},
        {"SQR(1E18)", 1e36},
        {"ROUND(2.5)", 2},
        {"ROUND(3.5)", 4},
        {"ROUND(-2.5)", -2},
        {"ROUND(2.6)", 3},
        {"ROUND(1E9)", 1e9},
        {"TRUNC(-2.7)", -2},
        {"TRUNC(2.7)", 2},
        // not an expression
        {"", 0},
        {"-2^2", 0}, // (-2)^2: the base is not positive
        {"--3", 0},
        {"+3", 0},
        {"5-", 0},
        {"2(3)", 0},
        {"(2", 0},
        {"2)", 0},
        {"()", 0},
        {"1:2", 0},
        {"3,5", 0},
        {"2\t+3", 0},
        {"1.2.3", 0},
        {"1E", 0},
        {"1E+", 0},
        {"1E1234", 0}, // three exponent digits; the 4 is a second number
        {"1e3", 0},    // only the function names are read in any case
        {"SIN 30", 0},
        {"SINH(1)", 0},
        {"FIX(2.5)", 0},
        {"PI", 0},
        // math errors
        {"10/0", 0},
        {"LN(0)", 0},
        {"LN(-1)", 0},
        {"EXP(89)", 0},
        {"EXP(-89)", 0},
        {"SQRT(-1)", 0},
        {"ROUND(1E10)", 0},
        {"TRUNC(-1E10)", 0},
        {"SQR(2E18)", 0},
        {"0^2", 0},
        {"2^127", 0}, // ln(2)*127 is over 88
        {"2^126", 8.507059173023462e37, 1e-15},
        {"1+0*SQRT(-1)", 0}, // the error outlives the value it spoiled
    };
    for (const auto& c : cases)
        expect_value(c);
}

// Function names in any letter case: each name of the table in three spellings gives what the
// capitals give; words that are no function stay unreadable however they are written.
TEST(Parsew, FunctionNamesAreReadInAnyCase) {
    const std::pair<std::string_view, std::string_view> spellings[] = {
        {"SQRT(200)", "sqrt(200)"},
        {"SQRT(200)", "Sqrt(200)"},
        {"SIN(30)", "sin(30)"},
        {"SIN(30)", "Sin(30)"},
        {"ATAN(1)", "aTaN(1)"},
        {"TAN(45)", "tan(45)"},
        {"COTAN(45)", "cotan(45)"},
        {"COS(60)", "cOS(60)"},
        {"ABS(-2)", "abs(-2)"},
        {"EXP(1)", "exp(1)"},
        {"LN(2)", "ln(2)"},
        {"ROUND(2.5)", "Round(2.5)"},
        {"SQR(3)", "sqr(3)"},
        {"TRUNC(2.7)", "trunc(2.7)"},
        {"2*SQRT(SQR(3))+LN(1)", "2*sqrt(Sqr(3))+ln(1)"},
    };
    for (const auto& [capitals, other] : spellings) {
        ASSERT_NE(parsew(capitals), 0) << capitals;
        EXPECT_EQ(parsew(other), parsew(capitals)) << other;
    }
    for (const char* text : {"pi", "sinh(1)", "fix(2.5)", "sqrt 4", "sqrt(-1)", "1e3", "s(1)"}) {
        double value = 1;
        EXPECT_FALSE(parsew_checked(text, value)) << text;
        EXPECT_EQ(value, 0) << text;
    }
}

// The refusal's list of functions is the evaluator's own: every name it offers reads, and so
// does each of the operators it names.
TEST(Parsew, TheAcceptedListNamesWhatReads) {
    const std::string said = accepted_expressions();
    const std::string lead = "and the functions ";
    const auto from = said.find(lead);
    ASSERT_NE(from, std::string::npos) << said;
    const auto to = said.find(" (", from);
    ASSERT_NE(to, std::string::npos) << said;
    std::vector<std::string> names;
    std::string list = said.substr(from + lead.size(), to - from - lead.size()) + ",";
    for (std::size_t at = 0, comma; (comma = list.find(',', at)) != std::string::npos;
         at = comma + 2)
        names.push_back(list.substr(at, comma - at));
    EXPECT_EQ(names.size(), 12u) << said;
    for (const std::string& name : names) {
        double value = 0;
        EXPECT_TRUE(parsew_checked(name + "(1)", value)) << name;
    }
    for (const char* text : {"20.5", "1+2", "3-1", "2*3", "6/2", "2^3", "(1+2)*3"}) {
        double value = 0;
        EXPECT_TRUE(parsew_checked(text, value)) << text;
    }
}

TEST(Parsew, NonFiniteValuesAreMathErrors) {
    for (const char* text :
         {"COTAN(0)", "COTAN(-0)", "1E300*1E300", "-1E300*1E300", "1E300*1E300-1E300*1E300",
          "1E300/1E-300", "1E308+1E308", "1E999", "1+1E-999"}) {
        EXPECT_EQ(parsew(text), 0) << text;
    }
    // Near 90 degrees the ten-decimal factor keeps the tangent finite.
    const double tan90 = parsew("TAN(90)");
    EXPECT_GT(tan90, 2e12);
    EXPECT_LT(tan90, 2.1e12);
}

TEST(Parsew, StackHoldsTwentyEntries) {
    const auto nest = [](std::string_view open, int depth) {
        return repeat(open, depth) + "5" + repeat(")", depth);
    };
    EXPECT_EQ(parsew(nest("(", 17)), 5);
    EXPECT_EQ(parsew(nest("(", 18)), 0);
    EXPECT_EQ(parsew(nest("ABS(", 8)), 5);
    EXPECT_EQ(parsew(nest("ABS(", 9)), 0);
    EXPECT_EQ(parsew("1" + repeat("^1", 9)), 1); // ^ groups from the right, so it stacks
    EXPECT_EQ(parsew("1" + repeat("^1", 10)), 0);
    EXPECT_EQ(parsew("1" + repeat("+1", 49)), 50); // + groups from the left: no growth
}

TEST(Parsew, ReadsTheFirstHundredCharacters) {
    const std::string sum = "1" + repeat("+1", 48) + "+10"; // 100 characters
    ASSERT_EQ(sum.size(), 100u);
    EXPECT_EQ(parsew(sum), 59);
    EXPECT_EQ(parsew(sum + "0"), 59);
    EXPECT_EQ(parsew(sum + "0/0"), 59);
    EXPECT_EQ(parsew(std::string(1000, ' ') + sum + "0"), 59); // blanks do not count
    EXPECT_EQ(parsew(sum.substr(0, 99)), 50);

    // A leading "." gains a "0" and the last character falls off the end.
    const std::string half = ".5" + repeat("+1", 47) + "+100";
    ASSERT_EQ(half.size(), 100u);
    EXPECT_EQ(parsew(half), 57.5);
    EXPECT_EQ(parsew(half.substr(0, 99)), 57.5);
}

TEST(Parsew, SurvivesHostileText) {
    for (const char c : {'(', '-', ')', '.', '9', '^', ' ', 'A', '\0', '\xff'}) {
        EXPECT_EQ(parsew(std::string(100000, c)), 0) << int(c);
    }
    EXPECT_EQ(parsew(std::string(100000, ' ') + "5"), 5);
    EXPECT_EQ(parsew(std::string(81, '1')), 0); // a number text stops at 80 characters
    EXPECT_EQ(parsew("1+1"), 2);                // nothing left over from a failed parse

    // Every single byte: a digit is its value, anything else is not a number.
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        EXPECT_EQ(parsew(std::string_view(&c, 1)), c >= '0' && c <= '9' ? b - '0' : 0) << b;
    }
    // UTF-8 text: no byte outside ASCII belongs to a token.
    using namespace std::string_view_literals;
    for (const auto text :
         {"5\xc2\xb2"sv, "\xef\xbc\x95"sv, "5\xc2\xa0"sv, "\xc2\xbd"sv, "1\0+2"sv, "1+2\0"sv}) {
        EXPECT_EQ(parsew(text), 0);
    }

    // Random bytes, and random strings of the characters that make tokens.
    const std::string_view alphabet = "0123456789.E+-*/^:()ABCEIGLNOPQRSTUX ";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255), letter(0, int(alphabet.size()) - 1),
        length(0, 300);
    for (int i = 0; i < 4000; ++i) {
        std::string text(static_cast<std::size_t>(length(random)), '\0');
        for (char& c : text)
            c = i % 2 ? static_cast<char>(byte(random)) : alphabet[letter(random)];
        EXPECT_TRUE(std::isfinite(parsew(text))) << text;
    }
}

} // namespace
