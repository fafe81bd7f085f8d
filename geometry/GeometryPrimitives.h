// The plane-geometry primitives behind both CadCalcFMXOps and CadDrawFMXOps. The two modules
// compute alike except for their degree factor and what a zero radius means, so the bodies
// live here once and each module binds its own TPrimitiveRules. Internal to the library.
#pragma once

#include "CadDrawTypes.h"

namespace geometry_primitives {

struct TPrimitiveRules {
    // Degrees per radian, used in both directions of the conversion.
    double DegreesPerRadian;
    // True: an arc of radius 0 has no points: point_arc_angle gives (0, 0, 0) and
    // get_arc_end_points_arc writes nothing and returns 0. False: the centre stands in.
    bool ZeroRadiusHasNoPoint;
    // Receives the codes of the projection in get_closest_point_line; null skips reporting.
    int (*ReportError)(int Code);
};

// The rules of CadCalcFMXOps (57.29577951, zero radius without points, errors reported) and of
// CadDrawFMXOps (57.2957795131, the centre stands in, nothing reported).
extern const TPrimitiveRules CalcRules;
extern const TPrimitiveRules DrawRules;

// Sweep direction codes of get_arc_angle and get_arc_length.
inline constexpr int ARC_CLOCKWISE = 2;
inline constexpr int ARC_COUNTER_CLOCKWISE = 3;

double distance(double X1, double Y1, double X2, double Y2);
double distance_2_points(const TDPoint& A, const TDPoint& B);
double distance_3d(const TDPoint& A, const TDPoint& B);
double get_length_of_line(const TDLine& L);

double get_angle_degrees(const TPrimitiveRules& R, double X1, double Y1, double X2, double Y2);
double get_angle_radians(const TPrimitiveRules& R, double X1, double Y1, double X2, double Y2);
double fix_angle(double Angle);
bool within(double Tol, double A, double B);
double get_arc_angle(int Dir, double sa, double ea);
double get_arc_length(int Dir, double R, double sa, double ea);

int get_arc_end_points_arc(const TPrimitiveRules& R, const TDArc& Arc, double& X1, double& Y1,
                           double& X2, double& Y2);
int point_arc_angle(const TPrimitiveRules& R, const TDArc& Arc, TDPoint& P, double Angle);
int point_center_arc(const TDArc& Arc, TDPoint& P);
// The point halfway along the counter-clockwise sweep of Arc; z is the centre's.
TDPoint mid_arc_point(const TPrimitiveRules& R, const TDArc& Arc);
TDPoint midpoint(double X1, double Y1, double Z1, double X2, double Y2, double Z2);
// Direction from (X1, Y1) to (X2, Y2) with the axis directions exact.
double angle_of_points(const TPrimitiveRules& R, double X1, double Y1, double X2, double Y2);

TDLine line_from_element(const TElement& E);
TDArc arc_from_element(const TElement& E);

int line_2_points(const TDPoint& P1, const TDPoint& P2, TDLine& L);
int point_inter_2_lines(const TDLine& L1, const TDLine& L2, TDPoint& P);

int get_closest_point_line(const TPrimitiveRules& R, const TDLine& L, const TDPoint& Pick,
                           TDPoint& P);
int get_closest_point_arc(const TPrimitiveRules& R, const TDArc& Arc, const TDPoint& Pick,
                          TDPoint& P);
int get_closest_point(const TPrimitiveRules& R, const TElement& E, const TDPoint& Pick, TDPoint& P);
int get_closest_endpoint(const TPrimitiveRules& R, const TElement& E, const TDPoint& Pick,
                         TDPoint& P);

} // namespace geometry_primitives
