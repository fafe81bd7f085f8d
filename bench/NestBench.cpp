// Nesting on shop plates: the best of all layouts (the grids, the pairs, the tilted lattices and
// the filled strips) beside the grid of the sheet layout alone, as values only, for pieces from
// a narrow band to a steep cone. The goal for the best layout is below 1 s.
#include "BenchTiming.h"
#include "ConeGeometry.h"
#include "FillNesting.h"
#include "PairNesting.h"
#include "PatternGeometry.h"
#include "SheetLayout.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

struct TBenchPiece {
    const char* name;
    double a, b, h;
    bool full;
    double sheet_width = 3000, sheet_height = 1500, clearance = 10;
};

const TBenchPiece pieces[] = {
    {"fan 400/200 H200 on 3000 x 1500", 400, 200, 200, true},
    {"half cone 400/200 H200 on 3000 x 1500", 400, 200, 200, false},
    {"narrow band 1000/950 H100 on 3000 x 1500", 1000, 950, 100, true},
    {"steep 300/100 H600 on 3000 x 1500", 300, 100, 600, true},
    // Where one lattice leaves a strip that pieces turned another way fill.
    {"steep 300/100 H600 on 1250 x 2500", 300, 100, 600, true, 1250, 2500, 5},
    {"half steep 300/100 H600 on 1000 x 2000", 300, 100, 600, false, 1000, 2000, 5},
    {"half cone 1200/800 H400 on 1500 x 3000", 1200, 800, 400, false, 1500, 3000, 10},
    {"half fan 400/200 H200 on 1000 x 2000", 400, 200, 200, false, 1000, 2000, 10},
};

struct TPrepared {
    TSheetInput sheet;
    TNestInput nest;
};

TPrepared prepare(const TBenchPiece& p) {
    TConeInput in;
    in.diameter_a = p.a;
    in.diameter_b = p.b;
    in.height_f = p.h;
    in.clearance = p.clearance;
    in.full_cone = p.full;
    const TConeSolution s = solve_cone(in);
    TPatternInput pin;
    pin.small_radius = s.cone.small_radius;
    pin.large_radius = s.cone.large_radius;
    pin.flat_angle = s.cone.flat_angle;
    pin.symbol_size = 1;
    const auto pattern = flat_pattern(pin);
    if (!pattern) throw std::runtime_error(std::string("no pattern for ") + p.name);
    TPrepared out;
    out.sheet.small_radius = s.cone.small_radius;
    out.sheet.large_radius = s.cone.large_radius;
    out.sheet.flat_angle = s.cone.flat_angle;
    out.sheet.chord_x = s.cone.chord_x;
    out.sheet.height_y = pattern->height_y;
    out.sheet.clearance = p.clearance;
    out.sheet.sheet_width = p.sheet_width;
    out.sheet.sheet_height = p.sheet_height;
    out.sheet.margin = 10;
    out.nest.piece = sector_piece(pattern->outline);
    out.nest.sheet_width = p.sheet_width;
    out.nest.sheet_height = p.sheet_height;
    out.nest.clearance = p.clearance;
    out.nest.margin = 10;
    return out;
}

// Ours: every layout and the best of them, as the nesting stage does it. Peer: the grid
// alone. Counters: the best count, the best of the grids and pairs alone, the grid's best
// count, the pieces the best one places.
void BM_Nest(benchmark::State& state) {
    const TBenchPiece& piece = pieces[state.range(0)];
    const TPrepared p = prepare(piece);
    std::int64_t best_count = 0, placed = 0, grid_count = 0, pairs_count = 0;
    double yield = 0;
    run_paired(
        state,
        [&] {
            return time_once([&] {
                const TSheetLayout grid = sheet_layout(p.sheet);
                std::vector<TNestLayout> all{grid_as_layout(grid.as_given, false, p.nest)};
                if (grid.turned) all.push_back(grid_as_layout(*grid.turned, true, p.nest));
                for (TNestLayout& l : pair_layouts(p.nest))
                    all.push_back(std::move(l));
                pairs_count = all[best_layout(all)].count;
                for (TNestLayout& l : filled_layouts(p.nest, all))
                    all.push_back(std::move(l));
                const TNestLayout& best = all[best_layout(all)];
                best_count = best.count;
                yield = best.yield_percent;
                placed = static_cast<std::int64_t>(best.places.size());
                benchmark::DoNotOptimize(best_count);
            });
        },
        [&] {
            return time_once([&] {
                const TSheetLayout grid = sheet_layout(p.sheet);
                grid_count = std::max(grid.count_as_given, grid.count_turned);
                benchmark::DoNotOptimize(grid_count);
            });
        });
    state.counters["best_count"] = static_cast<double>(best_count);
    state.counters["placed"] = static_cast<double>(placed);
    state.counters["grid_count"] = static_cast<double>(grid_count);
    state.counters["pairs_count"] = static_cast<double>(pairs_count);
    state.counters["yield_percent"] = yield;
    state.SetLabel(piece.name);
}
BENCHMARK(BM_Nest)->DenseRange(0, std::size(pieces) - 1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
