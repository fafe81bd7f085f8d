// Nesting on a 3000 x 1500 plate: the grid of the sheet layout beside the best of all layouts
// (grids and pairs), as values only, for pieces from a narrow band to a near-full cone. The
// goal for the best layout is below 100 ms.
#include "ConeGeometry.h"
#include "PairNesting.h"
#include "PatternGeometry.h"
#include "SheetLayout.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct TBenchPiece {
    const char* name;
    double a, b, h;
    bool full;
};

const TBenchPiece pieces[] = {
    {"fan 400/200 H200", 400, 200, 200, true},
    {"half cone 400/200 H200", 400, 200, 200, false},
    {"narrow band 1000/950 H100", 1000, 950, 100, true},
    {"steep 300/100 H600", 300, 100, 600, true},
};

struct TPrepared {
    TSheetInput sheet;
    TNestInput nest;
};

TPrepared prepare(const TBenchPiece& p) {
    const TConeSolution s = solve_cone({p.a, p.b, p.h, 0, 0, 10, p.full});
    const auto pattern =
        flat_pattern({s.cone.small_radius, s.cone.large_radius, s.cone.flat_angle, 1, {}});
    TPrepared out;
    out.sheet = {s.cone.small_radius,
                 s.cone.large_radius,
                 s.cone.flat_angle,
                 s.cone.chord_x,
                 pattern ? pattern->height_y : 0,
                 10,
                 3000,
                 1500,
                 10};
    out.nest.piece = sector_piece(pattern->outline);
    out.nest.sheet_width = 3000;
    out.nest.sheet_height = 1500;
    out.nest.clearance = 10;
    out.nest.margin = 10;
    return out;
}

void BM_Nest_Grid(benchmark::State& state) {
    const TPrepared p = prepare(pieces[state.range(0)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(sheet_layout(p.sheet));
    state.SetLabel(pieces[state.range(0)].name);
}
BENCHMARK(BM_Nest_Grid)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_Nest_Best(benchmark::State& state) {
    const TPrepared p = prepare(pieces[state.range(0)]);
    std::int64_t count = 0, placed = 0;
    for (auto _ : state) {
        const TSheetLayout grid = sheet_layout(p.sheet);
        std::vector<TNestLayout> all{grid_as_layout(grid.as_given, false, p.nest)};
        if (grid.turned) all.push_back(grid_as_layout(*grid.turned, true, p.nest));
        for (TNestLayout& l : pair_layouts(p.nest))
            all.push_back(std::move(l));
        const TNestLayout& best = all[best_layout(all)];
        count = best.count;
        placed = static_cast<std::int64_t>(best.places.size());
        benchmark::DoNotOptimize(count);
    }
    state.SetLabel(std::string(pieces[state.range(0)].name) + ", " + std::to_string(count) +
                   " counted, " + std::to_string(placed) + " placed");
}
BENCHMARK(BM_Nest_Best)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
