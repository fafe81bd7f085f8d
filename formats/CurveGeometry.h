// The geometry the drawing readers need beyond plain lines and arcs: 3-D frames (DXF's
// arbitrary axis algorithm, block insertions, IGES transformation matrices) and curves
// flattened to line strings within a chord tolerance.
//
// Chord tolerance: a flattened curve lies within curve_tolerance (0.01 %) of the curve's own
// size from the true curve: the radius of a circular arc, the semi-major axis of an ellipse,
// the diagonal of a spline's control points.
#pragma once

#include <array>
#include <functional>
#include <vector>

inline constexpr double curve_tolerance = 1e-4;

struct TVec3 {
    double x = 0, y = 0, z = 0;
};

TVec3 operator+(TVec3 a, TVec3 b);
TVec3 operator-(TVec3 a, TVec3 b);
TVec3 operator*(double s, TVec3 a);
double dot(TVec3 a, TVec3 b);
TVec3 cross(TVec3 a, TVec3 b);
double length(TVec3 a);

// An affine map p -> A p + t; the columns of A are the images of the unit axes.
struct TFrame {
    TVec3 ax{1, 0, 0}, ay{0, 1, 0}, az{0, 0, 1}, t{};
    TVec3 Map(TVec3 p) const;
    TVec3 MapVector(TVec3 v) const;
    // this after inner: p -> this(inner(p)).
    TFrame After(const TFrame& inner) const;
    bool Identity() const;
};

// The frame of an entity's object coordinate system with extrusion direction n (DXF's
// arbitrary axis algorithm); (0, 0, 1) and a zero vector give the identity.
TFrame arbitrary_axis(TVec3 n);

// A rotation about z by Degrees.
TFrame rotation_z(double Degrees);

// How a frame maps its x-y plane: when it is a similarity onto a plane parallel to the world
// x-y plane, true with the scale, the rotation of the x axis (degrees) and whether it mirrors.
bool plan_similarity(const TFrame& f, double& scale, double& rotation, bool& mirrored);

// The arc of a polyline segment from a to b (plane coordinates) with bulge b = tan(angle / 4):
// centre, radius, start and end angle (degrees, counter-clockwise from start to end).
struct TPlaneArc {
    double cx = 0, cy = 0, r = 0, sa = 0, ea = 0;
};
TPlaneArc bulge_arc(double ax, double ay, double bx, double by, double bulge);

// The counter-clockwise sweep from angle sa to angle ea in (0, turn] (a turn is 360 or 2 pi;
// equal angles make a whole turn), for angles of any size; NaN when either is not finite.
double ccw_sweep(double sa, double ea, double turn);

// Points of the same arc from a to b (z = z), within the chord tolerance of its radius and
// with its ends exactly a and b: the two alone when one chord is within the tolerance, as for a
// bulge so small that its arc cannot be told from its chord.
std::vector<TVec3> bulge_points(double ax, double ay, double bx, double by, double z, double bulge);

// Points of the counter-clockwise arc from sa to ea (degrees) in its plane, ends included,
// within the chord tolerance of its radius. Empty when an angle or the radius is not finite.
std::vector<TVec3> arc_points(double cx, double cy, double cz, double r, double sa, double ea);

// Points of an elliptic arc c + cos(t) major + sin(t) minor for t from t0 to t1 (radians).
std::vector<TVec3> ellipse_points(TVec3 c, TVec3 major, TVec3 minor, double t0, double t1);

// Points of the curve f(t) for t from t0 to t1, ends included: each of at least min_pieces
// equal parts halved until the middle point lies within tolerance of its chord.
std::vector<TVec3> flatten_curve(const std::function<TVec3(double)>& f, double t0, double t1,
                                 double tolerance, int min_pieces);

// A NURBS curve: degree, knots (control points + degree + 1 of them, never decreasing),
// control points and weights (empty for all 1). Empty when the data do not make a curve.
std::vector<TVec3> nurbs_points(int degree, const std::vector<double>& knots,
                                const std::vector<TVec3>& control,
                                const std::vector<double>& weights);
