// The drawing component's primitives: the shared bodies bound to its rules.
#include "CadDrawFMXOps.h"
#include "GeometryPrimitives.h"

namespace geometry_primitives {
// The drawing code has its own, longer factor, and no use for error texts.
constinit const TPrimitiveRules DrawRules{57.2957795131, false, nullptr};
} // namespace geometry_primitives

namespace gp = geometry_primitives;
using gp::DrawRules;

// Forwards to geometry_primitives; the angle, arc-point and closest-point calls also pass
// DrawRules.
double distance(double X1, double Y1, double X2, double Y2) {
    return gp::distance(X1, Y1, X2, Y2);
}
double distance_2_points(TDPoint A, TDPoint B) {
    return gp::distance_2_points(A, B);
}
// Passing DrawRules makes angles follow the drawing component's factor.
double get_angle_degrees(double X1, double Y1, double X2, double Y2) {
    return gp::get_angle_degrees(DrawRules, X1, Y1, X2, Y2);
}
double fix_angle(double Angle) {
    return gp::fix_angle(Angle);
}
double get_arc_angle(int Dir, double sa, double ea) {
    return gp::get_arc_angle(Dir, sa, ea);
}
// The element is first turned into a TDArc, so this and get_arc_end_points_arc share one path.
int get_arc_end_points(const TElement& E, double& X1, double& Y1, double& X2, double& Y2) {
    return gp::get_arc_end_points_arc(DrawRules, gp::arc_from_element(E), X1, Y1, X2, Y2);
}
int get_arc_end_points_arc(TDArc Arc, double& X1, double& Y1, double& X2, double& Y2) {
    return gp::get_arc_end_points_arc(DrawRules, Arc, X1, Y1, X2, Y2);
}
int point_arc_angle(TDArc Arc, TDPoint& P, double Angle) {
    return gp::point_arc_angle(DrawRules, Arc, P, Angle);
}
// Takes coordinates one by one; midpoint_2_points below unpacks two points into the same call.
TDPoint midpoint(double X1, double Y1, double Z1, double X2, double Y2, double Z2) {
    return gp::midpoint(X1, Y1, Z1, X2, Y2, Z2);
}
void midpoint_2_points(TDPoint A, TDPoint B, TDPoint& M) {
    M = gp::midpoint(A.x, A.y, A.z, B.x, B.y, B.z);
}
// The arc's middle point is computed once and split into the three outputs.
void mid_arc(const TElement& E, double& X, double& Y, double& Z) {
    const TDPoint M = gp::mid_arc_point(DrawRules, gp::arc_from_element(E));
    X = M.x;
    Y = M.y;
    Z = M.z;
}
// Line construction and line intersection take no rules and pass straight through.
int line_2_points(TDPoint P1, TDPoint P2, TDLine& L) {
    return gp::line_2_points(P1, P2, L);
}
int point_inter_2_lines(TDLine L1, TDLine L2, TDPoint& P) {
    return gp::point_inter_2_lines(L1, L2, P);
}
// Closest-point queries take DrawRules; get_closest_point works from a whole element.
int get_closest_point_line(TDLine L, TDPoint Pick, TDPoint& P) {
    return gp::get_closest_point_line(DrawRules, L, Pick, P);
}
int get_closest_point_arc(TDArc Arc, TDPoint Pick, TDPoint& P) {
    return gp::get_closest_point_arc(DrawRules, Arc, Pick, P);
}
int get_closest_point(const TElement& E, TDPoint Pick, TDPoint& P) {
    return gp::get_closest_point(DrawRules, E, Pick, P);
}
// These conversions replace L or A whole with the element's line or arc.
void get_line_from_element(const TElement& E, TDLine& L) {
    L = gp::line_from_element(E);
}
void get_arc_from_element(const TElement& E, TDArc& A) {
    A = gp::arc_from_element(E);
}
