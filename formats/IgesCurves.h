// The IGES entities read beyond points, lines and arcs: transformation matrices (124) and the
// curves that come as lines within the chord tolerance of CurveGeometry.h: conic arcs (104),
// copious data (106, the point and line forms) and rational B-spline curves (126).
#pragma once

#include "CurveGeometry.h"

#include <array>
#include <unordered_map>
#include <vector>

// One 124 entity: its twelve values R11 R12 R13 T1 R21 ... T3, and the directory number of the
// matrix it stands in (0 for none).
struct TIgesMatrix {
    std::array<double, 12> v{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    long long parent = 0;
};

// The frame a directory entry's matrix pointer stands for, chained matrices applied; the
// identity for 0 or a pointer to no matrix.
TFrame iges_frame(const std::unordered_map<long long, TIgesMatrix>& Matrices, long long Pointer);

// What a curve entity draws in its own space.
struct TIgesShape {
    std::vector<std::vector<TVec3>> paths; // line strings
    std::vector<TVec3> points;
};

// The shape of a 104, 106 or 126 record (v[0] is the entity type). False when the record
// does not make one of the forms read here.
bool iges_curve(int Form, const std::vector<double>& v, TIgesShape& Shape);
