// Fillet arcs of a given radius touching lines, arcs and points.
#include "CadCalcFMXOps.h"
#include "ConstructionRecords.h"

namespace CadCalcFMXOps {

int arc_tangent_2_lines(TDLine L1, TDLine L2, TDPoint Pick1, double Radius, double StartAngle,
                        double EndAngle, TDPoint Pick2, TDArc& A) {
    // Each line moves towards its own pick: the picks choose the quadrant.
    TDLine M1, M2;
    offset_line(L1, Pick1, M1, Radius);
    offset_line(L2, Pick2, M2, Radius);
    A.r = Radius;
    set_angles(A, StartAngle, EndAngle);
    return point_inter_2_lines(M1, M2, A.Center);
}

int arc_tangent_line_point(TDLine L, TDPoint Pick, TDPoint P, double Radius, double StartAngle,
                           double EndAngle, TDArc& A) {
    TDPoint Foot;
    get_closest_point_line(L, P, Foot);
    if (!(2.0 * Radius >= distance_2_points(Foot, P))) return 904;

    TDLine Normal;
    line_2_points(P, Foot, Normal);
    TDLine CenterLine, Side;
    offset_line(L, P, CenterLine, Radius);
    offset_line(Normal, Pick, Side, Radius);
    TDPoint Center = A.Center;
    point_inter_2_lines(CenterLine, Side, Center);
    A.Center = Center;
    A.r = Radius;
    set_angles(A, StartAngle, EndAngle);

    // The first centre sits a radius off the normal; move it in by how far its circle misses P
    // along the parallel through P.
    TDLine Through;
    line_parallel_point(P, L, Through);
    TDPoint Miss = P;
    get_intersection_line_arc(Through, A, P, Miss);
    const double e = distance_2_points(P, Miss);
    offset_line(Normal, Pick, Side, Radius - e);
    point_inter_2_lines(CenterLine, Side, A.Center);
    return 0;
}

int arc_tangent_arc_point(TDArc A1, TDPoint Pick, TDPoint P, double Radius, double StartAngle,
                          double EndAngle, TDArc& A2) {
    const double dP = distance_2_points(A1.Center, P);
    double Reach = 0.0;
    if (within(0.00001, dP, A1.r)) {
        // P on the circle: the pick says outside or inside.
        Reach = distance_2_points(A1.Center, Pick) > A1.r ? A1.r + Radius : A1.r - Radius;
    } else {
        Reach = dP < A1.r ? A1.r - Radius : A1.r + Radius;
    }
    TDPoint Center = A2.Center;
    get_intersection_arc_arc(circle(A1.Center, Reach), circle(P, Radius), Pick, Center);
    A2.Center = Center;
    A2.r = Radius;
    set_angles(A2, StartAngle, EndAngle);
    return 0;
}

int arc_tangent_line_arc(TDLine L, TDArc A1, TDPoint Pick1, double Radius, double StartAngle,
                         double EndAngle, TDPoint Pick2, TDArc& A2) {
    const double Reach = distance_2_points(A1.Center, Pick2) > A1.r ? A1.r + Radius : A1.r - Radius;
    TDLine CenterLine;
    offset_line(L, Pick1, CenterLine, Radius);
    TDPoint X;
    get_intersection_line_arc(CenterLine, circle(A1.Center, Reach), Pick1, X);
    A2.Center.x = X.x;
    A2.Center.y = X.y;
    A2.r = Radius;
    set_angles(A2, StartAngle, EndAngle);
    return 0;
}

int arc_tangent_2_arcs(TDArc A1, TDArc A2, TDPoint /*Pick1*/, double Radius, double StartAngle,
                       double EndAngle, TDPoint /*Pick2*/, TDArc& A3) {
    // Always the outside fillet, first solution: the picks are not consulted.
    TDPoint First = A3.Center;
    TDPoint Second = A3.Center;
    const int Code = point_inter_2_arcs(circle(A1.Center, A1.r + Radius),
                                        circle(A2.Center, A2.r + Radius), First, Second);
    A3.Center = First;
    A3.r = Radius;
    set_angles(A3, StartAngle, EndAngle);
    return Code;
}

int arc_tangent_line_2_points(TDLine /*L*/, TDPoint /*P1*/, TDPoint /*P2*/, TDArc& /*A*/,
                              double /*StartAngle*/, double /*EndAngle*/) {
    return 0;
}

} // namespace CadCalcFMXOps
