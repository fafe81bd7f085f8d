#pragma once
// The part in 3D as it stands after rolling: the flat pattern wrapped round the cone's axis,
// large end down on z = 0, the axis along +z. Rims, seams, a few generators and, when asked,
// bend lines and the seams between pieces, as lines through points. A plate with a thickness
// shows both its surfaces. A pure value: a view projects and draws it.

#include "PatternGeometry.h"

#include <optional>
#include <string>
#include <vector>

struct TPoint3 {
    double x = 0, y = 0, z = 0;
};

// A line through points, drawn from each to the next.
using TPolyline3 = std::vector<TPoint3>;

struct TModelInput {
    // The pattern: a sector of radii small_radius < large_radius (0 for a pointed cone) and
    // flat_angle degrees, or a cylinder's rectangle width by height when `cylinder`.
    double small_radius = 0, large_radius = 0, flat_angle = 0;
    bool cylinder = false;
    double width = 0, height = 0;
    // A half cone's pattern rolls to half the round.
    bool half = false;
    // The plate: its surfaces lie k_factor * thickness inside the pattern's fibre and the rest
    // outside it. 0: one surface.
    double thickness = 0, k_factor = 0.5;
    int generators = 12;
    // Pieces the round is cut into (their seams shown; 1: none), and lines marked on the flat
    // pattern (bend lines) in its own coordinates.
    int pieces = 1;
    std::vector<TSegment> marks;
};

struct TConeModel {
    std::vector<TPolyline3> rims;       // large and small end, each surface
    std::vector<TPolyline3> seams;      // the pattern's straight edges, rolled together
    std::vector<TPolyline3> generators; // straight lines on the wall from end to end
    std::vector<TPolyline3> piece_seams;
    std::vector<TPolyline3> marks; // bend lines
    std::optional<TPoint3> apex;   // where the generators meet; none for a cylinder
    double rim_radius_large = 0, rim_radius_small = 0, height = 0; // of the pattern's fibre
};

// Bounds on what an input may ask for: the lines a view has to draw stay few.
inline constexpr int max_model_generators = 360;
inline constexpr int max_model_pieces = 360;
inline constexpr std::size_t max_model_marks = 10000;
// Points along a rim: enough that the polygon is round to the eye.
inline constexpr int model_rim_points = 96;

// Why there is no model of this input, or nothing when there is one.
std::optional<std::string> model_refusal(const TModelInput& in);

// The rolled part; nothing when model_refusal has a reason.
std::optional<TConeModel> cone_model(const TModelInput& in);

// Where a point of the flat pattern (in its own coordinates) lies after rolling, on the
// pattern's fibre (offset 0) or `offset` outside it along the wall's normal.
TPoint3 rolled_point(const TModelInput& in, TPoint2 flat, double offset = 0);
