// Figure 5: Calculate with nesting at the 100,000-copy drawing limit, end to end, with its
// peak memory (measured in a child process, so that nothing else of the run counts), and the
// bytes one element of TElements costs.
#include "BenchDrawing.h"
#include "BenchTiming.h"

#include "CadDraw.h"
#include "CadDrawFMXOps.h"
#include "CalculateCommand.h"
#include "ConeSolver.h"
#include "ConeJob.h"
#include "ElementIndex.h"
#include "LargePages.h"
#include "SheetNesting.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <malloc.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int view_width = 1920;
constexpr int view_height = 1080;

struct TChildResult {
    double seconds = 0;     // wall clock, Calculate alone
    double cpu_seconds = 0; // CPU time of the process during Calculate
    long max_rss_kb = 0;    // the child's own peak resident set
    long elements = 0;
    long long as_given = 0, turned = 0;
    int limit_message = 0;
};

// Runs this program again with --calc-child=Mode and reads what it printed.
TChildResult spawn_child(const std::string& mode) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) bench_fail("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
    std::string exe = "/proc/self/exe";
    std::string arg = "--calc-child=" + mode;
    char* argv[] = {exe.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ) != 0)
        bench_fail("cannot start the child process");
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(pipe_fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        bench_fail("the calc child failed: " + out);
    TChildResult r;
    if (std::sscanf(out.c_str(),
                    "seconds=%lf cpu=%lf hwm_kb=%ld elements=%ld as_given=%lld turned=%lld "
                    "limit=%d",
                    &r.seconds, &r.cpu_seconds, &r.max_rss_kb, &r.elements, &r.as_given, &r.turned,
                    &r.limit_message) != 7)
        bench_fail("the calc child printed: " + out);
    return r;
}

void calculate_bench(benchmark::State& state, const std::string& mode) {
    const TChildResult idle = spawn_child("idle");
    double peak_mb = 0;
    TBest best;
    TChildResult last;
    for (auto _ : state) {
        last = spawn_child(mode);
        if (!last.limit_message) bench_fail("Calculate did not reach the drawing limit");
        state.SetIterationTime(last.seconds);
        best.Add({last.cpu_seconds, last.seconds});
        peak_mb = std::max(peak_mb, static_cast<double>(last.max_rss_kb) / 1024);
    }
    best.Report(state, "");
    state.counters["peak_rss_MB"] = peak_mb;
    state.counters["idle_rss_MB"] = static_cast<double>(idle.max_rss_kb) / 1024;
    state.counters["sheet_elements"] = static_cast<double>(last.elements);
    state.counters["count_as_given"] = static_cast<double>(last.as_given);
    state.counters["count_turned"] = static_cast<double>(last.turned);
}

void BM_Calculate_DrawingLimit(benchmark::State& state) {
    calculate_bench(state, "calc");
}
BENCHMARK(BM_Calculate_DrawingLimit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same with the views' level of detail on, as a host that wants it would set it.
void BM_Calculate_DrawingLimit_LevelOfDetail(benchmark::State& state) {
    calculate_bench(state, "calc-lod");
}
BENCHMARK(BM_Calculate_DrawingLimit_LevelOfDetail)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The peak resident set of this process image. getrusage's ru_maxrss would do in a process
// of its own, but Linux carries it over from the parent through fork and exec, and the parent
// holds the other benchmarks' drawings.
long peak_rss_kb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    std::fclose(f);
    return kb;
}

double process_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Bytes from malloc plus the large-page blocks long lists take their chunks from.
std::size_t heap_in_use() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd + large_page_bytes_in_use();
}

// The real cost of one element: its size in the list plus the heap it brings, for a list
// grown the way nesting grows it (no reserve), with the sheet's mix of lines and arcs. Beside
// it, what the view's spatial index adds per element of the bench drawing, once built.
void BM_TElements_BytesPerElement(benchmark::State& state) {
    constexpr int n = 800000;
    double per_element = 0, index_per_element = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t before = heap_in_use();
        {
            TElements list;
            for (int i = 0; i < n; ++i)
                make_element(list, i % 2 ? 2 : 3, 0xFF000000, i * 0.001, 1, 0, 2, 30, 150, 0, 2, 1,
                             0, 1);
            per_element = static_cast<double>(heap_in_use() - before) / n;
        }
        {
            TElements drawing;
            make_bench_drawing(drawing);
            const std::size_t built = heap_in_use();
            TElementIndex index;
            index.Update(drawing);
            index_per_element =
                static_cast<double>(heap_in_use() - built) / static_cast<double>(drawing.Count());
        }
        state.ResumeTiming();
    }
    state.counters["sizeof_TElement"] = sizeof(TElement);
    state.counters["heap_bytes_per_element"] = per_element;
    state.counters["index_bytes_per_element"] = index_per_element;
}
BENCHMARK(BM_TElements_BytesPerElement)->Iterations(1);

} // namespace

int run_calc_child(const std::string& Mode) {
    TCadDraw result_view, sheet_view;
    for (TCadDraw* v : {&result_view, &sheet_view}) {
        v->SetSize(view_width, view_height);
        v->SetBitmapSize(view_width, view_height);
        v->SetLevelOfDetail(Mode == "calc-lod");
    }
    // Moved in whole: GCC 12 warns wrongly about assigning short literals here.
    TWindowControls controls;
    controls.DiameterA = std::string("2*10");
    controls.DiameterB = std::string("10");
    controls.HeightF = std::string("5");
    controls.ClearenceEdit = std::string(".1");
    controls.SheetWidth = std::string("10000");
    controls.SheetHeight = std::string("9000");
    TWindowState state;
    std::vector<std::string> messages;
    TConeJob job{controls, state, [&](const std::string& m) { messages.push_back(m); },
                 &result_view, &sheet_view};
    double seconds = 0, cpu = 0;
    if (Mode == "calc" || Mode == "calc-lod") {
        const double cpu_start = process_cpu_seconds();
        const auto start = std::chrono::steady_clock::now();
        if (!CalculateClick(job)) return 1;
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu = process_cpu_seconds() - cpu_start;
    } else if (Mode != "idle") {
        return 2;
    }
    int limit = 0;
    for (const std::string& m : messages)
        if (m == "Sheet layout too large to draw every piece") limit = 1;
    std::printf("seconds=%.6f cpu=%.6f hwm_kb=%ld elements=%d as_given=%lld turned=%lld "
                "limit=%d\n",
                seconds, cpu, peak_rss_kb(), sheet_view.Elements().Count(),
                static_cast<long long>(state.count_as_given),
                static_cast<long long>(state.count_turned), limit);
    return 0;
}
