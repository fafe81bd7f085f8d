// Any text at all must give a finite number, the same one every time, and
// only its first 100 non-blank characters may matter.

#include "FuzzSupport.h"
#include "ExpressionParser.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = parsew(text);
    FUZZ_CHECK(std::isfinite(value), std::string(text));
    const double again = parsew(text);
    FUZZ_CHECK(std::memcmp(&value, &again, sizeof value) == 0, std::string(text));

    // Cut the text after its 100th non-blank character: nothing changes.
    std::size_t kept = 0, cut = 0;
    while (cut < text.size() && kept < 100)
        if (text[cut++] != ' ')
            ++kept;
    const double head = parsew(text.substr(0, cut));
    FUZZ_CHECK(std::memcmp(&value, &head, sizeof value) == 0, std::string(text));
    return 0;
}
