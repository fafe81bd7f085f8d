// Every input a fuzz run found a fault with (tests/fixtures/fuzz/<target>) and the drawing
// fixtures the runs start from, through their fuzz targets: each must pass every invariant.
#include "FuzzReplay.h"

#include <vector>

extern "C" int replay_fuzz_cdl(const std::uint8_t*, std::size_t);
extern "C" int replay_fuzz_dxf(const std::uint8_t*, std::size_t);
extern "C" int replay_fuzz_iges(const std::uint8_t*, std::size_t);
extern "C" int replay_fuzz_item(const std::uint8_t*, std::size_t);

using namespace hardening;

namespace {

std::vector<std::filesystem::path> operator+(std::vector<std::filesystem::path> a,
                                             const std::vector<std::filesystem::path>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(FuzzReplay, DrawingFiles) {
    replay(replay_fuzz_cdl,
           inputs_in(fixtures("cadio"), ".cdl") + inputs_in(fixtures("fuzz/fuzz_cdl")));
    replay(replay_fuzz_dxf,
           inputs_in(fixtures("cadio"), ".dxf") + inputs_in(fixtures("fuzz/fuzz_dxf")));
    replay(replay_fuzz_iges,
           inputs_in(fixtures("cadio"), ".igs") + inputs_in(fixtures("fuzz/fuzz_iges")));
}

// An infinite mantissa with an exponent of minus infinity ("1e999D-1e999") once read as NaN.
TEST(FuzzReplay, NumberFields) {
    replay(replay_fuzz_item, inputs_in(fixtures("fuzz/fuzz_item")));
}
