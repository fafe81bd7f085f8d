// flarepat-cli calc on options and job file keys of any value, through the command itself
// (solver, plate, pieces, nesting, drawing limit). Input: lines. A line that starts with '-'
// is one argument ("--courses=3"); every other line is a line of the job file, which is
// passed first when there is one. A '#' and the 2 bytes after it stand for m times ten to the
// k, written as "4e7" (m and k the bytes as signed integers): changing the byte of k takes a
// value to any magnitude at once, which mutations of text reach only by luck. Files the
// options would write go to the scratch folder.
// What must hold (run with -rss_limit_mb=2048 -timeout=10, so that a count that asks for the
// machine or a run without end is a finding too):
// - the command ends with status 0, 1 or 2;
// - after a success, a piece has an angle and chords above 0 (one printed as 0 is narrower
//   than anything a shop cuts);
// - a marking-out table steps evenly from the middle and ends at most one step after its last
//   step: no table stops short and jumps to the arc's end.

#include "Commands.h"
#include "FuzzSupport.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using fuzz_support::scratch;

QGuiApplication* application = nullptr; // lives as long as the process

// The command measures texts with the platform's fonts and makes an application for that when
// there is none; one for the whole run instead of one each time.
void ensure_application() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_calc";
    static char* argv[] = {name, nullptr};
    application = new QGuiApplication(argc, argv);
}

// Options that name a file to write: whatever the input names, the file lands in the scratch
// folder, with the extension asked for when it is one the command knows.
std::string scratch_file_option(const std::string& arg) {
    static const char* const writers[] = {"--save-job", "--save-pattern", "--save-sheet", "--print",
                                          "--template"};
    const std::size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    for (const char* w : writers) {
        if (name != w) continue;
        std::string ext = ".dxf";
        for (const char* e : {".cdl", ".igs", ".svg", ".pdf", ".cone"})
            if (arg.size() >= std::string(e).size() && arg.ends_with(e)) ext = e;
        return name + "=" + scratch().File("out" + ext);
    }
    return arg;
}

// The input with every '#' and the 2 bytes after it replaced by the number they stand for.
std::string with_numbers(std::string_view bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '#' || i + 2 >= bytes.size()) {
            text.push_back(bytes[i]);
            continue;
        }
        const auto mantissa = static_cast<signed char>(bytes[i + 1]);
        const auto exponent = static_cast<signed char>(bytes[i + 2]);
        text += std::to_string(mantissa) + "e" + std::to_string(exponent);
        i += 2;
    }
    return text;
}

// Runs the command with stdout going to a scratch file; what it printed.
int run_captured(const TArgs& args, std::string& printed) {
    const std::string out = scratch().File("stdout");
    std::fflush(stdout);
    const int saved = ::dup(1);
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    FUZZ_CHECK(saved >= 0 && fd >= 0, "cannot capture stdout");
    ::dup2(fd, 1);
    ::close(fd);
    const int status = run_calc(args);
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    printed = fuzz_support::read_bytes(out);
    return status;
}

// The number after the caption on a printed line, or false.
bool value_after(const std::string& line, const std::string& caption, double& value) {
    if (!line.starts_with(caption)) return false;
    value = std::strtod(line.c_str() + caption.size(), nullptr);
    return true;
}

void check_printed(const std::string& printed) {
    std::istringstream lines(printed);
    std::string line;
    std::vector<double> table;
    const auto check_table = [&] {
        // Rows at 0, s, 2 s, ..., then the end of the chord at most one step further; each
        // printed to four decimals.
        const double slack = 2e-4;
        for (std::size_t k = 1; k + 1 < table.size(); ++k) {
            const double gap = table[k] - table[k - 1];
            FUZZ_CHECK(std::abs(gap - table[1]) <= slack + 1e-9 * table[k],
                       "uneven table at row " + std::to_string(k) + "\n" + printed);
        }
        if (table.size() >= 3)
            FUZZ_CHECK(table.back() - table[table.size() - 2] <= table[1] + slack,
                       "the table jumps to its end after row " + std::to_string(table.size() - 2) +
                           "\n" + printed.substr(0, 2000));
        table.clear();
    };
    while (std::getline(lines, line)) {
        double v = 0;
        if (value_after(line, "  x ", v)) {
            table.push_back(v);
            continue;
        }
        check_table();
        for (const char* caption : {"Piece angle:", "Outer chord:", "Inner chord:"})
            if (value_after(line, caption, v))
                FUZZ_CHECK(v > 0 || (v == 0 && std::string(caption) == "Inner chord:"),
                           line + "\n" + printed.substr(0, 2000));
    }
    check_table();
}

} // namespace

// The font configuration library keeps a cache it never frees: not a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A command line and a job file are short; a longer input adds nothing but time.
    if (size > 4096) return 0;
    ensure_application();
    std::istringstream in(
        with_numbers(std::string_view(reinterpret_cast<const char*>(data), size)));
    TArgs args;
    std::string job, line;
    bool json = false;
    while (std::getline(in, line)) {
        if (line.starts_with("-")) {
            json = json || line == "--json";
            args.push_back(scratch_file_option(line));
        } else {
            job += line + "\n";
        }
    }
    if (!job.empty()) {
        const std::string file = scratch().File("job.cone");
        fuzz_support::write_bytes(file, job);
        args.insert(args.begin(), file);
    }
    std::string printed;
    const int status = run_captured(args, printed);
    FUZZ_CHECK(status == 0 || status == 1 || status == 2, "status " + std::to_string(status));
    if (status == 0 && !json) check_printed(printed);
    return 0;
}
