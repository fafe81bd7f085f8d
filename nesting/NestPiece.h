#pragma once
// A piece to nest and where it lies on a sheet, as values: its outline of arcs and segments
// about its reference point, a placement by quarter turns and degrees, and one layout of a
// sheet. Every nesting (grids, pairs, lattices, the fill, the nest list) speaks these.

#include "OutlineDistance.h"
#include "SheetLayout.h"

#include <cstdint>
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
