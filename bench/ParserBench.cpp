// Figure 6: parsew beside muparser on the same 20 entries. muparser gets the same functions
// (degrees for the trigonometry, the same rounding), so both compute the same values.
#include "BenchDrawing.h"
#include "BenchTiming.h"

#include "ExpressionParser.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// This is 180/π. The trigonometry wrappers below divide by it so that inputs are in degrees, and
// ATAN multiplies by it to return degrees. For example, SIN(30) becomes sin(0.5236), which is 0.5.
constexpr double degrees_per_radian = 57.2957795131;

// What a user types into the dimension entries.
const std::array<const char*, 20> expressions{
    "2*10",           "SQRT(200)",  "10",         "12.5",    "3+4*5",
    "(3+4)*5",        "100/3",      "2^3^2",      "SIN(30)", "COS(60)*2",
    "TAN(45)+1",      "ATAN(1)",    "ABS(-5.5)",  "EXP(2)",  "LN(10)",
    "SQR(12)+SQR(5)", "ROUND(2.5)", "TRUNC(7.9)", "1.5E2/4", "((1+2)*(3+4)-5)/(6-4)",
};

// Rounds to the nearest whole number, with exact halves going to the even neighbour. ROUND(2.5)
// gives 2, 3.5 gives 4, and -2.5 gives -2, because floor is -3 and fmod(-3, 2) is not 0.
double mu_round(double x) {
    const double below = std::floor(x);
    const double fraction = x - below;
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

std::unique_ptr<mu::Parser> make_muparser() {
    auto p = std::make_unique<mu::Parser>();
    // The unary plus turns each lambda without captures into a plain function pointer, which is
    // what DefineFun takes.
    p->DefineFun(
        "SIN", +[](double x) { return std::sin(x / degrees_per_radian); });
    p->DefineFun(
        "COS", +[](double x) { return std::cos(x / degrees_per_radian); });
    p->DefineFun(
        "TAN", +[](double x) { return std::tan(x / degrees_per_radian); });
    p->DefineFun(
        "ATAN", +[](double x) { return std::atan(x) * degrees_per_radian; });
    p->DefineFun(
        "SQRT", +[](double x) { return std::sqrt(x); });
    p->DefineFun(
        "SQR", +[](double x) { return x * x; });
    p->DefineFun(
        "ABS", +[](double x) { return std::fabs(x); });
    p->DefineFun(
        "EXP", +[](double x) { return std::exp(x); });
    p->DefineFun(
        "LN", +[](double x) { return std::log(x); });
    p->DefineFun("ROUND", mu_round);
    p->DefineFun(
        "TRUNC", +[](double x) { return std::trunc(x); });
    return p;
}

// Both evaluators must agree on every entry, or the comparison means nothing.
void check_values() {
    // The check runs once per process and is shared by both benchmarks. The flag is set only after
    // the loop over all 20 entries.
    static bool checked = false;
    if (checked) return;
    auto p = make_muparser();
    for (const char* e : expressions) {
        p->SetExpr(e);
        double mu = 0;
        try {
            // muparser reports a text it cannot read by throwing, which is turned into a benchmark
            // failure here.
            mu = p->Eval();
        } catch (const mu::Parser::exception_type& x) {
            bench_fail(std::string("muparser cannot read ") + e + ": " + x.GetMsg());
        }
        const double ours = parsew(e);
        // The tolerance is relative above magnitude 1 and absolute below it; for 100/3 it is about
        // 3.3e-8. The negated comparison counts a NaN on either side as a disagreement.
        if (!(std::fabs(ours - mu) <= 1e-9 * std::max(1.0, std::fabs(mu))))
            bench_fail(std::string("parsew and muparser disagree on ") + e + ": " +
                       std::to_string(ours) + " and " + std::to_string(mu));
    }
    checked = true;
}

// Each side reads the 20 entries this many times per iteration.
constexpr int rounds = 2000;

TTimes time_parsew() {
    return time_once([] {
        for (int r = 0; r < rounds; ++r)
            for (const char* e : expressions)
                benchmark::DoNotOptimize(parsew(e));
    });
}

// Text to number every time, as parsew does.
TTimes time_muparser(mu::Parser& p) {
    return time_once([&] {
        for (int r = 0; r < rounds; ++r)
            for (const char* e : expressions) {
                // Setting the text each time makes muparser read it again, so the two sides do the
                // same work per entry.
                p.SetExpr(e);
                benchmark::DoNotOptimize(p.Eval());
            }
    });
}

void BM_Parse(benchmark::State& state) {
    check_values();
    auto p = make_muparser();
    run_paired(state, time_parsew, [&] { return time_muparser(*p); });
    // 2000 rounds of 20 entries give 40000 evaluations per iteration.
    state.counters["evaluations"] = rounds * static_cast<double>(expressions.size());
}
BENCHMARK(BM_Parse)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// muparser's strength, for reference: each entry compiled once, then only evaluated.
void BM_Parse_muparser_EvalOnly(benchmark::State& state) {
    check_values();
    std::vector<std::unique_ptr<mu::Parser>> parsers;
    // Each entry gets its own parser, so each keeps its own compiled form. The first Eval runs
    // outside the timing, so the timed loop only evaluates.
    for (const char* e : expressions) {
        parsers.push_back(make_muparser());
        parsers.back()->SetExpr(e);
        parsers.back()->Eval();
    }
    run_single(state, [&] {
        return time_once([&] {
            for (int r = 0; r < rounds; ++r)
                for (auto& p : parsers)
                    benchmark::DoNotOptimize(p->Eval());
        });
    });
    state.counters["evaluations"] = rounds * static_cast<double>(expressions.size());
}
BENCHMARK(BM_Parse_muparser_EvalOnly)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
