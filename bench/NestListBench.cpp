// Several jobs on one order of sheets: the example order (6 fans A 400, B 200, H 200 and 60
// small cones A 100, B 50, H 50 on 1250 x 2500, clearance 5, margin 10) laid out as one nest
// list, beside each cone nested on its own by the best single-part layout. The goal for the
// nest list is below 10 s.
#include "BenchTiming.h"
#include "ConeGeometry.h"
#include "NestList.h"
#include "PairNesting.h"
#include "PatternGeometry.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>

namespace {

TNestPiece cone_piece(double a, double b, double h) {
    TConeInput in;
    in.diameter_a = a;
    in.diameter_b = b;
    in.height_f = h;
    in.full_cone = true;
    const TConeSolution s = solve_cone(in);
    TPatternInput pin;
    pin.small_radius = s.cone.small_radius;
    pin.large_radius = s.cone.large_radius;
    pin.flat_angle = s.cone.flat_angle;
    pin.symbol_size = 1;
    const auto pattern = flat_pattern(pin);
    if (!pattern) throw std::runtime_error("no pattern");
    return sector_piece(pattern->outline);
}

// Sheets for a quantity of one part nested on its own, as the single-part best does it.
std::int64_t sheets_alone(const TNestPiece& piece, std::int64_t quantity) {
    const TNestInput in{piece, 1250, 2500, 5, 10};
    const std::vector<TNestLayout> layouts = pair_layouts(in);
    if (layouts.empty()) return 0;
    const auto q = sheets_for(quantity, layouts[best_layout(layouts)], in);
    return q ? q->sheets : 0;
}

// Ours: the nest list of the whole order. Peer: each job nested on its own. Counters: the
// sheets of each, and the pieces of each job on the nest list's first sheet.
void BM_NestList(benchmark::State& state) {
    TNestListInput in;
    in.parts = {{"fan", cone_piece(400, 200, 200), 6}, {"small", cone_piece(100, 50, 50), 60}};
    in.stock = {{1250, 2500}};
    in.clearance = 5;
    in.margin = 10;
    std::int64_t sheets = 0, alone = 0, fans = 0, smalls = 0;
    double yield = 0;
    run_paired(
        state,
        [&] {
            return time_once([&] {
                const TNestListResult r = nest_list(in);
                sheets = r.sheets_needed;
                if (!r.sheets.empty()) {
                    fans = r.sheets[0].counts[0];
                    smalls = r.sheets[0].counts[1];
                    yield = r.sheets[0].yield_percent;
                }
                benchmark::DoNotOptimize(sheets);
            });
        },
        [&] {
            return time_once([&] {
                alone = sheets_alone(in.parts[0].piece, 6) + sheets_alone(in.parts[1].piece, 60);
                benchmark::DoNotOptimize(alone);
            });
        });
    state.counters["sheets"] = static_cast<double>(sheets);
    state.counters["sheets_alone"] = static_cast<double>(alone);
    state.counters["first_fans"] = static_cast<double>(fans);
    state.counters["first_small"] = static_cast<double>(smalls);
    state.counters["first_yield_percent"] = yield;
    state.SetLabel("6 fans + 60 small cones");
}
BENCHMARK(BM_NestList)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
