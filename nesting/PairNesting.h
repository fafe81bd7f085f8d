#pragma once
// Nesting that saves plate, as values: besides the grid of the sheet layout, "pairs" layouts
// (each piece with a copy turned half a turn, the pair repeated along rows, rows stacked with
// the best sideways shift), the best of them all with its yield and remnant, and the sheets
// a quantity takes. Works on any piece outline of arcs and segments; nothing here knows a
// view.

#include "OutlineDistance.h"
#include "SheetLayout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A piece to nest: its outline about its reference point (the apex of a sector) and its
// area. The first part is drawn on the copy's arc layer, the rest on its edge layer.
struct TNestPiece {
    std::vector<TOutlinePart> outline;
    double area = 0;
};

// The annular sector of the flat pattern as a piece: outer arc, inner arc (none for a pointed
// cone), the two edges.
TNestPiece sector_piece(const TPieceOutline& sector);

// A cylinder's rectangle as a piece, about the middle of its bottom edge.
TNestPiece rectangle_piece(const TRectPiece& rectangle);

// One placed piece: its reference point on the sheet and its turn counter-clockwise, in quarter
// turns (exact) and then any further degrees (tilted and filled layouts).
struct TPiecePlace {
    TPoint2 at;
    int quarter_turns = 0;
    double degrees = 0;
};

// A part of the piece's outline, or the whole outline, as placed.
TOutlinePart place_part(const TOutlinePart& part, const TPiecePlace& at);
std::vector<TOutlinePart> place_outline(const std::vector<TOutlinePart>& outline,
                                        const TPiecePlace& at);

// The largest empty strip along one sheet edge.
struct TRemnant {
    double width = 0, height = 0;
};

// One layout of a sheet: the sheet runs from (0, 0) to (width, height).
struct TNestLayout {
    std::string name;
    std::int64_t count = 0;
    double yield_percent = 0;
    TRemnant remnant;
    std::vector<TPiecePlace> places; // at most max_drawn_copies
};

struct TNestInput {
    TNestPiece piece;
    double sheet_width = 0, sheet_height = 0;
    double clearance = 0, margin = 0;
};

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
