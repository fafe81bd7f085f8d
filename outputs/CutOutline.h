#pragma once
// The outline a cutter follows for one copy of the calculated pattern, as one value: the
// sector of a cone (a pointed cone's has no inner arc), the rectangle of a cylinder, or one
// piece when the pattern is cut into pieces. The
// outputs written from values (the SVG file, the paper template) draw this value, so each
// shape is told apart in one place.

#include "ConeJob.h"
#include "VectorDrawing.h"

#include <optional>
#include <variant>
#include <vector>

// One piece of a pattern cut into pieces, as the piece geometry gives it (apex at the origin).
struct TPieceCut {
    std::vector<TOutlinePart> parts;
};

struct TCutOutline {
    // The sector about its apex, the rectangle standing on the middle of its bottom edge, or a
    // piece of a pattern cut into pieces.
    std::variant<TPieceOutline, TRectPiece, TPieceCut> shape;
};

// The outline of the pattern the last Calculate left in the state (its piece, when it is cut
// into pieces); nothing when there is none
// (before a calculation, or numbers that make no pattern).
std::optional<TCutOutline> cut_outline(const TWindowState& State);

// Adds the outline's lines and arcs, moved by `at` (where a copy's apex or a rectangle's bottom
// middle lies).
void add_cut_outline(TVectorGroup& to, const TCutOutline& outline, TPoint2 at = {});
