#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

std::string number_text(double v) {
    char buf[400]; // room for the largest double in full
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string text = buf;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

std::string myformat(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";

    // to_chars ignores the locale and rounds the binary value exactly.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 4);
    std::string text(buf, r.ptr);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    const bool negative = text.front() == '-';
    std::string digits = negative ? text.substr(1) : text;
    if (digits.starts_with("0.")) digits.erase(0, 1);
    // Only a value that rounds to nothing leaves "0" or "-0" here.
    if (digits == "0") return "0";
    return negative ? "-" + digits : digits;
}
