// The pieces every drawing reader shares: the format numbers, the number fields of a record
// line, and adding what was read to the element list. The CDL, DXF and IGES readers use these;
// CadFile only chooses among the readers.
#pragma once

#include "CadDrawSettings.h"
#include "CadDrawTypes.h"

#include <array>
#include <string>
#include <string_view>

// cad_type values.
inline constexpr int cad_cdl = 1;
inline constexpr int cad_dxf = 2;
inline constexpr int cad_iges = 3;

// Numeric field n (from 1) of a CDL or IGES record line, as the readers see it (see TFields).
double item(int n, std::string_view line, int cad_type);

// A number field: a decimal number (optional sign, fraction, exponent with E or e), or a
// mantissa and a decimal exponent joined by "D" (1.5D2 is 150). Anything else reads as 0, and
// so does an exponent after "D" that is not a number. Overflow gives an infinite value.
double read_real(std::string_view Text);

// Powers of ten that a double holds exactly.
inline constexpr double exact_powers_of_ten[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The number fields drawing files are made of: an optional sign, then 1 to 15 digits with at
// most one point, and nothing else. Value is then what read_real gives (the digits as an
// integer over an exact power of ten: both operands are exact, so the one division rounds
// exactly like from_chars); for any other text it returns false and leaves Value alone.
inline bool read_plain_real(std::string_view Text, double& Value) {
    const char* p = Text.data();
    const char* const end = p + Text.size();
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    unsigned long long whole = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; p != end; ++p) {
        const auto d = static_cast<unsigned>(*p - '0');
        if (d <= 9) {
            if (++digits > 15) return false;
            whole = whole * 10 + d;
            decimals += point;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    const double v = static_cast<double>(whole) / exact_powers_of_ten[decimals];
    Value = negative ? -v : v;
    return true;
}

// The real rounded to the nearest integer, halves to even, limited to the int range; NaN is 0.
int nint_field(double Value);
// The real cut toward zero, limited to the int range; NaN is 0.
int trunc_field(double Value);

// True when the layer is shown (and so written); layers outside 0..254 are never shown.
bool layer_visible(const TSettings& Settings, int Layer);

// Recomputes the drawing extents from the non-deleted elements on visible layers.
void recompute_extents(TSettings& Settings, const TElements& Elements);

// Adds an element through the element factory with fill colour 0 and highlight 0. Nothing is
// added when a coordinate is not finite. True when an element was added.
bool add_read_element(TElements& Elements, int Etype, TAlphaColor Colour, const coordsx& c,
                      int linetype, int layer, int view);

// The fields of one record line, split once. For CDL (cad_type 1) the values start at the
// first space and a comma closes the last one; for IGES (cad_type 3) the first ";" counts as
// a comma. Spaces are ignored. A line with 23 or more commas reads as all zeros.
class TFields {
  public:
    TFields(std::string_view Line, int CadType);
    // Field n from 1; a field that is missing reads as 0.
    double Real(int n) const;
    int Int(int n) const { return nint_field(Real(n)); }
    std::string_view Text(int n) const;

  private:
    static constexpr int max_commas = 22;
    std::string FText;
    std::array<std::size_t, max_commas + 1> FCommas{};
    int FCount = 0;
    bool FZero = false;
};
