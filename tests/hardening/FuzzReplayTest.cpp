// Every fuzz target replays the inputs kept in tests/fixtures/fuzz/<target> (what earlier runs
// found, and seeds); the drawing targets also the drawing fixtures the runs start from. Each
// input must pass every invariant its target checks. A target that scripts/fuzz runs or
// fuzz/CMakeLists.txt builds without a replay here, or without its folder, fails.
#include "FuzzReplay.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

extern "C" int replay_fuzz_parsew(const std::uint8_t*, std::size_t);
extern "C" int replay_fuzz_cdl(const std::uint8_t*, std::size_t);
extern "C" int replay_fuzz_dxf(const std::uint8_t*, std::size_t);
extern "C" int replay_fuzz_iges(const std::uint8_t*, std::size_t);
extern "C" int replay_fuzz_cone(const std::uint8_t*, std::size_t);
extern "C" int replay_fuzz_item(const std::uint8_t*, std::size_t);
extern "C" int replay_fuzz_val_int(const std::uint8_t*, std::size_t);
extern "C" int replay_fuzz_calc(const std::uint8_t*, std::size_t);

using namespace hardening;

namespace {

struct TReplayed {
    const char* name;
    TFuzzTarget target;
    const char* drawings; // the extension of the drawing fixtures it also reads, or nullptr
};

const TReplayed replayed[] = {
    {"fuzz_parsew", replay_fuzz_parsew, nullptr},   {"fuzz_cdl", replay_fuzz_cdl, ".cdl"},
    {"fuzz_dxf", replay_fuzz_dxf, ".dxf"},          {"fuzz_iges", replay_fuzz_iges, ".igs"},
    {"fuzz_cone", replay_fuzz_cone, nullptr},       {"fuzz_item", replay_fuzz_item, nullptr},
    {"fuzz_val_int", replay_fuzz_val_int, nullptr}, {"fuzz_calc", replay_fuzz_calc, nullptr},
};

std::string source_text(const std::string& name) {
    std::ifstream in(std::filesystem::path(FLAREPAT_SOURCE_DIR) / name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every fuzz_ name Pattern's first group matches in Text.
std::set<std::string> names_in(const std::string& text, const std::regex& pattern) {
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

} // namespace

TEST(FuzzReplay, EveryTargetIsReplayed) {
    std::set<std::string> names;
    for (const TReplayed& r : replayed)
        names.insert(r.name);
    const std::string cmake = source_text("fuzz/CMakeLists.txt");
    ASSERT_FALSE(cmake.empty());
    EXPECT_EQ(names_in(cmake, std::regex(R"((?:flarepat_fuzz_target|add_executable)\((fuzz_\w+))")),
              names);
    // scripts/fuzz runs them all.
    const std::string script = source_text("scripts/fuzz");
    std::smatch list;
    ASSERT_TRUE(std::regex_search(script, list, std::regex(R"(\ntargets=\(([^)]*)\))")));
    const std::string listed = list[1];
    EXPECT_EQ(names_in(listed, std::regex(R"((fuzz_\w+))")), names);
}

TEST(FuzzReplay, KeptInputsHoldEveryInvariant) {
    for (const TReplayed& r : replayed) {
        SCOPED_TRACE(r.name);
        std::vector<std::filesystem::path> inputs =
            inputs_in(fixtures(std::string("fuzz/") + r.name));
        if (r.drawings) {
            const auto drawings = inputs_in(fixtures("cadio"), r.drawings);
            inputs.insert(inputs.end(), drawings.begin(), drawings.end());
        }
        replay(r.target, inputs);
    }
}
