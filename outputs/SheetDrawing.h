#pragma once
// A sheet layout drawn into the Sheet view: each sheet's outline, then its copies.

#include "CadDrawTypes.h"
#include "PairNesting.h"
#include "SheetLayout.h"

class TCadDraw;

// The copy's outer arc goes on this layer, the rest of it on copy_edge_layer.
inline constexpr int copy_arc_layer = 1;
inline constexpr int copy_edge_layer = 3;

// One copy with its apex at `apex`: the outer arc, the inner arc, then the straight
// edges from the inner corner to the outer one, all in `color`.
void draw_copy(TCadDraw& view, const TPieceOutline& piece, TPoint2 apex, TAlphaColor color);

// The sheet's outline on the current layer and its copies; for a sheet without copies
// the text "No Cones Defined" in its middle instead. No piece: the copies are left out.
void draw_sheet_in(TCadDraw& view, const TSheet& sheet, const std::optional<TPieceOutline>& piece,
                   TAlphaColor color);

// One sheet from (0, 0) to (width, height) with the pieces placed on it: each piece's
// first part on copy_arc_layer, the rest on copy_edge_layer, in `color`.
void draw_layout_in(TCadDraw& view, double width, double height,
                    const std::vector<TPiecePlace>& places, const std::vector<TOutlinePart>& piece,
                    TAlphaColor color);

// A cylinder's copy, the middle of its bottom edge at `at`, on copy_edge_layer.
void draw_rect_copy(TCadDraw& view, const TRectPiece& piece, TPoint2 at, TAlphaColor color);

// The same for a sheet of cylinder copies.
void draw_sheet_in(TCadDraw& view, const TSheet& sheet, const std::optional<TRectPiece>& piece,
                   TAlphaColor color);
