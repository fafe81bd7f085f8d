#pragma once
// Pieces of a segmented pattern nested on a sheet in a plain grid: each piece turned to
// lie along its smallest rectangle, the rows and columns that rectangle plus the clearance
// apart. A safe pitch, not a tight one: pieces never interlock here; the pairs layouts of
// PairNesting do, and the best of all chooses among both.

#include "PairNesting.h"
#include "PieceGeometry.h"
#include "SheetLayout.h"

#include <cstdint>
#include <optional>
#include <vector>

// Where one piece goes: turned by `rotation` degrees about its apex, then moved by `offset`.
struct TPiecePlacement {
    double rotation = 0;
    TPoint2 offset;
};

struct TPieceSheet {
    double width = 0, height = 0;
    TSheetRect outline;
    double rotation = 0;                    // of every piece on this sheet
    double cell_width = 0, cell_height = 0; // a piece's axis-parallel box so turned
    std::int64_t columns = 0, rows = 0, count = 0;
    std::vector<TPiecePlacement> placements; // at most max_drawn_copies
};

struct TPieceLayout {
    TPieceSheet as_given;
    std::optional<TPieceSheet> turned; // none for a square sheet
};

// One sheet x_sheet across and y_sheet high starting at x_origin (left of 0 for 0, right
// of it otherwise), like the pattern's sheets; the pieces keep `margin` free along its edges.
TPieceSheet lay_out_pieces(const TSegmentPiece& piece, double x_sheet, double y_sheet,
                           double clearance, double x_origin, double margin = 0);

TPieceLayout piece_layout(const TSegmentPiece& piece, double sheet_width, double sheet_height,
                          double clearance, double margin = 0);

// The outline turned and moved as placed.
std::vector<TOutlinePart> placed_outline(const std::vector<TOutlinePart>& outline,
                                         const TPiecePlacement& at);

// The piece as the pairs nesting takes it: turned to lie along its smallest rectangle, apex
// at the origin.
TNestPiece nest_piece(const TSegmentPiece& piece);

// A grid sheet of pieces as a layout of the sheet as entered, (0, 0) to (width, height), in
// places of nest_piece(piece); `turned` for the sheet laid across.
TNestLayout piece_grid_layout(const TPieceSheet& sheet, bool turned, const TSegmentPiece& piece,
                              const TNestInput& input);
