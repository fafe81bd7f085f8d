// Helpers of the hostile-input tests: a scratch folder per test, whole-file reads and writes,
// and a forked child that runs a piece of code and reports what it measured.
#pragma once

#include "Scratch.h"
#include "CadFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hardening {

inline void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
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

inline std::string describe_all(const TElements& elements) {
    std::string s;
    for (const TElement& e : elements)
        s += describe(e) + "\n";
    return s;
}

// Reads File as Type into a fresh drawing and checks what every read must give: finite
// coordinates, layers 1 to 254, views 1 to 6. Returns the elements described one a line.
inline std::string read_drawing(int Type, const std::string& File) {
    TCadDocument doc;
    doc.Settings.cad_type = Type;
    make_cad(doc.Settings, doc.Elements, File);
    for (const TElement& e : doc.Elements) {
        for (int k = 1; k <= 6; ++k)
            EXPECT_TRUE(std::isfinite(e.GetCoord(k))) << describe(e);
        EXPECT_TRUE(e.Layer() >= 1 && e.Layer() <= 254) << describe(e);
        EXPECT_TRUE(e.view() >= 1 && e.view() <= 6) << describe(e);
    }
    for (const TArcView& v : doc.Settings.arc_view)
        for (double m : v.m)
            EXPECT_TRUE(std::isfinite(m));
    return describe_all(doc.Elements);
}

// What a forked child saw: its exit code, the text it sent back and the growth of its peak
// resident size in KiB while it ran Work.
struct TChildResult {
    int ExitCode = -1;
    std::string Text;
    long PeakGrowthKiB = 0;
};

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"), -1 when missing.
inline long status_kib(const char* Field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(Field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return -1;
}

// Runs Work in a forked child, so that limits and privileges it sets and the memory it peaks
// at stay out of the test process. Work's return value is the exit code; what it writes to
// its pipe end comes back as Text. The peak is measured from a reset high-water mark, so
// that what the parent once held does not hide the child's growth; the exit code is 99 when
// the mark cannot be reset.
inline TChildResult run_in_child(const std::function<int(FILE* Out)>& Work) {
    TChildResult result;
    int fds[2];
    if (::pipe(fds) != 0) {
        ADD_FAILURE() << "pipe";
        return result;
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        FILE* out = ::fdopen(fds[1], "w");
        {
            std::ofstream reset("/proc/self/clear_refs");
            reset << "5";
            reset.flush();
            if (!reset) ::_exit(99);
        }
        const long before = status_kib("VmRSS");
        const int code = Work(out);
        const long peak = status_kib("VmHWM");
        std::fprintf(out, "\npeak-growth-kib %ld", peak - before);
        std::fclose(out);
        ::_exit(before < 0 || peak < 0 ? 99 : code);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const std::size_t tag = text.rfind("\npeak-growth-kib ");
    if (tag != std::string::npos) {
        result.PeakGrowthKiB = std::stol(text.substr(tag + 17));
        text.resize(tag);
    }
    result.Text = text;
    return result;
}

} // namespace hardening
