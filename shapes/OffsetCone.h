#pragma once
// Off-centre cones and ends cut on a slant, and their exact flat patterns, as values.
//
// The part: end A is the circle of diameter A about the origin in the plane z = 0, end B the
// circle of diameter B about (E, 0, H) in the plane z = H. The wall joins the two circles point
// by point (the same direction from each centre), so it is a cone with its apex on the line
// through both centres, or a cylinder when A = B. Either end may then be cut on a slant: its
// plane turns about the line through that end's centre along y, so the cut stays symmetric about
// the plane y = 0 that holds the centres. A positive cut raises the end's edge on the +x side,
// the side the offset moves end B toward (for a cone without offset: two positive cuts raise
// both edges on the same side; one cut alone only mirrors the part by its sign).
//
// The pattern is the wall's development, not a drawing-board construction: every generator
// keeps its true length, and two generators of a cone lie in the flat at the angle their
// directions make on the unit sphere about the apex (summed along the rim). A cylinder unrolls
// along its section square to its rulings. The seam lies in the plane y = 0, on the shorter of
// the two generators there (or the longer, when asked).

#include "Biarc.h"
#include "PatternGeometry.h"

#include <string>
#include <vector>

enum class TSeamSide { shortest, longest };

// The entry a refusal names.
enum class TOffsetEntry { none, diameter_a, diameter_b, height, offset, cut_a, cut_b, generators };

struct TOffsetConeInput {
    double diameter_a = 0, diameter_b = 0, height = 0;
    double offset = 0;           // E, from end A's axis toward +x
    bool flat_side = false;      // E = (A - B) / 2 instead: one generator square to both ends
    double cut_a = 0, cut_b = 0; // degrees, 0 = the end as it is without a cut
    TSeamSide seam = TSeamSide::shortest;
    int generators = 24; // rows of the marking-out table
};

// How far the rims may stray from the exact curve, in the part's units (millimetres).
inline constexpr double rim_tolerance = 0.01;
inline constexpr int least_generators = 2;
inline constexpr int most_generators = 3600;

// One generator of the marking-out table, taken at equal steps around end A's circle from the
// seam. For a cone: `around` is its angle in the flat from the seam (degrees) and at_a, at_b
// its distances from the apex to the rims. For a cylinder: `around` is its distance along the
// stretch-out from the seam, at_a and at_b its heights on the pattern.
// Where the apex lies off the sheet, a generator's ends are marked from each rim's chord (the
// straight line from the rim's corner on the seam's first edge to its corner on the second):
// the distance along the chord from its first end, and the offset square to it, positive to the
// right going along (away from the apex; for a cylinder, down).
struct TChordOffset {
    double along = 0, offset = 0;
};

struct TGeneratorRow {
    double around = 0, at_a = 0, at_b = 0, true_length = 0;
    TChordOffset chord_a, chord_b;
};

struct TOffsetPattern {
    bool cylinder = false;
    double offset = 0; // E as used (flat_side resolved)
    // A cone: the pattern's apex at the origin, symmetric about +Y, its sector from
    // 90 - flat_angle / 2 to 90 + flat_angle / 2 degrees as the right cone's. A cylinder: the
    // stretch-out of width `width` centred on x = 0, end A's lowest point on y = 0.
    double flat_angle = 0; // degrees
    double width = 0;
    // A cone's apex from the centre of end A (0 for a cylinder).
    double apex_distance = 0;
    // Around the wall: the angle between a generator and end A's circle's plane (degrees), and
    // a generator's true length between the rims; for a cone without offset or cuts both hold.
    double angle_min = 0, angle_max = 0, length_min = 0, length_max = 0;
    // The rims in the flat, each from the seam's first edge to its second, as biarcs within
    // rim_tolerance (a pointed cone's rim B is the apex alone), and the seam's two edges from
    // rim A to rim B.
    TBulgePath rim_a, rim_b;
    TSegment seam_first, seam_second;
    // The whole outline, closed: rim A, the second seam edge, rim B back, the first seam edge.
    TBulgePath outline;
    std::vector<TGeneratorRow> generators;
};

struct TOffsetConeSolution {
    TOffsetPattern pattern;
    std::string refusal;
    TOffsetEntry fault = TOffsetEntry::none;
    bool ok() const { return refusal.empty(); }
};

// The part and its pattern, or the refusal that names the entry to put right: a dimension
// that is no length or beyond largest_dimension, B larger than A, an apex beyond
// largest_dimension, a cut that is parallel to a generator or past it (the plane would miss it),
// a cut of a pointed cone's point, end planes that meet inside the part, a wall lying within
// half a degree of end A, a table of other than least_generators to most_generators rows.
TOffsetConeSolution develop_offset_cone(const TOffsetConeInput& input);

// "Diameter A", "Offset", "Cut B", ...
const char* offset_entry_caption(TOffsetEntry e);
