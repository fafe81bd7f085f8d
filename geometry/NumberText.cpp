// Number texts of the drawing files. Every real a writer puts out passes through str_real, so
// it formats without locale or stream machinery.
#include "CadDrawFMXOps.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The text of a number the writers meet nearly always (|X| < 1e8, so it needs no cut to 15
// characters) from the exact value scaled by 10^4 in integers: X = M * 2^E, and
// X * 10^4 = M * 625 * 2^(E + 4), where M * 625 stays below 2^63. The rounding is to nearest,
// ties to even, as the library's fixed notation does it; a test holds the two side by side.
std::string small_real(double X) {
    const std::uint64_t Bits = std::bit_cast<std::uint64_t>(X);
    const int Field = static_cast<int>(Bits >> 52 & 0x7FF);
    std::uint64_t Mantissa = Bits & ((std::uint64_t{1} << 52) - 1);
    int Exponent = -1074;
    if (Field != 0) {
        Mantissa |= std::uint64_t{1} << 52;
        Exponent = Field - 1075;
    }
    const std::uint64_t Scaled = Mantissa * 625;
    const int Shift = -(Exponent + 4);
    // Below 1e8 = 2^26.6 a normal X has E <= -27, so the shift is at least 23.
    std::uint64_t Units = 0; // X * 10^4, rounded; 0 when Scaled < 2^63 <= half of 2^Shift
    if (Shift < 64) {
        Units = Scaled >> Shift;
        const std::uint64_t Rest = Scaled & ((std::uint64_t{1} << Shift) - 1);
        const std::uint64_t Half = std::uint64_t{1} << (Shift - 1);
        if (Rest > Half || (Rest == Half && (Units & 1) != 0)) ++Units;
    }

    char Buffer[24];
    char* Out = Buffer;
    if (Bits >> 63) *Out++ = '-';
    // A whole part of 0 is left out: ".5", "-.25".
    if (const std::uint64_t Whole = Units / 10000; Whole != 0)
        Out = std::to_chars(Out, Buffer + sizeof Buffer, Whole).ptr;
    *Out++ = '.';
    std::uint64_t Fraction = Units % 10000;
    if (Fraction == 0) {
        *Out++ = '0';
    } else {
        int Digits = 4;
        while (Fraction % 10 == 0) {
            Fraction /= 10;
            --Digits;
        }
        for (int I = Digits - 1; I >= 0; --I) {
            Out[I] = static_cast<char>('0' + Fraction % 10);
            Fraction /= 10;
        }
        Out += Digits;
    }
    return std::string(Buffer, Out);
}

} // namespace

std::string str_real(double X) {
    if (std::fabs(X) < 1e8) return small_real(X);
    // Fixed notation of a double needs at most 309 digits before the point.
    char Buffer[400];
    const auto Result =
        std::to_chars(Buffer, Buffer + sizeof Buffer, X, std::chars_format::fixed, 4);
    std::size_t Length = static_cast<std::size_t>(Result.ptr - Buffer);
    if (Length > 15) Length = 15;
    std::string_view Text(Buffer, Length);

    std::string Out;
    if (Text.find('.') != std::string_view::npos) {
        while (!Text.empty() && Text.back() == '0')
            Text.remove_suffix(1);
        Out.assign(Text);
        if (Out.ends_with('.')) Out.push_back('0');
    } else {
        Out.assign(Text);
    }
    if (Out.starts_with('0')) {
        Out.erase(0, 1);
    } else if (Out.starts_with("-0")) {
        Out.erase(1, 1);
    }
    return Out;
}

std::string str_int(int N) {
    char Buffer[16];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, N);
    return std::string(Buffer, Result.ptr);
}

std::string strip_spaces(std::string_view S) {
    std::string Out;
    Out.reserve(S.size());
    for (char Ch : S)
        if (Ch != ' ') Out.push_back(Ch);
    return Out;
}

int val_int(std::string_view S) {
    const std::string Text = strip_spaces(S);
    if (Text.empty()) return 0;
    for (char Ch : Text)
        if (Ch != '+' && Ch != '-' && (Ch < '0' || Ch > '9')) return 0;
    // One optional sign, then digits only ("+-3", "3-" and a lone sign are not numbers).
    std::string_view Digits(Text);
    const bool Negative = Digits.front() == '-';
    if (Digits.front() == '+' || Negative) Digits.remove_prefix(1);
    if (Digits.empty()) return 0;
    std::int64_t Value = 0;
    for (char Ch : Digits) {
        if (Ch < '0' || Ch > '9') return 0;
        Value = Value * 10 + (Ch - '0');
        if (Value > std::int64_t{std::numeric_limits<int>::max()} + 1) return 0;
    }
    if (Negative) Value = -Value;
    if (Value > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(Value);
}
