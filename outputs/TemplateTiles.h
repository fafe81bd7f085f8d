#pragma once
// How a 1:1 paper template of the pattern is cut into printed pages: the paper, the printable
// cell inside the printer's margin, the band neighbouring tiles share, and which tiles the
// pattern touches. Everything in millimetres, the pattern's coordinates scaled to millimetres.
//
// Tiles are named like the cells of a spreadsheet: the row letter (A the top row) then the
// column number (1 the left column), so "B3" is the second row from the top, third column.

#include "VectorDrawing.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TPaper { A4, Letter, A3 };

struct TPaperSize {
    double width = 0, height = 0; // mm
};

// The paper's size in millimetres, turned when landscape.
TPaperSize paper_size(TPaper Paper, bool Landscape);
// "A4", "Letter" or "A3" in any letter case.
std::optional<TPaper> paper_from_name(std::string_view Name);
const char* paper_name(TPaper Paper);

struct TTileSettings {
    TPaper paper = TPaper::A4;
    bool landscape = false;
    double margin = 6;   // mm the printer cannot print on, at every edge
    double overlap = 10; // mm of the band two neighbouring tiles both show
};

// A template of more pages than this is refused: it is not a thing anyone prints.
inline constexpr int max_template_tiles = 2500;

// Tiles needed along one axis: ceil((size - overlap) / (cell - overlap)), at least 1 and at
// most max_template_tiles + 1. Needs cell > overlap.
int tiles_per_axis(double Size, double Cell, double Overlap);

// "A1" for row 0, column 0; rows after "Z" go on "AA", "AB", ...
std::string tile_label(int Row, int Column);

struct TTile {
    int row = 0, column = 0; // from 0; row 0 is the top, column 0 the left
    std::string label;
    TVectorBox area; // what the printable cell shows, in the pattern's millimetres
};

struct TTiling {
    TTileSettings settings;
    double paper_width = 0, paper_height = 0; // mm, as the paper lies
    double cell_width = 0, cell_height = 0;   // printable cell, mm
    int rows = 0, columns = 0;
    TVectorBox pattern; // the pattern's extent
    TVectorBox covered; // all rows and columns together, centred on the pattern
    // Only the tiles that touch the pattern, row by row from the top, left to right.
    std::vector<TTile> tiles;

    const TTile* Find(int Row, int Column) const;
};

// True when a line or arc of the outline has a point in the box.
bool outline_crosses(const TVectorGroup& Outline, const TVectorBox& Box);

// True when the closed outline (lines and arcs) and the box share a point: an outline piece
// crosses or lies in the box, or the box lies inside the outlined region.
bool outline_touches(const TVectorGroup& Outline, const TVectorBox& Box);

// The tiling of an outline given in millimetres. Nullopt when the outline is empty or not
// finite, when the cell is not larger than the overlap (a margin or overlap too big for the
// paper), or when the grid would have more than max_template_tiles tiles.
std::optional<TTiling> tile_pattern(const TVectorGroup& Outline, const TTileSettings& Settings);
