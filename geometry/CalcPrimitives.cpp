// The primitives of CadCalcFMXOps: the shared bodies bound to this module's rules.
#include "CadCalcFMXOps.h"
#include "GeometryPrimitives.h"

namespace geometry_primitives {
// Declared constinit, so it is constant-initialised and already valid if another translation
// unit's dynamic initialiser calls these wrappers. It binds this module's degrees-per-radian
// factor, a true flag and the address of its CHECK_ERROR2 to the shared bodies.
constinit const TPrimitiveRules CalcRules{CadCalcFMXOps::DEGREES_PER_RADIAN, true,
                                          &CadCalcFMXOps::CHECK_ERROR2};
} // namespace geometry_primitives

namespace CadCalcFMXOps {

namespace gp = geometry_primitives;
using gp::CalcRules;

// The distance functions forward without any rules, so their results do not depend on CalcRules.
double distance(double X1, double Y1, double X2, double Y2) {
    return gp::distance(X1, Y1, X2, Y2);
}
double distance_2_points(TDPoint A, TDPoint B) {
    return gp::distance_2_points(A, B);
}
double distance_3d(TDPoint A, TDPoint B) {
    return gp::distance_3d(A, B);
}
double get_length_of_line(TDLine L) {
    return gp::get_length_of_line(L);
}

double get_angle_degrees(double X1, double Y1, double X2, double Y2) {
    return gp::get_angle_degrees(CalcRules, X1, Y1, X2, Y2);
}
double get_angle_radians(double X1, double Y1, double X2, double Y2) {
    return gp::get_angle_radians(CalcRules, X1, Y1, X2, Y2);
}
// Both helpers go through this module's get_angle_degrees and so use CalcRules too. The direction
// runs from Point1 to Point2, that is, as the line is drawn.
double get_angle_line(TDLine L) {
    return get_angle_degrees(L.Point1.x, L.Point1.y, L.Point2.x, L.Point2.y);
}
double get_angle_2_points(TDPoint A, TDPoint B) {
    return get_angle_degrees(A.x, A.y, B.x, B.y);
}
double fix_angle(double Angle) {
    return gp::fix_angle(Angle);
}
bool within(double Tol, double A, double B) {
    return gp::within(Tol, A, B);
}
double get_arc_angle(int Dir, double sa, double ea) {
    return gp::get_arc_angle(Dir, sa, ea);
}
double get_arc_length(int Dir, double R, double sa, double ea) {
    return gp::get_arc_length(Dir, R, sa, ea);
}

int get_arc_end_points_arc(TDArc Arc, double& X1, double& Y1, double& X2, double& Y2) {
    return gp::get_arc_end_points_arc(CalcRules, Arc, X1, Y1, X2, Y2);
}
// The element is turned into a TDArc first, so both overloads share one body and one set of rules.
int get_arc_end_points(const TElement& E, double& X1, double& Y1, double& X2, double& Y2) {
    return gp::get_arc_end_points_arc(CalcRules, gp::arc_from_element(E), X1, Y1, X2, Y2);
}
int point_arc_angle(TDArc Arc, TDPoint& P, double Angle) {
    return gp::point_arc_angle(CalcRules, Arc, P, Angle);
}
int point_center_arc(TDArc Arc, TDPoint& P) {
    return gp::point_center_arc(Arc, P);
}
// The shared body returns one point, which is unpacked into the three out-parameters, overwriting
// all of them.
void mid_arc(const TElement& E, double& X, double& Y, double& Z) {
    const TDPoint M = gp::mid_arc_point(CalcRules, gp::arc_from_element(E));
    X = M.x;
    Y = M.y;
    Z = M.z;
}
TDPoint midPoint(double X1, double Y1, double Z1, double X2, double Y2, double Z2) {
    return gp::midpoint(X1, Y1, Z1, X2, Y2, Z2);
}
void midPoint_2_points(TDPoint A, TDPoint B, TDPoint& M) {
    M = gp::midpoint(A.x, A.y, A.z, B.x, B.y, B.z);
}
// Coordinates 1, 2 and 4, 5 are a line element's start and end x and y, as the contour code reads
// them; z plays no part.
double angle_of_line(const TElement& E) {
    return gp::angle_of_points(CalcRules, E.Coord(1), E.Coord(2), E.Coord(4), E.Coord(5));
}
void get_line_from_element(const TElement& E, TDLine& L) {
    L = gp::line_from_element(E);
}
void get_arc_from_element(const TElement& E, TDArc& A) {
    A = gp::arc_from_element(E);
}

int get_closest_point_line(TDLine L, TDPoint Pick, TDPoint& P) {
    return gp::get_closest_point_line(CalcRules, L, Pick, P);
}
int get_closest_point_arc(TDArc Arc, TDPoint Pick, TDPoint& P) {
    return gp::get_closest_point_arc(CalcRules, Arc, Pick, P);
}
int get_closest_point(const TElement& E, TDPoint Pick, TDPoint& P) {
    return gp::get_closest_point(CalcRules, E, Pick, P);
}
int get_closest_endpoint(const TElement& E, TDPoint Pick, TDPoint& P) {
    return gp::get_closest_endpoint(CalcRules, E, Pick, P);
}

// Intersection and line building take no rules, so CalcRules has no effect on them.
int point_inter_2_lines(TDLine L1, TDLine L2, TDPoint& P) {
    return gp::point_inter_2_lines(L1, L2, P);
}
int line_2_points(TDPoint P1, TDPoint P2, TDLine& L) {
    return gp::line_2_points(P1, P2, L);
}

} // namespace CadCalcFMXOps
