#pragma once
// A spatial index over the top-view (x, y) extent of the elements, so that a redraw of a small
// part of a large drawing visits only the elements that can reach it. A plain grid, rebuilt in
// one pass when the list was renumbered or much of it changed; elements added or changed since
// the build are visited on every query until the next rebuild.

#include <cstdint>
#include <vector>

#include "CadDrawTypes.h"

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
    // inside Box in the top view: those filed in a cell the box touches, those that are never
    // filed (texts, rectangles and other kinds whose drawing or canvas state does not follow
    // from their coordinates, elements too large for the grid), and those added or changed
    // since the build. Elements that can never draw anything are left out.
    void Query(const TWorldBox& Box, std::vector<int>& Out) const;

    // How an element takes part, from its kind and coordinates alone.
    enum class Kind { Never, Always, Boxed };
    static Kind Classify(const TElement& E, TWorldBox& Box);

  private:
    void Rebuild(TElements& List);
    void Refile(const TElements& List, int Index);

    std::uint64_t FLayout = ~std::uint64_t{0};
    bool FUsable = false;
    int FFiled = 0; // elements 0 .. FFiled - 1 were seen by the build
    TWorldBox FBounds;
    int FNx = 0, FNy = 0;
    double FCellW = 1, FCellH = 1;
    std::vector<std::uint32_t> FStart; // per cell, first position in FCells; one more at the end
    std::vector<std::uint32_t> FCells; // element indices, cell after cell
    std::vector<int> FAlways;          // ascending
    std::vector<int> FChanged;         // touched since the build, or added after it
    int FAddedFrom = 0;                // elements from here on were added after the build
};
