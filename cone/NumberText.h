#pragma once
// A number as a refusal or note shows it: at most four decimals, no trailing zeros, and never
// "-0".

#include <string>

std::string number_text(double v);
