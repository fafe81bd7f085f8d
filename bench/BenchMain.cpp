// flarepat_bench: the Google Benchmark suite of the figures in RESULTS.md.
//   flarepat_bench --data-dir=DIR --make-data      writes the drawing files the run reads
//   flarepat_bench --data-dir=DIR [benchmark flags] runs the benchmarks
//   flarepat_bench --calc-child=calc|idle           one Calculate in a child (see CalcBench)
#include "BenchDrawing.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // The views measure texts with the platform's fonts; no display is needed for that.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qt_argc = 1;
    QGuiApplication app(qt_argc, argv);

    bool make_data = false;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with("--data-dir="))
            set_bench_data_dir(arg.substr(std::strlen("--data-dir=")));
        else if (arg == "--make-data")
            make_data = true;
        else if (arg.starts_with("--calc-child="))
            return run_calc_child(arg.substr(std::strlen("--calc-child=")));
        else
            rest.push_back(argv[i]);
    }
    if (make_data) return write_bench_data() ? 0 : 1;

    int bench_argc = static_cast<int>(rest.size());
    rest.push_back(nullptr);
    benchmark::Initialize(&bench_argc, rest.data());
    if (benchmark::ReportUnrecognizedArguments(bench_argc, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
