#pragma once
// Nesting that saves plate, as values: besides the grid of the sheet layout, "pairs" layouts
// (each piece with a copy turned half a turn, the pair repeated along rows, rows stacked with
// the best sideways shift), the best of them all with its yield and remnant, and the sheets
// a quantity takes. Works on any piece outline of arcs and segments; nothing here knows a
// view.

#include "NestPiece.h"
#include "SheetLayout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A layout as the Sheet view shows it in place of the grids: the piece and its copies on the
// sheet from (0, 0) to (width, height).
struct TShownLayout {
    TNestPiece piece;
    std::vector<TPiecePlace> places;
};

// The pairs layouts: rows along and across the sheet, the piece at 0 and at 90 degrees.
// None when the piece or the usable sheet is empty, or when more than max_drawn_copies would fit.
std::vector<TNestLayout> pair_layouts(const TNestInput& input);

// The grid of the sheet layout as a layout of the sheet as entered (the turned grid turned
// back onto it).
TNestLayout grid_as_layout(const TSheet& grid, bool turned, const TNestInput& input);

// Counts, yield and remnant of a layout from its places.
void finish_layout(TNestLayout& layout, const TNestInput& input);

// The index of the layout with the most pieces; ties go to the larger remnant strip.
std::size_t best_layout(const std::vector<TNestLayout>& layouts);

// What a quantity of pieces takes.
struct TQuantity {
    std::int64_t pieces = 0, sheets = 0, last_sheet = 0;
    double yield_percent = 0; // over all sheets
};

std::optional<TQuantity> sheets_for(std::int64_t quantity, const TNestLayout& layout,
                                    const TNestInput& input);
