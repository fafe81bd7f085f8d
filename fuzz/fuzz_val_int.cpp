// `val_int`, the integer of an IGES directory column, against a reference built on strtoll:
// spaces removed, then an optional sign and decimal digits whose value fits an int; anything
// else is 0.

#include "CadDrawFMXOps.h"
#include "FuzzSupport.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

int reference(const std::string& text) {
    std::string s;
    for (char c : text)
        if (c != ' ') s.push_back(c);
    std::size_t i = s.empty() || (s[0] != '+' && s[0] != '-') ? 0 : 1;
    if (i == s.size()) return 0;
    for (std::size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return 0;
    errno = 0;
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return 0;
    return static_cast<int>(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int expected = reference(text);
    const int got = val_int(text);
    FUZZ_CHECK(got == expected, "\"" + text + "\": " + std::to_string(got) + ", expected " +
                                    std::to_string(expected));
    return 0;
}
