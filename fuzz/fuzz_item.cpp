// Numeric fields of CDL and IGES record lines (`item`), and the number text of the writers.
// Input: one byte for the field number, one for the format, the line. What must hold:
// - a field is never NaN (a text that is no number reads as 0; only overflow is infinite);
// - `item` agrees with the fields split once (TFields);
// - in an IGES line, spaces do not matter;
// - the integer reading of a field (nint_field, trunc_field) stays in range without undefined
//   behaviour;
// - a finite value within the element limit, written with str_real and read back, moves by at
//   most half the last of its four decimals.

#include "CadDrawFMXOps.h"
#include "CadFile.h"
#include "FuzzSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

bool same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int n = data[0] % 26 - 1; // -1 to 24: below, inside and past the 23 fields
    const int types[] = {cad_cdl, cad_iges, cad_dxf, 0};
    const int type = types[data[1] % 4];
    const std::string line(reinterpret_cast<const char*>(data) + 2, size - 2);

    const double value = item(n, line, type);
    FUZZ_CHECK(!std::isnan(value), "field " + std::to_string(n) + " of \"" + line + "\" is NaN");
    const TFields fields(line, type);
    FUZZ_CHECK(same(value, fields.Real(n)), line);
    (void)nint_field(value);
    (void)trunc_field(value);
    (void)fields.Int(n);

    if (type == cad_iges) {
        std::string packed;
        for (char c : line)
            if (c != ' ') packed.push_back(c);
        FUZZ_CHECK(same(value, item(n, packed, type)), line);
    }

    if (size >= 2 + sizeof(double)) {
        double x;
        std::memcpy(&x, data + 2, sizeof x);
        if (std::isfinite(x) && std::fabs(x) <= ELEMENT_COORD_LIMIT) {
            const std::string text = str_real(x);
            const double back = read_real(text);
            FUZZ_CHECK(std::fabs(back - x) <= 0.00005 + 1e-9 * std::fabs(x),
                       text + " for " + std::to_string(x));
            FUZZ_CHECK(same(read_real(str_real(back)), back), text);
        }
    }
    return 0;
}
