/*
 * Reads typed entries: blank tests and trimming count only blanks and tabs, and read_expression
 * turns an entry into a number through parsew_checked, putting the caption and the text into the
 * refusal when it cannot.
 */
#include "EntryReading.h"

#include "ExpressionParser.h"

bool blank_entry(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

std::string_view trimmed_entry(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // For "  2.5 " first is 2 and the last non-blank is 4, giving "2.5".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool read_expression(const std::string& text, const char* caption, double& value,
                     std::string& refusal) {
    if (parsew_checked(text, value)) return true;
    refusal = std::string(caption) + ": cannot read \"" + text +
              "\". Write numbers with a point (20.5), + - * / ( ) and functions in capitals, "
              "e.g. SQRT(200)";
    return false;
}
