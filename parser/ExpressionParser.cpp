// The evaluator is a table-driven LR shift-reduce parser: the scanner hands
// out one token at a time, the action and goto tables below decide every
// step, and each reduction computes its value at once. Nothing is reported:
// any failure makes the result 0, which callers read as "no value given".

#include "ExpressionParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

namespace {

// Degrees per radian for the trigonometric functions; this ten-decimal value
// is part of the results users see (SIN(30) is 0.49999999999986).
constexpr double degrees_per_radian = 57.2957795131;

constexpr std::size_t max_input = 100;
constexpr std::size_t max_number_text = 80;
constexpr int max_exponent_digits = 3;
constexpr std::size_t stack_size = 20;

// ---------------------------------------------------------------- functions

using TFunctionBody = std::optional<double> (*)(double x);

struct TFunction {
    std::string_view name;
    TFunctionBody body; // no value: x is outside the function's domain
};

std::optional<double> round_half_even(double x) {
    if (!(x >= -1e9 && x <= 1e9)) return std::nullopt;
    const double below = std::floor(x);
    const double fraction = x - below; // exact for every double
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

// Tried in this order as a prefix of the input: "ATAN" before "TAN" and
// "SQRT" before "SQR", so the longer name wins. Letter case does not matter:
// users type sqrt(200) as often as SQRT(200).
const std::array<TFunction, 12> functions{{
    {"ABS", [](double x) -> std::optional<double> { return std::fabs(x); }},
    {"ATAN", [](double x) -> std::optional<double> { return std::atan(x) * degrees_per_radian; }},
    {"TAN", [](double x) -> std::optional<double> { return std::tan(x / degrees_per_radian); }},
    {"COTAN",
     [](double x) -> std::optional<double> {
         const double t = std::tan(x / degrees_per_radian);
         if (t == 0) // the cotangent is infinite there
             return std::nullopt;
         return 1 / t;
     }},
    {"COS", [](double x) -> std::optional<double> { return std::cos(x / degrees_per_radian); }},
    {"EXP",
     [](double x) -> std::optional<double> {
         if (!(x >= -88 && x <= 88)) return std::nullopt;
         return std::exp(x);
     }},
    {"LN",
     [](double x) -> std::optional<double> {
         if (!(x > 0)) return std::nullopt;
         return std::log(x);
     }},
    {"ROUND", round_half_even},
    {"SIN", [](double x) -> std::optional<double> { return std::sin(x / degrees_per_radian); }},
    {"SQRT",
     [](double x) -> std::optional<double> {
         if (!(x >= 0)) return std::nullopt;
         return std::sqrt(x);
     }},
    {"SQR",
     [](double x) -> std::optional<double> {
         if (!(x >= -1e18 && x <= 1e18)) return std::nullopt;
         return x * x;
     }},
    {"TRUNC",
     [](double x) -> std::optional<double> {
         if (!(x >= -1e9 && x <= 1e9)) return std::nullopt;
         return std::trunc(x);
     }},
}};

// ---------------------------------------------------------------- tables

enum TToken : std::uint8_t {
    tkPlus,
    tkMinus,
    tkTimes,
    tkDivide,
    tkPower,
    tkColon,
    tkOpen,
    tkClose,
    tkNumber,
    tkFunction,
    tkEnd,
    tkBad,
    token_count
};

enum class TActionKind : std::uint8_t { Error, Shift, Reduce, Accept };

struct TAction {
    TActionKind kind;
    std::uint8_t target; // the state to shift to, or the production to reduce by
};

constexpr TAction E{TActionKind::Error, 0};
constexpr TAction A{TActionKind::Accept, 0};
constexpr TAction S(std::uint8_t state) {
    return {TActionKind::Shift, state};
}
constexpr TAction R(std::uint8_t production) {
    return {TActionKind::Reduce, production};
}

constexpr std::size_t state_count = 30;

// clang-format off
const TAction action_table[state_count][token_count] = {
    //  +      -      *      /      ^      :      (      )      num    func   end    bad
    {E,     S(5),  E,     E,     E,     E,     S(9),  E,     S(10), S(11), E,     E    }, // 0
    {S(12), S(13), E,     E,     E,     E,     E,     E,     E,     E,     A,     E    }, // 1
    {R(3),  R(3),  S(14), S(15), R(3),  R(3),  R(3),  R(3),  R(3),  R(3),  R(3),  R(3) }, // 2
    {R(6),  R(6),  R(6),  R(6),  R(6),  R(6),  R(6),  R(6),  R(6),  R(6),  R(6),  R(6) }, // 3
    {R(8),  R(8),  R(8),  R(8),  S(16), R(8),  R(8),  R(8),  R(8),  R(8),  R(8),  R(8) }, // 4
    {E,     E,     E,     E,     E,     E,     S(9),  E,     S(10), S(11), E,     E    }, // 5
    {R(10), R(10), R(10), R(10), R(10), R(10), R(10), R(10), R(10), R(10), R(10), R(10)}, // 6
    {E,     E,     E,     E,     E,     E,     E,     E,     E,     E,     E,     E    }, // 7
    {R(12), R(12), R(12), R(12), R(12), R(12), R(12), R(12), R(12), R(12), R(12), R(12)}, // 8
    {E,     S(5),  E,     E,     E,     E,     S(9),  E,     S(10), S(11), E,     E    }, // 9
    {R(15), R(15), R(15), R(15), R(15), R(15), R(15), R(15), R(15), R(15), R(15), R(15)}, // 10
    {E,     E,     E,     E,     E,     E,     S(20), E,     E,     E,     E,     E    }, // 11
    {E,     S(5),  E,     E,     E,     E,     S(9),  E,     S(10), S(11), E,     E    }, // 12
    {E,     S(5),  E,     E,     E,     E,     S(9),  E,     S(10), S(11), E,     E    }, // 13
    {E,     S(5),  E,     E,     E,     E,     S(9),  E,     S(10), S(11), E,     E    }, // 14
    {E,     S(5),  E,     E,     E,     E,     S(9),  E,     S(10), S(11), E,     E    }, // 15
    {E,     S(5),  E,     E,     E,     E,     S(9),  E,     S(10), S(11), E,     E    }, // 16
    {R(9),  R(9),  R(9),  R(9),  R(9),  R(9),  R(9),  R(9),  R(9),  R(9),  R(9),  R(9) }, // 17
    {E,     E,     E,     E,     E,     E,     E,     E,     E,     E,     E,     E    }, // 18
    {S(12), S(13), E,     E,     E,     E,     E,     S(27), E,     E,     E,     E    }, // 19
    {E,     S(5),  E,     E,     E,     E,     S(9),  E,     S(10), S(11), E,     E    }, // 20
    {R(1),  R(1),  S(14), S(15), R(1),  R(1),  R(1),  R(1),  R(1),  R(1),  R(1),  R(1) }, // 21
    {R(2),  R(2),  S(14), S(15), R(2),  R(2),  R(2),  R(2),  R(2),  R(2),  R(2),  R(2) }, // 22
    {R(4),  R(4),  R(4),  R(4),  R(4),  R(4),  R(4),  R(4),  R(4),  R(4),  R(4),  R(4) }, // 23
    {R(5),  R(5),  R(5),  R(5),  R(5),  R(5),  R(5),  R(5),  R(5),  R(5),  R(5),  R(5) }, // 24
    {R(7),  R(7),  R(7),  R(7),  R(7),  R(7),  R(7),  R(7),  R(7),  R(7),  R(7),  R(7) }, // 25
    {E,     E,     E,     E,     E,     E,     E,     E,     E,     E,     E,     E    }, // 26
    {R(14), R(14), R(14), R(14), R(14), R(14), R(14), R(14), R(14), R(14), R(14), R(14)}, // 27
    {S(12), S(13), E,     E,     E,     E,     E,     S(29), E,     E,     E,     E    }, // 28
    {R(16), R(16), R(16), R(16), R(16), R(16), R(16), R(16), R(16), R(16), R(16), R(16)}, // 29
};
// clang-format on

enum TSymbol : std::uint8_t {
    syExpression,
    syTerm,
    syFactor,
    sySigned,
    syUnit,
    syPrimary,
    symbol_count
};

constexpr std::uint8_t N = 0; // no entry: state 0 is never the target of a goto

// The state pushed after a reduction, by the state the reduction exposed.
// clang-format off
const std::uint8_t goto_table[state_count][symbol_count] = {
    //  expr term fact sign unit prim
    {1,  2,  3,  4,  6,  8}, // 0
    {N,  N,  N,  N,  N,  N}, // 1
    {N,  N,  N,  N,  N,  N}, // 2
    {N,  N,  N,  N,  N,  N}, // 3
    {N,  N,  N,  N,  N,  N}, // 4
    {N,  N,  N,  N,  17, 8}, // 5
    {N,  N,  N,  N,  N,  N}, // 6
    {N,  N,  N,  N,  N,  N}, // 7
    {N,  N,  N,  N,  N,  N}, // 8
    {19, 2,  3,  4,  6,  8}, // 9
    {N,  N,  N,  N,  N,  N}, // 10
    {N,  N,  N,  N,  N,  N}, // 11
    {N,  21, 3,  4,  6,  8}, // 12
    {N,  22, 3,  4,  6,  8}, // 13
    {N,  N,  23, 4,  6,  8}, // 14
    {N,  N,  24, 4,  6,  8}, // 15
    {N,  N,  25, 4,  6,  8}, // 16
    {N,  N,  N,  N,  N,  N}, // 17
    {N,  N,  N,  N,  N,  N}, // 18
    {N,  N,  N,  N,  N,  N}, // 19
    {28, 2,  3,  4,  6,  8}, // 20
    {N,  N,  N,  N,  N,  N}, // 21
    {N,  N,  N,  N,  N,  N}, // 22
    {N,  N,  N,  N,  N,  N}, // 23
    {N,  N,  N,  N,  N,  N}, // 24
    {N,  N,  N,  N,  N,  N}, // 25
    {N,  N,  N,  N,  N,  N}, // 26
    {N,  N,  N,  N,  N,  N}, // 27
    {N,  N,  N,  N,  N,  N}, // 28
    {N,  N,  N,  N,  N,  N}, // 29
};
// clang-format on

struct TProduction {
    TSymbol lhs;
    std::uint8_t length; // symbols on the right-hand side; 0 for an unused number
};

// Indexed by production number; 0, 11 and 13 are not used.
const TProduction productions[] = {
    {syExpression, 0}, //  0 (unused)
    {syExpression, 3}, //  1 expression -> expression + term
    {syExpression, 3}, //  2 expression -> expression - term
    {syExpression, 1}, //  3 expression -> term
    {syTerm, 3},       //  4 term -> term * factor
    {syTerm, 3},       //  5 term -> term / factor
    {syTerm, 1},       //  6 term -> factor
    {syFactor, 3},     //  7 factor -> signed ^ factor
    {syFactor, 1},     //  8 factor -> signed
    {sySigned, 2},     //  9 signed -> - unit
    {sySigned, 1},     // 10 signed -> unit
    {syUnit, 0},       // 11 (unused)
    {syUnit, 1},       // 12 unit -> primary
    {syPrimary, 0},    // 13 (unused)
    {syPrimary, 3},    // 14 primary -> ( expression )
    {syPrimary, 1},    // 15 primary -> number
    {syPrimary, 4},    // 16 primary -> function ( expression )
};
constexpr std::size_t production_count = std::size(productions);

// ---------------------------------------------------------------- module state

struct TEntry {
    std::uint8_t state = 0;
    std::uint8_t function = 0; // index into functions, for a function name
    double value = 0;
};

// One evaluation at a time: the scanner's input, the stack and the flags live
// here between the calls of one parse.
struct TEvaluator {
    std::string input; // what the scanner has not consumed yet
    std::array<TEntry, stack_size> stack;
    std::size_t depth = 0;
    bool syntax_error = false;
    bool math_error = false;
    TToken token = tkEnd;
    double token_value = 0;
    std::uint8_t token_function = 0;
};

TEvaluator ev;

// ---------------------------------------------------------------- scanner

// Plain ASCII tests: the <cctype> ones depend on the locale and are undefined
// for the negative chars that non-ASCII bytes become.
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void scan_number() {
    std::string& in = ev.input;
    std::array<char, max_number_text> text{};
    std::size_t length = 0;
    std::size_t i = 0;
    const auto take = [&](auto accepts) {
        if (i < in.size() && length < text.size() && accepts(in[i])) {
            text[length++] = in[i++];
            return true;
        }
        return false;
    };
    while (take([](char c) { return is_digit(c) || c == '.'; })) {
    }
    if (take([](char c) { return c == 'E'; })) {
        take([](char c) { return c == '+' || c == '-'; });
        for (int d = 0; d < max_exponent_digits && take(is_digit); ++d) {
        }
    }
    in.erase(0, i);

    // from_chars fails on a second ".", an "E" without digits and a value out
    // of range, and never looks at the locale.
    double value = 0;
    const char* end = text.data() + length;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) {
        ev.math_error = true;
        value = 0;
    }
    ev.token = tkNumber;
    ev.token_value = value;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool starts_with_name(std::string_view in, std::string_view name) {
    if (in.size() < name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (upper(in[i]) != name[i]) return false;
    return true;
}

void scan_function_name() {
    std::string& in = ev.input;
    for (std::size_t f = 0; f < functions.size(); ++f) {
        if (starts_with_name(in, functions[f].name)) {
            in.erase(0, functions[f].name.size());
            ev.token = tkFunction;
            ev.token_function = static_cast<std::uint8_t>(f);
            return;
        }
    }
    in.erase(0, 1);
    ev.token = tkBad;
}

void next_token() {
    std::string& in = ev.input;
    ev.token_value = 0;
    if (in.empty()) {
        ev.token = tkEnd;
        return;
    }
    if (in.front() == '.') {
        in.insert(0, 1, '0');
        if (in.size() > max_input) in.resize(max_input);
    }
    in.erase(0, in.find_first_not_of(' ')); // npos erases everything
    if (in.empty()) {
        ev.token = tkEnd;
        return;
    }
    const char c = in.front();
    if (is_digit(c) || c == '.') return scan_number();
    if (is_letter(c)) return scan_function_name();
    in.erase(0, 1);
    // The single-character tokens, in the order of TToken.
    constexpr std::string_view operators = "+-*/^:()";
    const std::size_t at = operators.find(c);
    ev.token = at == std::string_view::npos ? tkBad : static_cast<TToken>(at);
}

// ---------------------------------------------------------------- parser

void push(std::uint8_t state, double value, std::uint8_t function = 0) {
    if (ev.depth == ev.stack.size()) {
        ev.syntax_error = true;
        return;
    }
    ev.stack[ev.depth++] = TEntry{state, function, value};
}

double power(double base, double exponent) {
    if (!(base > 0)) {
        ev.math_error = true;
        return base;
    }
    const double log_power = std::log(base) * exponent;
    if (!(log_power >= -88 && log_power <= 88)) {
        ev.math_error = true;
        return base;
    }
    // exp(e * ln b) loses the last bits (2^3 would be 7.999999999999998), and
    // extended precision, where a compiler has it, only hides that. A whole
    // exponent is worked out by squaring, where each product is exact as long
    // as the result fits the mantissa: 2^3 is 8 and 10^3 is 1000 everywhere.
    if (exponent == std::trunc(exponent) && std::fabs(exponent) <= 0x1p53) {
        double result = 1.0;
        double factor = base;
        for (double n = std::fabs(exponent); n >= 1.0; n = std::floor(n / 2)) {
            if (std::fmod(n, 2.0) == 1.0) result *= factor;
            factor *= factor;
        }
        return exponent < 0 ? 1.0 / result : result;
    }
    const long double ln_base = std::log(static_cast<long double>(base));
    return static_cast<double>(std::exp(static_cast<long double>(exponent) * ln_base));
}

// The value of production p over its right-hand side rhs[0..length-1].
double reduction_value(std::uint8_t p, const TEntry* rhs) {
    switch (p) {
    case 1:
        return rhs[0].value + rhs[2].value;
    case 2:
        return rhs[0].value - rhs[2].value;
    case 4:
        return rhs[0].value * rhs[2].value;
    case 5:
        if (rhs[2].value == 0) {
            ev.math_error = true;
            return rhs[0].value;
        }
        return rhs[0].value / rhs[2].value;
    case 7:
        return power(rhs[0].value, rhs[2].value);
    case 9:
        return -rhs[1].value;
    case 14:
        return rhs[1].value;
    case 16: {
        const double x = rhs[2].value;
        const std::optional<double> y = functions[rhs[0].function].body(x);
        if (!y) {
            ev.math_error = true;
            return x;
        }
        return *y;
    }
    default:
        return rhs[0].value; // the chain productions pass their value up
    }
}

void reduce(std::uint8_t p) {
    const std::size_t length = p < production_count ? productions[p].length : 0;
    if (length == 0 || ev.depth <= length) { // only a broken table gets here
        ev.syntax_error = true;
        return;
    }
    double value = reduction_value(p, &ev.stack[ev.depth - length]);
    // An infinity or NaN would travel on as a dimension; treat it as the math
    // error it is (COTAN near 0, 1E300*1E300).
    if (!std::isfinite(value)) {
        ev.math_error = true;
        value = 0;
    }
    ev.depth -= length;
    const std::uint8_t next = goto_table[ev.stack[ev.depth - 1].state][productions[p].lhs];
    if (next == N) {
        ev.syntax_error = true;
        return;
    }
    push(next, value);
}

double parse() {
    ev.syntax_error = false;
    ev.math_error = false;
    ev.depth = 0;
    push(0, 0);
    next_token();
    while (!ev.syntax_error) {
        const TAction action = action_table[ev.stack[ev.depth - 1].state][ev.token];
        switch (action.kind) {
        case TActionKind::Shift:
            push(action.target, ev.token_value, ev.token_function);
            next_token();
            break;
        case TActionKind::Reduce:
            reduce(action.target);
            break;
        case TActionKind::Accept:
            return ev.math_error ? 0 : ev.stack[ev.depth - 1].value;
        case TActionKind::Error:
            ev.syntax_error = true;
            break;
        }
    }
    return 0;
}

} // namespace

double parsew(std::string_view text) {
    // Blanks go before the cut, so they never count against the 100 characters.
    ev.input.clear();
    for (const char c : text) {
        if (ev.input.size() == max_input) break;
        if (c != ' ') ev.input.push_back(c);
    }
    return parse();
}

std::string accepted_expressions() {
    std::array<std::string_view, functions.size()> names;
    for (std::size_t f = 0; f < functions.size(); ++f)
        names[f] = functions[f].name;
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string_view name : names)
        list += (list.empty() ? "" : ", ") + std::string(name);
    return "Write numbers with a point (20.5), + - * / ^ and brackets, and the functions " + list +
           " (in any case; angles in degrees), e.g. SQRT(200)";
}

bool parsew_checked(std::string_view text, double& value) {
    value = parsew(text);
    const bool blank = text.find_first_not_of(' ') == std::string_view::npos;
    return !blank && !ev.syntax_error && !ev.math_error;
}
