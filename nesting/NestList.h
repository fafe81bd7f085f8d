#pragma once
// Several jobs on one order of sheets, as values: a list of parts (any outline of arcs and
// segments), each with a quantity, laid onto stock sheets. The biggest part goes first in
// the best lattice the single-part nesting finds; the smaller ones follow in a lattice in
// the largest empty strip and then one by one into every gap left (between the lattice's
// pieces, along the edges, on the concave side of a fan), measured by exact outline
// distances. Nothing here knows a view.

#include "PairNesting.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Bounds of what an order may ask for; each refusal names the one it meets.
inline constexpr std::size_t max_nest_parts = 100;           // jobs in one list
inline constexpr std::size_t max_stock_sizes = 10;           // sheet sizes to choose from
inline constexpr std::int64_t max_part_quantity = 1'000'000; // pieces of one job
inline constexpr std::int64_t max_nest_sheets = 10'000;      // sheets for the whole order
inline constexpr std::int64_t max_sheets_laid_out = 1'000;   // distinct sheets computed
inline constexpr std::int64_t max_scan_steps = 600;          // fill positions along an axis
inline constexpr std::int64_t max_fill_tests = 20'000'000;   // fill positions tried per sheet

struct TNestPart {
    std::string name; // the job, as the report names it
    TNestPiece piece;
    std::int64_t quantity = 0;
};

struct TStockSheet {
    double width = 0, height = 0;
};

struct TNestListInput {
    std::vector<TNestPart> parts;
    std::vector<TStockSheet> stock; // tried in this order; a tie goes to the first
    double clearance = 0, margin = 0;
};

// One piece on a sheet: which part, and where its reference point lies.
struct TPartPlace {
    std::size_t part = 0;
    TPiecePlace place;
};

// One sheet of the order, from (0, 0) to (width, height).
struct TNestListSheet {
    std::size_t stock = 0; // index into the input's stock sizes
    double width = 0, height = 0;
    std::vector<TPartPlace> places;
    std::vector<std::int64_t> counts; // pieces per part, in the input's order
    double yield_percent = 0;
    TRemnant remnant;
    // Identical sheets in a row: a large order repeats one full sheet many times.
    std::int64_t copies = 1;
};

struct TNestListResult {
    std::string refusal; // empty when the whole order is placed
    std::vector<TNestListSheet> sheets;
    std::int64_t sheets_needed = 0; // the copies of every sheet added up
};

TNestListResult nest_list(const TNestListInput& input);

// The sheet holding the order's k-th sheet (from 0), counting every copy; null past the end.
const TNestListSheet* nth_sheet(const TNestListResult& result, std::int64_t k);
