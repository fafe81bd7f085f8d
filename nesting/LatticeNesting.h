#pragma once
// The lattices the nesting layouts are made of: a cluster of a few copies of a piece (one
// alone, or a pair, the partner turned half a turn and slid against it to the clearance),
// repeated along rows with the rows stacked at the best sideways shift. Every distance is the
// exact one between arcs and segments; nothing here knows a sheet's drawing.

#include "NestPiece.h"

#include <vector>

using TOutline = std::vector<TOutlinePart>;

// A few pieces placed together: their outlines in the cluster's own coordinates, the box of
// each, and where each piece's reference point lies.
struct TCluster {
    std::vector<TOutline> outlines;
    std::vector<TOutlineBox> boxes;
    std::vector<TPiecePlace> places;
    TOutlineBox box;
};

// Lengths below which two results count as one, relative to the sheet: a job in inches nests
// like the same job in millimetres, and a piece that belongs exactly on the margin is not lost
// to the last bits of a sum.
struct TGauge {
    double settled = 0; // how close to the clearance a slide ends
    double eps = 0;     // positions and lengths closer than this are equal
};

TGauge gauge_of(double sheet_width, double sheet_height);

TOutline placed(const TOutline& outline, int quarter_turns, double dx, double dy);
TOutlineBox moved(TOutlineBox b, double dx, double dy);
TOutlineBox joined(const TOutlineBox& a, const TOutlineBox& b);
double width(const TOutlineBox& b);
double height(const TOutlineBox& b);

// The piece turned by quarter turns and then by `degrees`, its box's lower left corner at
// (dx, dy).
TCluster single(const TNestPiece& piece, int quarter_turns, double dx = 0, double dy = 0,
                double degrees = 0);

// The partner slid against the piece from the right at a height dy, or from above at a
// sideways offset dx, until the clearance; the pair moved to start at the origin.
TCluster pair_from_right(const TCluster& p, const TCluster& q, double dy, double cl,
                         const TGauge& g);
TCluster pair_from_above(const TCluster& p, const TCluster& q, double dx, double cl,
                         const TGauge& g);

// A lattice of the cluster: copies every `pitch` along a row, row j moved by j (shift, rise).
struct TLattice {
    TCluster cluster;
    double pitch = 0, shift = 0, rise = 0;
};

TLattice lattice_of(const TCluster& c, double cl, const TGauge& g);

// The lattice's pieces that lie wholly inside x_size by y_size less the margin, in that frame,
// the first row on the margin.
std::vector<TPiecePlace> fill(const TLattice& l, double x_size, double y_size, double margin,
                              const TGauge& g);

// Places on the sheet turned a quarter: (x, y) of the turned frame lies at (W - y, x).
std::vector<TPiecePlace> turned_back(std::vector<TPiecePlace> places, double sheet_width);

// More pieces, or as many and a remnant strip larger by more than the last bits of its sums.
bool better(const TNestLayout& a, const TNestLayout& b);

// The box of the piece as placed.
TOutlineBox place_box(const TNestPiece& piece, const TPiecePlace& p);
