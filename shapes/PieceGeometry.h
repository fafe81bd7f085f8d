#pragma once
// A cone's pattern made of pieces: N equal segments cut radially, each trimmed by half
// the weld gap along both radial edges, with the numbers a shop cuts and checks them
// by. Built on the pattern's radii and sector angle as solved, so whatever fibre the
// solve puts them on, the pieces follow. A pure value: no view, no window.

#include "OutlineDistance.h"
#include "PatternGeometry.h"
#include "PlateGeometry.h"

#include <optional>
#include <string>
#include <vector>

// The smallest rectangle around a shape at any rotation: `width` its longer side,
// `height` the shorter, `angle` (degrees) how far the shape turns so that its longer
// side lies along x.
struct TEnclosingBox {
    double width = 0, height = 0, angle = 0;
};

struct TSegmentInput {
    double small_radius = 0, large_radius = 0, flat_angle = 0; // the pattern; degrees
    int count = 1;                                             // pieces of the pattern
    double weld_gap = 0;                                       // per seam
    // The weight of the plate (kg for millimetre jobs, lb for inch jobs, as the whole
    // pattern's); no weight while thickness or density is not above 0.
    double thickness = 0, density = 0;
    TJobUnits units = TJobUnits::unset;
};

// One piece, apex at the origin and symmetric about +Y like the pattern. A pointed pattern
// (small radius 0) gives plain sectors: no inner arc, both inner corners on the point where
// the trimmed edges meet (the apex itself without a weld gap).
struct TSegmentPiece {
    int count = 1;
    double angle = 0;                      // flat angle / count, degrees
    double outer_span = 0, inner_span = 0; // what the trimmed arcs span, degrees
    double small_radius = 0, large_radius = 0;
    double chord_outer = 0, rise_outer = 0, chord_inner = 0, diagonal = 0;
    TEnclosingBox box;
    double area = 0;
    std::optional<double> weight;
    // The corners: outer right, outer left, inner left, inner right.
    TPoint2 outer_right, outer_left, inner_left, inner_right;
    // The closed outline to cut, as nesting measures it: outer arc, inner arc (none for a
    // pointed piece), right edge, left edge.
    std::vector<TOutlinePart> outline;
};

// The most pieces a pattern is cut into: one a degree of a whole cone, more than any shop
// rolls and welds back together.
inline constexpr int max_segments = 360;

// A piece more than this many times longer than it is wide is a sliver no shop cuts or
// rolls: along its outer arc against its length from the inner arc (or the apex).
inline constexpr double max_piece_slenderness = 1000;

// Why these numbers give no piece, or nothing when they give one.
std::optional<std::string> segment_refusal(const TSegmentInput& in);

std::optional<TSegmentPiece> segment_piece(const TSegmentInput& in);

// How far the piece reaches in direction t (degrees) from its apex.
double piece_support(const TSegmentPiece& piece, double t);

// The smallest enclosing rectangle of a piece (corners and its outer arc; the inner arc
// bulges inwards and never touches a side).
TEnclosingBox enclosing_box(const TSegmentPiece& piece);

// The smallest count of pieces whose enclosing rectangle fits the sheet with `margin` on
// every side, up to max_count; nothing when none does (the band is then too tall: courses).
inline constexpr int max_proposed_count = max_segments;
std::optional<int> proposed_count(TSegmentInput in, double sheet_width, double sheet_height,
                                  double margin);
