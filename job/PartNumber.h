#pragma once
// A part number is a line of text. The job file keeps it whole, but the job sheet, the paper
// template and their titles lay out and print only its beginning: measuring a megabyte of
// text on every page would take minutes and show nothing anyone reads.

#include <cstddef>
#include <string>

inline constexpr std::size_t max_shown_part_number = 200;

// The part number as printed: whole up to max_shown_part_number characters, else that many
// followed by an ellipsis. A UTF-8 sequence is never split; only the kept part is looked at.
inline std::string shown_part_number(const std::string& text) {
    std::size_t characters = 0, end = 0;
    for (; end < text.size(); ++end) {
        const bool continues = (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80;
        if (continues) continue;
        if (characters == max_shown_part_number) break;
        ++characters;
    }
    if (end == text.size()) return text;
    return text.substr(0, end) + "\u2026";
}
