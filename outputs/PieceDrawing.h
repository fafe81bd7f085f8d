#pragma once
// A piece of a segmented pattern drawn into the views: the piece dimensioned in the
// Result view with its bend lines, and the pieces nested on the sheets.

#include "ConePieces.h"
#include "PatternGeometry.h"

class TCadDraw;

// Bend lines are marked, not cut: their own layer, named so in a DXF file.
inline constexpr int bend_layer = 4;
inline constexpr const char* bend_layer_name = "BEND";
inline constexpr TAlphaColor bend_color = 0xFFD00000;

// The outline in `color` on the current layer.
void draw_outline(TCadDraw& view, const std::vector<TOutlinePart>& outline, TAlphaColor color);

// The bend lines of the piece on bend_layer, which gets its DXF name; the current layer
// stays as it was.
void draw_bend_lines(TCadDraw& view, const TConePieces& pieces);

// The piece's outline, its bend lines, and on the dimension layer its chords, rise,
// diagonal and angle with their values.
void draw_piece(TCadDraw& view, const TConePieces& pieces, const TPatternColors& colors);

// One sheet's outline and the pieces placed on it.
void draw_piece_sheet(TCadDraw& view, const TPieceSheet& sheet, const TSegmentPiece& piece,
                      TAlphaColor color);
