#pragma once
// How an entry the user typed is read: an arithmetic expression (2*10, SQRT(200)), told apart
// from text the evaluator cannot read (which it would give as 0), with one refusal that names
// the entry. Every numeric entry of a job reads this way.

#include <string>
#include <string_view>

// Nothing but blanks and tabs.
bool blank_entry(const std::string& text);

// The entry without the blanks and tabs around it, which do not count.
std::string_view trimmed_entry(std::string_view text);

// The value of the entry's expression; false, with the refusal naming the entry by its
// caption, when the text cannot be read.
bool read_expression(const std::string& text, const char* caption, double& value,
                     std::string& refusal);
