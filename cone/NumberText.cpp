#include "NumberText.h"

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
