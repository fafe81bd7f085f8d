#pragma once
// Forming a cone by n press-brake bends instead of rolls: where the bend lines lie on
// the pattern and how far each bend goes.

#include "PatternGeometry.h"

#include <optional>
#include <string>
#include <vector>

// The most bends a pattern takes: far past any press brake's patience, and each is a line.
inline constexpr int max_bends = 1000;

struct TBendInput {
    double small_radius = 0, large_radius = 0, flat_angle = 0; // the pattern; degrees
    double half_apex = 0;                                      // of the cone, degrees
    double turn = 360; // how far the formed wall goes round the axis: 360, 180 for a half cone
    int count = 0;     // bends
};

struct TBends {
    int count = 0;
    double pitch_angle = 0;                  // on the pattern, degrees
    double pitch_outer = 0, pitch_inner = 0; // the same along the outer and the inner arc
    double bend_angle = 0;                   // per bend: between neighbouring facets, degrees
    // Seam-relative angles of the lines on the pattern: (k + 1/2) pitch from the seam.
    std::vector<double> line_angles;
};

// Why `count` bends form no cone going `turn` degrees round its axis: a whole cone needs at
// least 3 facets, a half cone 2 (each bend adds a facet).
std::optional<std::string> bends_refusal(int count, double turn);

// Nothing for no bends, a count bends_refusal refuses, or a pattern without a ring.
std::optional<TBends> bend_lines(const TBendInput& in);

// The lines of `bends` that cross a piece spanning piece_angle from the seam, as radial
// segments from the inner to the outer radius, in the piece's own frame (symmetric about
// +Y, the seam on its right edge).
std::vector<TSegment> bend_segments(const TBends& bends, double piece_angle, double small_radius,
                                    double large_radius);
