/*
 * Converts colours to and from the small colour codes of the CDL, DXF and IGES drawing formats.
 * Each format has a 16-entry table indexed by code. A writer function finds a code by searching
 * the table or by a switch. A reader function indexes the table once out-of-range codes are
 * mapped, and the CDL and DXF readers also look at the background so an element does not vanish
 * into it.
 */
#include "CadColorTables.h"

#include <array>

namespace {

constexpr TAlphaColor Black = 0xFF000000;
constexpr TAlphaColor Green = 0xFF008000;
constexpr TAlphaColor Maroon = 0xFF800000;
constexpr TAlphaColor Olive = 0xFF808000;
constexpr TAlphaColor Yellow = 0xFFFFFF00;
constexpr TAlphaColor Teal = 0xFF008080;
constexpr TAlphaColor Purple = 0xFF800080;
constexpr TAlphaColor Gray = 0xFF808080;
constexpr TAlphaColor Navy = 0xFF000080;
constexpr TAlphaColor Blue = 0xFF0000FF;
constexpr TAlphaColor Lime = 0xFF00FF00;
constexpr TAlphaColor Aqua = 0xFF00FFFF;
constexpr TAlphaColor Red = 0xFFFF0000;
constexpr TAlphaColor Fuchsia = 0xFFFF00FF;
constexpr TAlphaColor Silver = 0xFFC0C0C0;
constexpr TAlphaColor White = 0xFFFFFFFF;

// Index = CDL code.
constexpr std::array<TAlphaColor, 16> cdl_palette{Black,  Green,   Maroon, Olive, Yellow, Teal,
                                                  Purple, Gray,    Navy,   Blue,  Lime,   Aqua,
                                                  Red,    Fuchsia, Silver, White};

// Index = DXF colour number; entry 0 is the colour value 0 on writing.
constexpr std::array<TAlphaColor, 16> dxf_palette{0,       Red,   Yellow, Lime,   Teal,  Blue,
                                                  Fuchsia, White, Gray,   Maroon, Olive, Aqua,
                                                  Green,   Navy,  Purple, Silver};

// Index = IGES colour number as read.
constexpr std::array<TAlphaColor, 16> iges_palette{Black,   Red,  Red,     Lime, Blue,   Yellow,
                                                   Fuchsia, Aqua, White,   Red,  Yellow, Aqua,
                                                   Lime,    Blue, Fuchsia, White};

} // namespace

// A linear search returns the first matching index; every CDL entry is distinct, so each palette
// colour has exactly one code.
int get_cdl_color(TAlphaColor Colour) {
    for (int code = 0; code < 16; ++code)
        if (cdl_palette[static_cast<std::size_t>(code)] == Colour) return code;
    return 10;
}

TAlphaColor set_cdl_color(int Code, TAlphaColor Background) {
    if (Code < 0) return Silver;
    // Codes above the table fold onto code 1 before the background checks, so for example 20 reads
    // as the colour of entry 1 (Green).
    if (Code >= 16) Code = 1;
    if (Code == 0 && Background == Black) return Silver;
    if (Code == 15 && Background == White) return Silver;
    return cdl_palette[static_cast<std::size_t>(Code)];
}

int get_dxf_color(TAlphaColor Colour) {
    // Black has no entry of its own: it is written like any unknown colour.
    for (int number = 0; number < 16; ++number)
        if (number != 3 && dxf_palette[static_cast<std::size_t>(number)] == Colour) return number;
    return 3;
}

TAlphaColor set_dxf_color(int Number, TAlphaColor Background) {
    // Number 0 is handled before the range test, so dxf_palette[0] is never read on reading.
    if (Number == 0) return Background == Black ? Silver : Black;
    if (Number == 16) return White;
    // Only negative numbers and numbers above 16 land here; 1..15 go to the table.
    if (Number < 0 || Number > 16) return Lime;
    return dxf_palette[static_cast<std::size_t>(Number)];
}

int get_igs_color(TAlphaColor Colour) {
    // Dark and bright colours share one number, so a round trip changes colour: Maroon is written
    // as 2, which reads back as Red. Number 3, Lime on reading, covers Green and every unlisted
    // colour.
    switch (Colour) {
    case Black:
        return 0;
    case Red:
    case Maroon:
        return 2;
    case Navy:
    case Blue:
        return 4;
    case Olive:
    case Yellow:
        return 5;
    case Fuchsia:
    case Purple:
        return 6;
    case Aqua:
    case Teal:
        return 7;
    case Silver:
    case White:
    case Gray:
        return 8;
    default:
        return 3;
    }
}

TAlphaColor set_iges_color(int Number) {
    // Unlike the CDL and DXF readers, no background is consulted: 0 always reads as Black.
    if (Number < 0 || Number > 15) return Lime;
    return iges_palette[static_cast<std::size_t>(Number)];
}
