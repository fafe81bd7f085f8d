// Number texts of the drawing files. Every real a writer puts out passes through str_real, so
// it formats without locale or stream machinery.
#include "CadDrawFMXOps.h"

#include <charconv>
#include <cstdint>
#include <limits>

std::string str_real(double X) {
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
