#pragma once
// Best of all beyond one lattice, as values: the lattice of the piece turned by any angle over
// the whole sheet, and the strip or corner that a layout leaves filled by a second lattice of
// the same piece turned another way (the layout's outermost rows given up when that holds
// more). Exact outline distances, the clearance between pieces and the margin to the edges
// throughout; every search below is bounded by the limits named here.

#include "PairNesting.h"

#include <cstdint>
#include <vector>

// Layouts of more pieces than this are neither tilted nor filled: the strip is then small
// beside the sheet, and the search grows with the pieces.
inline constexpr std::int64_t max_fill_pieces = 600;
// Turns tried for the whole-sheet lattice and for the strip's lattice, in whole degrees; the
// best of each is then tried again a degree at a time between its neighbours.
inline constexpr int tilt_step_degrees = 5;
inline constexpr int fill_step_degrees = 15;
// Tilted turns and filled strips tried again degree by degree.
inline constexpr std::size_t max_refined_tilts = 6;
inline constexpr std::size_t max_refined_fills = 8;
// Layouts whose strips are filled: the best ones given, then the best tilted ones.
inline constexpr int max_fill_bases = 8;
inline constexpr int max_tilted_bases = 3;
// Outer layers of a layout (half a piece each) given up to its strip, the whole layout first.
inline constexpr int max_fill_trims = 4;
// Rounds of filling: what one filled strip leaves is filled again, up to this many in all.
inline constexpr int max_fill_rounds = 2;
// Sideways offsets at which the pairs' partner is slid in, per approach.
inline constexpr int fill_pair_samples = 8;

// The best tilted layout and the best filled one, each only when it holds more pieces than
// every layout of `bases` (layouts of input.piece on the sheet of `input`). None when the
// piece or the usable sheet is empty, or when a base holds more than max_fill_pieces.
std::vector<TNestLayout> filled_layouts(const TNestInput& input,
                                        const std::vector<TNestLayout>& bases);
