#pragma once
// The expression evaluator (MCPARSER): reads the text of a numeric entry as an arithmetic
// expression, so a user may type 2*10 or SQRT(200) where a number is expected.

#include <string>
#include <string_view>

// The value of the expression in text, or 0 when the text is empty, is not a
// valid expression, nests too deeply, or runs into a math error (a division by
// 0, a function outside its domain, a value that is not finite). Blanks are
// ignored; only the first 100 other characters are read.
// Not reentrant: the evaluator keeps its scanner and stack in module storage.
double parsew(std::string_view text);

// The same, telling whether the text was read: false for an empty text, one
// that is not a valid expression, or one that runs into a math error (value is
// then 0).
bool parsew_checked(std::string_view text, double& value);

// What an entry may hold, as a sentence for a refusal: numbers, the operators and brackets,
// and the function names (letter case does not matter).
std::string accepted_expressions();
