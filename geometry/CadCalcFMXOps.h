// Plane geometry for the geometry component: measuring primitives and the constructions of
// points, lines and arcs with their result codes.
//
// All work is in the x-y plane on the infinite carriers of the given elements: a line is the
// infinite line through its points, an arc is its whole circle. Angles are degrees,
// counter-clockwise from +x, converted with 57.29577951 degrees per radian.
//
// Result codes: 0 success; -1 failure of arc_through_2_points and arc_tan_3_lines; 902 to 908
// the geometry errors (geometry_error_text). Outputs are reference parameters; a routine that
// fails its test before computing leaves them as they were.
#pragma once

#include "CadDrawTypes.h"

#include <string>

namespace CadCalcFMXOps {

// ---- primitives ------------------------------------------------------------------------------

inline constexpr double DEGREES_PER_RADIAN = 57.29577951;
// Sweep directions of get_arc_angle and get_arc_length.
inline constexpr int ARC_CLOCKWISE = 2;
inline constexpr int ARC_COUNTER_CLOCKWISE = 3;

// Plane distance; 0 when the points are more than 100000 apart along either axis.
double distance(double X1, double Y1, double X2, double Y2);
double distance_2_points(TDPoint A, TDPoint B);
// Space distance, without the 100000 rule.
double distance_3d(TDPoint A, TDPoint B);
double get_length_of_line(TDLine L);

// Direction from (X1, Y1) to (X2, Y2) in [0, 360); 0 for equal points. An axis-parallel
// direction is nudged off the axis (due right is just under 360, straight up just over 90).
double get_angle_degrees(double X1, double Y1, double X2, double Y2);
// The same direction in radians, not normalised.
double get_angle_radians(double X1, double Y1, double X2, double Y2);
double get_angle_line(TDLine L);
double get_angle_2_points(TDPoint A, TDPoint B);
// Into [0, 360).
double fix_angle(double Angle);
// |A - B| <= Tol.
bool within(double Tol, double A, double B);
// Sweep from sa to ea in direction Dir (3 counter-clockwise, 2 clockwise); 360 for sa == ea;
// 0 for any other Dir. The angles are not normalised first.
double get_arc_angle(int Dir, double sa, double ea);
double get_arc_length(int Dir, double R, double sa, double ea);

// Start point to (X1, Y1), end point to (X2, Y2); result 1, or 0 and nothing written when the
// radius is 0.
int get_arc_end_points_arc(TDArc Arc, double& X1, double& Y1, double& X2, double& Y2);
int get_arc_end_points(const TElement& E, double& X1, double& Y1, double& X2, double& Y2);
// P := the point at Angle on the circle, with the centre's z; (0, 0, 0) for a zero radius.
int point_arc_angle(TDArc Arc, TDPoint& P, double Angle);
// P.x, P.y := the centre's x, y; P.z stays.
int point_center_arc(TDArc Arc, TDPoint& P);
// The point halfway along the counter-clockwise sweep of an arc element; Z := c3.
void mid_arc(const TElement& E, double& X, double& Y, double& Z);
TDPoint midPoint(double X1, double Y1, double Z1, double X2, double Y2, double Z2);
void midPoint_2_points(TDPoint A, TDPoint B, TDPoint& M);
// Direction of a line element with the axis directions exact.
double angle_of_line(const TElement& E);
void get_line_from_element(const TElement& E, TDLine& L);
void get_arc_from_element(const TElement& E, TDArc& A);

// P := foot of the perpendicular from Pick on the infinite line, z 0.
int get_closest_point_line(TDLine L, TDPoint Pick, TDPoint& P);
// P := the point of the whole circle towards Pick.
int get_closest_point_arc(TDArc Arc, TDPoint Pick, TDPoint& P);
// By element type: point, foot on a line, point on an arc's circle; others leave P. Result 1.
int get_closest_point(const TElement& E, TDPoint Pick, TDPoint& P);
// The end of a point, line or arc element nearest the pick (a tie gives the second end).
int get_closest_endpoint(const TElement& E, TDPoint Pick, TDPoint& P);

// ---- intersections -----------------------------------------------------------------------------

// Slope form: a vertical line is taken with slope 1e-6 apart; 902 only for exactly equal
// slopes, and then P stays.
int point_inter_2_lines(TDLine L1, TDLine L2, TDPoint& P);
// L := (P1, P2) always; 903 when the points have equal x and y.
int line_2_points(TDPoint P1, TDPoint P2, TDLine& L);
// Circle-circle intersection through the radical line; 905 (apart or nested), 906 (same
// centre). First point: larger y, or larger x when the centres lie on one vertical.
int CALC_2(TDArc A1, TDArc A2, double& X1, double& X2, double& Y1, double& Y2);
// Line a*x + b*y + g = 0 against the circle A; 904, 905. A touching line gives two points
// 0.0002 apart.
int CALC_1(double a, double b, double g, TDArc A, double& X1, double& X2, double& Y1, double& Y2);
// Both intersections with the z of A1's centre. Returns 0 even when the circles do not meet;
// then P1 and P2 keep the values they came in with.
int point_inter_2_arcs(TDArc A1, TDArc A2, TDPoint& P1, TDPoint& P2);
// The intersection nearer Pick (a tie gives the second).
int get_intersection_arc_arc(TDArc A1, TDArc A2, TDPoint Pick, TDPoint& P);
// Of the two intersections and their mirror images, the candidate nearest Pick.
int get_intersection_line_arc(TDLine L, TDArc A, TDPoint Pick, TDPoint& P);

// ---- lines -------------------------------------------------------------------------------------

// L shifted by Distance towards Pick (towards +x when Pick lies on it).
int offset_line(TDLine L, TDPoint Pick, TDLine& L2, double Distance);
// From P in direction Angle; the z values of L are not written.
int line_point_angle(TDPoint P, TDLine& L, double Angle, double Length);
// Tangent from P to A, touching on the side of Pick; 908 when P lies inside the circle.
int line_tangent_point(TDPoint Pick, TDPoint P, TDArc A, TDLine& L);
int line_perpendicular_point(TDPoint P, TDLine L, TDLine& L2);
int line_parallel_point(TDPoint P, TDLine L, TDLine& L2);
int line_tangent_angle(TDArc A, TDLine& L, double Angle, double Length);
// Common tangent: outer when both picks lie on the same side of the centre line, else inner.
int line_tangent_2_arcs2(TDArc A1, TDArc A2, TDPoint Pick1, TDPoint Pick2, TDLine& L);

// ---- arcs: each returned arc carries StartAngle and EndAngle in sa and ea ------------------

int arc_center_radius(TDPoint P, TDArc& A, double Radius, double StartAngle, double EndAngle);
int arc_center_tangent_line(TDPoint P, TDLine L, TDArc& A, double StartAngle, double EndAngle);
int arc_center_tangent_arc(TDPoint Pick, TDPoint P, TDArc A1, double StartAngle, double EndAngle,
                           TDArc& A2);
int arc_center_point(TDPoint P1, TDPoint P2, TDArc& A, double StartAngle, double EndAngle);
// Both arcs of the radius through P1 and P2, in the intersection order; -1 when too far apart.
int arc_through_2_points(TDPoint P1, TDPoint P2, TDArc& A1, double Radius, double StartAngle,
                         double EndAngle, TDArc& A2);
// Centre half way, radius the whole distance.
int arc_between_2_points(TDPoint P1, TDPoint P2, TDArc& A, double StartAngle, double EndAngle);
int arc_3_points(TDPoint P1, TDPoint P2, TDPoint P3, TDArc& A, double StartAngle, double EndAngle);
// The circle touching three lines; -1 when more than one pair of directions agree.
int arc_tan_3_lines(TDLine L1, TDLine L2, TDLine L3, TDPoint Pick, double StartAngle,
                    double EndAngle, TDArc& A);

// ---- fillets of radius Radius --------------------------------------------------------------

int arc_tangent_2_lines(TDLine L1, TDLine L2, TDPoint Pick1, double Radius, double StartAngle,
                        double EndAngle, TDPoint Pick2, TDArc& A);
int arc_tangent_line_point(TDLine L, TDPoint Pick, TDPoint P, double Radius, double StartAngle,
                           double EndAngle, TDArc& A);
int arc_tangent_arc_point(TDArc A1, TDPoint Pick, TDPoint P, double Radius, double StartAngle,
                          double EndAngle, TDArc& A2);
int arc_tangent_line_arc(TDLine L, TDArc A1, TDPoint Pick1, double Radius, double StartAngle,
                         double EndAngle, TDPoint Pick2, TDArc& A2);
int arc_tangent_2_arcs(TDArc A1, TDArc A2, TDPoint Pick1, double Radius, double StartAngle,
                       double EndAngle, TDPoint Pick2, TDArc& A3);
// Not constructed: A stays, result 0.
int arc_tangent_line_2_points(TDLine L, TDPoint P1, TDPoint P2, TDArc& A, double StartAngle,
                              double EndAngle);

// ---- error reporting ---------------------------------------------------------------------------

// The message for a result or I/O code: the geometry texts for 902 to 908, the file and
// program-loading texts, "I/O Error <code>" for any other code, empty for 0 and 103.
std::string check_error_text(int Code);
// Hands the message of Code to error_box2 and returns 0 whatever the code: the geometry
// routines report and carry on.
int CHECK_ERROR2(int Code);
// Shows nothing (the geometry library has no window); gives back the text it was handed, for
// a host that wants to show it.
std::string error_box2(const std::string& Text);
// S := the decimal text of N.
void str_int2(int N, std::string& S);

} // namespace CadCalcFMXOps
