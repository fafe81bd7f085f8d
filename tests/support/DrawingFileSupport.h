// Shared helpers of the drawing file tests: a scratch folder, whole-file reads and writes,
// golden files, and a short way to add elements through the factory.
#pragma once

#include "Scratch.h"
#include "CadDrawFMXOps.h"
#include "CadFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace cadio_test {

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::filesystem::path fixture(const std::string& name) {
    return std::filesystem::path(FLAREPAT_FIXTURES) / "cadio" / name;
}

// Compares bytes with a golden file. A golden file is rewritten only when FLAREPAT_BLESS
// names it (tests/fixtures/bless.sh does that on purpose); a missing one fails.
inline void expect_golden(const std::string& name, const std::string& actual) {
    const char* bless = std::getenv("FLAREPAT_BLESS");
    if (bless && name == bless) {
        write_file(fixture(name), actual);
        std::printf("blessed %s\n", name.c_str());
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(fixture(name))) << "no golden file " << name;
    EXPECT_EQ(read_file(fixture(name)), actual) << "differs from golden file " << name;
}

// While it lives, writes past Bytes fail (EFBIG) instead of raising a signal.
class TFileSizeLimit {
  public:
    explicit TFileSizeLimit(rlim_t Bytes) {
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FOld;
        limit.rlim_cur = Bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

  private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

inline int files_in(const std::filesystem::path& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir))
        ++n;
    return n;
}

inline void add(TCadDocument& d, int type, TAlphaColor colour, double c1, double c2, double c3,
                double c4 = 0, double c5 = 0, double c6 = 0, int linetype = 1, int layer = 1,
                int view = 1) {
    make_element(d.Elements, type, colour, c1, c2, c3, c4, c5, c6, 0, linetype, layer, 0, view);
}

// Element fields in one comparable text: "type c1..c6 colour layer linetype view".
inline std::string describe(const TElement& e) {
    std::ostringstream s;
    s << e.Etype();
    for (int k = 1; k <= 6; ++k)
        s << ' ' << e.GetCoord(k);
    s << std::hex << " #" << e.LineColor() << std::dec << " L" << e.Layer() << " t" << e.linetype()
      << " v" << e.view();
    return s.str();
}

} // namespace cadio_test
