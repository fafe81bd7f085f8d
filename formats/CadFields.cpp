/*
 * Turns the text of record-line fields into numbers and adds what a reader decoded to the element
 * list. read_real tries read_plain_real's fast path first, then parse_decimal for signs, long
 * mantissas and E exponents, and splits at "D" for the mantissa-and-exponent form. TFields copies
 * a line once without spaces and records where each comma lies. Text(n) is then a slice between
 * two recorded commas, which Real and Int read. nint_field and trunc_field bound reals before
 * converting, since converting a double outside the int range is undefined.
 */
#include "CadFields.h"

#include "CadDrawFMXOps.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Which way a decimal text out of the double range went: true for too large.
bool overflows(std::string_view digits, long long exponent) {
    // Only called after from_chars reported out of range, so only the sign of magnitude plus
    // exponent matters. The magnitude is the count of integer digits after leading zeros, or minus
    // the count of zeros right after the point: "123.4" with exponent 400 gives 3 + 400 > 0, so
    // infinity; "0.001" with exponent -400 gives -2 - 400, so zero.
    long long magnitude = 0;
    std::size_t i = 0;
    while (i < digits.size() && (digits[i] == '0'))
        ++i;
    std::size_t point = digits.find('.');
    if (point == std::string_view::npos) point = digits.size();
    if (i < point) {
        magnitude = static_cast<long long>(point - i);
    } else {
        std::size_t j = point + 1;
        while (j < digits.size() && digits[j] == '0')
            ++j;
        magnitude = -static_cast<long long>(j - point - 1);
    }
    return magnitude + exponent > 0;
}

// Optional sign, digits with an optional point, optional exponent; the whole text or 0.
double parse_decimal(std::string_view t) {
    if (t.empty()) return 0.0;
    bool negative = false;
    std::size_t i = 0;
    if (t[0] == '+' || t[0] == '-') {
        negative = t[0] == '-';
        ++i;
    }
    const std::size_t mantissa_start = i;
    int digits = 0;
    bool point = false;
    std::uint64_t whole = 0; // the first 15 digits without the point
    int decimals = 0;        // how many of them follow the point
    // Digits past the fifteenth are counted but not accumulated, so whole stays exact and decimals
    // never exceeds 15, the last index of exact_powers_of_ten.
    for (; i < t.size(); ++i) {
        if (is_digit(t[i])) {
            if (++digits <= 15) {
                whole = whole * 10 + static_cast<unsigned>(t[i] - '0');
                decimals += point;
            }
        } else if (t[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return 0.0;
    if (i == t.size() && digits <= 15) {
        // The plain numbers drawing files are made of: both operands are exact, so the one
        // division rounds exactly like from_chars, at a fraction of its cost.
        const double value = static_cast<double>(whole) / exact_powers_of_ten[decimals];
        return negative ? -value : value;
    }
    // The mantissa starts after the sign, which is applied at the end, so from_chars always parses
    // an unsigned text.
    const std::string_view mantissa = t.substr(mantissa_start, i - mantissa_start);
    long long exponent = 0;
    if (i < t.size()) {
        if (t[i] != 'e' && t[i] != 'E') return 0.0;
        std::size_t j = i + 1;
        bool exp_negative = false;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            exp_negative = t[j] == '-';
            ++j;
        }
        if (j == t.size()) return 0.0;
        for (; j < t.size(); ++j) {
            if (!is_digit(t[j])) return 0.0;
            // The cap keeps a long exponent from overflowing while the remaining characters are
            // still checked for digits; the capped value is far beyond any double exponent.
            if (exponent < 1000000) exponent = exponent * 10 + (t[j] - '0');
        }
        if (exp_negative) exponent = -exponent;
    }
    double value = 0.0;
    // from_chars reads mantissa and exponent together, and any text it leaves unread makes the
    // field 0. Example "1e400": out of range, mantissa "1", exponent 400, so infinity.
    const auto [end, ec] = std::from_chars(t.data() + mantissa_start, t.data() + t.size(), value);
    if (ec == std::errc::result_out_of_range)
        value = overflows(mantissa, exponent) ? std::numeric_limits<double>::infinity() : 0.0;
    else if (ec != std::errc() || end != t.data() + t.size())
        return 0.0;
    return negative ? -value : value;
}

// The bounds come before the cast because a double outside the int range has no defined int value;
// INT_MAX and INT_MIN are exact as doubles.
int clamp_to_int(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

} // namespace

double read_real(std::string_view Text) {
    double plain = 0.0;
    if (read_plain_real(Text, plain)) return plain;
    // Example "1.5D2": mantissa 1.5, exponent 2, so 1.5 times 100 is 150. A zero mantissa returns
    // 0 before pow is reached.
    const std::size_t d = Text.find('D');
    if (d == std::string_view::npos) return parse_decimal(Text);
    const double mantissa = parse_decimal(Text.substr(0, d));
    const double exponent = parse_decimal(Text.substr(d + 1));
    if (mantissa == 0.0) return 0.0;
    // An infinite mantissa times ten to the power of minus infinity (inf * 0) has no value.
    const double value = mantissa * std::pow(10.0, exponent);
    return std::isnan(value) ? 0.0 : value;
}

int nint_field(double Value) {
    if (std::isnan(Value)) return 0;
    // Clamping to plus or minus 3e9 keeps the value finite and just past the int range, where
    // clamp_to_int saturates it. nearbyint follows the current rounding mode, so in the default
    // mode 2.5 gives 2 and 3.5 gives 4.
    return clamp_to_int(std::nearbyint(std::clamp(Value, -3e9, 3e9)));
}

int trunc_field(double Value) {
    return clamp_to_int(std::trunc(Value));
}

bool layer_visible(const TSettings& Settings, int Layer) {
    // Layer indexes the visible_layer table, so a value outside its size counts as hidden instead
    // of being read out of bounds.
    if (Layer < 0 || Layer >= static_cast<int>(Settings.visible_layer.size())) return false;
    return Settings.visible_layer[static_cast<std::size_t>(Layer)];
}

void recompute_extents(TSettings& Settings, const TElements& Elements) {
    // The bounds start inverted, max below min, and each non-deleted element on a visible layer is
    // passed to set_max_min; with no such element they stay inverted. The z bounds are not reset
    // here.
    Settings.max_x = Settings.max_y = -9000.0;
    Settings.min_x = Settings.min_y = 9000.0;
    for (const TElement& e : Elements)
        if (!e.Deleted() && layer_visible(Settings, e.Layer())) set_max_min(Settings, e);
}

bool add_read_element(TElements& Elements, int Etype, TAlphaColor Colour, const coordsx& c,
                      int linetype, int layer, int view) {
    // A non-finite coordinate stops the element before the factory. Success is judged by the count
    // growing, since make_element may add nothing; c is indexed from 1.
    for (double v : c.c)
        if (!std::isfinite(v)) return false;
    const int before = Elements.Count();
    make_element(Elements, Etype, Colour, c[1], c[2], c[3], c[4], c[5], c[6], 0, linetype, layer, 0,
                 view);
    return Elements.Count() > before;
}

// ---------------------------------------------------------------------------------------------

TFields::TFields(std::string_view Line, int CadType) {
    if (CadType == cad_cdl) {
        if (Line.empty()) {
            FZero = true;
            return;
        }
        const std::size_t space = Line.find(' ');
        if (space != std::string_view::npos) Line = Line.substr(space);
    }
    // One byte more for the comma CDL appends.
    FText.reserve(Line.size() + 1);
    bool semicolon_seen = false;
    for (char c : Line) {
        if (c == ' ') continue;
        // Only the first ";" of an IGES line becomes a comma, closing its last field: "110,1,2;"
        // gives commas at 3, 5 and 7 and fields "110", "1" and "2". Text after the last comma is
        // no field.
        if (c == ';' && CadType == cad_iges && !semicolon_seen) {
            semicolon_seen = true;
            c = ',';
        }
        if (c == ',') {
            // A 23rd comma turns the whole line into zeros instead of dropping the fields past the
            // table.
            if (FCount == max_commas) {
                FZero = true;
                return;
            }
            FCommas[static_cast<std::size_t>(FCount++)] = FText.size();
        }
        FText.push_back(c);
    }
    if (CadType == cad_cdl) {
        if (FCount == max_commas) {
            FZero = true;
            return;
        }
        FCommas[static_cast<std::size_t>(FCount++)] = FText.size();
        FText.push_back(',');
    }
}

std::string_view TFields::Text(int n) const {
    // Field n runs from just after comma n-1 (or the start) to comma n, so two adjacent commas
    // give an empty field, which reads as 0.
    if (FZero || n < 1 || n > FCount) return {};
    const std::size_t begin = n == 1 ? 0 : FCommas[static_cast<std::size_t>(n - 2)] + 1;
    const std::size_t end = FCommas[static_cast<std::size_t>(n - 1)];
    return std::string_view(FText).substr(begin, end - begin);
}

double TFields::Real(int n) const {
    return read_real(Text(n));
}

double item(int n, std::string_view line, int cad_type) {
    // Each call splits the whole line again; a reader wanting several fields of one line can keep
    // one TFields instead.
    return TFields(line, cad_type).Real(n);
}
