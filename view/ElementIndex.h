#pragma once
// A spatial index over the top-view (x, y) extent of the elements, so that a redraw of a small
// part of a large drawing visits only the elements that can reach it. A loose grid: an element
// no bigger than a cell is filed once, in the cell of its centre, and a query looks half a cell
// farther; bigger ones are filed in every cell they cross. Rebuilt in one walk over the list
// when it was renumbered or much of it changed; elements added or changed since the build are
// visited on every query until the next rebuild.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "CadDrawTypes.h"
#include "LargePages.h"

// A box in world x and y.
struct TWorldBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class TElementIndex {
  public:
    // Brings the index up to date with the list (the list's layout stamp and touched elements
    // tell what changed since the last call).
    void Update(TElements& List);

    // False when a query would not spare much: the drawing uses a line type that inherits the
    // previous element's dash, so no element may be passed over.
    bool Usable() const { return FUsable; }

    // The box of every filed element together.
    const TWorldBox& Bounds() const { return FBounds; }
    int Filed() const { return FFiled; }

    // Writes into Out, ascending and without repeats, every element that may draw anything
    // inside Box in the top view: those filed in a cell whose reach the box meets, whose box, as
    // filed there, meets it; those that are never filed (texts, rectangles and other kinds whose
    // drawing or canvas state does not follow from their coordinates, elements too large for the
    // grid), and those added or changed since the build. Elements that can never draw anything are
    // left out. A point's marker reaches farther than its coordinates: points are looked for in
    // Markers (which holds Box), the rest in Box.
    void Query(const TWorldBox& Box, const TWorldBox& Markers, std::vector<int>& Out) const;
    void Query(const TWorldBox& Box, std::vector<int>& Out) const { Query(Box, Box, Out); }

    // How an element takes part, from its kind and coordinates alone.
    enum class Kind { Never, Always, Boxed };
    static Kind Classify(const TElement& E, TWorldBox& Box);

  private:
    void Rebuild(TElements& List);
    void Refile(const TElements& List, int Index);
    // One axis of the grid: a coordinate maps to 256ths of a cell from the grid's low edge,
    // clamped into the grid first (far coordinates cannot overflow), rounded down, or one
    // more for a box's high edge. Both maps only ever rise with the coordinate, and up is
    // never below down, so boxes that meet still meet in them.
    struct TAxis {
        double origin = 0, scale = 0, limit = 0; // scale: 256ths per unit; limit: count * 256
    };
    static int cell_of(std::int32_t fine, int count) { return std::min(fine >> 8, count - 1); }
    // A cell's reach runs from half a cell before it to half a cell after it: an element no
    // bigger than a cell lies within the reach of the cell of its centre and is filed there
    // alone. A fine coordinate's place in the reach of cell Cell, in 128ths of a cell,
    // clamped to 0 .. 255 and rounded down or up; it only ever rises with the coordinate.
    // The build works the same out for four edges at once (reach_bytes); queries use this.
    static std::uint8_t in_reach(std::int32_t fine, int cell, bool up) {
        const std::int32_t half_cells = std::clamp(fine - cell * 256 + 128, 0, 511);
        return static_cast<std::uint8_t>(std::min((half_cells + (up ? 1 : 0)) >> 1, 255));
    }

    std::uint64_t FLayout = ~std::uint64_t{0};
    bool FUsable = false;
    int FFiled = 0; // elements 0 .. FFiled - 1 were seen by the build
    TWorldBox FBounds;
    int FNx = 0, FNy = 0;
    TAxis FAxisX, FAxisY;
    // An element's filing in one cell: its index and the part of its box in the cell's reach,
    // rounded outwards. A query tests that before it touches the element.
    struct TFiling {
        std::uint32_t index; // the top bit tells a point
        std::uint8_t x0, y0, x1, y1;
    };
    static constexpr std::uint32_t marker_bit = 0x80000000u;
    // Per cell, the first position in FCells; one more at the end.
    std::vector<std::uint32_t, TLargePageAllocator<std::uint32_t>> FStart;
    std::vector<TFiling, TLargePageAllocator<TFiling>> FCells; // cell after cell
    std::vector<int> FAlways;                                  // ascending
    std::vector<int> FChanged; // touched since the build, or added after it
    int FAddedFrom = 0;        // elements from here on were added after the build
    // One bit per element for a query to gather its answer in list order without sorting;
    // all clear between queries.
    mutable std::vector<std::uint64_t> FMarks;
};
