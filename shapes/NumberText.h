#pragma once
// A number as a refusal or note shows it: at most four decimals, no trailing zeros, and never
// "-0".

#include <string>

std::string number_text(double v);

// A number as the window shows it: at most four decimals, no trailing zeros,
// no zero before the point (.5), no grouping, always "." as the separator so
// the evaluator reads a refilled entry back.
std::string myformat(double value);
