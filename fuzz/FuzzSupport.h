// Shared by the fuzz targets: a scratch folder of this process for the files a target reads
// and writes, and a check that stops the run with a readable reason.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzz_support {

// A fresh folder in memory (/dev/shm, else the temporary folder), removed when the process
// ends normally. The writers sync what they write: on a disk that would cost most of the time.
class TScratchFolder {
  public:
    TScratchFolder() {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "flarepat-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        FPath = pattern;
    }
    ~TScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(FPath, ec);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    std::string File(const std::string& name) const { return (FPath / name).string(); }

  private:
    std::filesystem::path FPath;
};

inline const TScratchFolder& scratch() {
    static const TScratchFolder folder;
    return folder;
}

inline void write_bytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
}

// A fuzz run stops at a broken invariant so that libFuzzer keeps the input; the replay of the
// kept inputs in the test suite (FLAREPAT_FUZZ_REPLAY) throws instead, so that one input fails
// one check.
[[noreturn]] inline void fail(const char* file, int line, const char* condition,
                              const std::string& what)
{
#ifdef FLAREPAT_FUZZ_REPLAY
    throw std::runtime_error(std::string("invariant broken at ") + file + ":" +
                             std::to_string(line) + ": " + condition + "\n" + what);
#else
    std::fprintf(stderr, "invariant broken at %s:%d: %s\n%s\n", file, line, condition,
                 what.c_str());
    std::abort();
#endif
}

inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace fuzz_support

// A broken invariant is a finding: say which one and stop, so that libFuzzer keeps the input.
#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition)) fuzz_support::fail(__FILE__, __LINE__, #condition, (what));              \
    } while (0)
