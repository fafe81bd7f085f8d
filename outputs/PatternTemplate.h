#pragma once
// The full-size paper template of a pattern: a first page with the tile map and the job's
// numbers, then one page per tile that touches the pattern, each with its label, the
// pattern's outline at 1:1, cut and glue marks where it joins its neighbours, registration
// crosses in the shared bands and a check square. The pages are values in millimetres; a
// printer or PDF writer draws them as they are.

#include "TemplateTiles.h"
#include "VectorDrawing.h"

#include <optional>
#include <string>
#include <vector>

struct TTemplateJob {
    std::string part_number;
    std::vector<std::string> numbers; // the job's numbers, one line each, for the first page
};

struct TPatternTemplate {
    TTiling tiling;
    std::vector<TVectorPage> pages; // the map first, then the tiles in the tiling's order
};

// Side of the check square: 100 mm, or 4 in for a job in inches.
double check_square_side(TLengthUnit Unit);
inline constexpr const char* check_square_words =
    "print at 100 % (actual size) and check this square";

// The outline of the piece (lines and arcs in the drawing's unit) scaled to millimetres.
TVectorGroup outline_in_millimetres(const TVectorGroup& Outline, TLengthUnit Unit);

// The template of Outline (in Unit); nullopt when it cannot be tiled (see tile_pattern).
std::optional<TPatternTemplate> pattern_template(const TVectorGroup& Outline, TLengthUnit Unit,
                                                 const TTileSettings& Settings,
                                                 const TTemplateJob& Job);
