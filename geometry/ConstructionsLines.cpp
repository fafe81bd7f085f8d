// Line constructions: offsets, tangents, perpendiculars and parallels.
#include "CadCalcFMXOps.h"
#include "ConstructionRecords.h"

#include <cmath>

namespace CadCalcFMXOps {

namespace {

// Center + Radius in direction Angle, the centre's z kept; a zero radius gives the centre.
TDPoint towards(TDPoint Center, double Radius, double Angle) {
    return TDPoint{Center.x + Radius * std::cos(Angle / DEGREES_PER_RADIAN),
                   Center.y + Radius * std::sin(Angle / DEGREES_PER_RADIAN), Center.z};
}

// Direction of the perpendicular from P to the line through C1 and C2.
double perpendicular_direction(TDPoint P, TDPoint C1, TDPoint C2) {
    TDPoint Foot;
    get_closest_point_line(TDLine{C1, C2}, P, Foot);
    return get_angle_2_points(P, Foot);
}

} // namespace

int offset_line(TDLine L, TDPoint Pick, TDLine& L2, double Distance) {
    TDPoint Foot;
    get_closest_point_line(L, Pick, Foot);
    const double Theta = get_angle_2_points(Foot, Pick);
    point_arc_angle(circle(L.Point1, Distance), L2.Point1, Theta);
    point_arc_angle(circle(L.Point2, Distance), L2.Point2, Theta);
    return 0;
}

int line_point_angle(TDPoint P, TDLine& L, double Angle, double Length) {
    TDPoint End;
    point_arc_angle(circle(P, Length), End, Angle);
    L.Point1.x = P.x;
    L.Point1.y = P.y;
    L.Point2.x = End.x;
    L.Point2.y = End.y;
    return 0;
}

int line_tangent_point(TDPoint Pick, TDPoint P, TDArc A, TDLine& L) {
    const double D = distance_2_points(A.Center, P);
    const double t2 = D * D - A.r * A.r;
    if (t2 < 0.0) return 908;
    // The touching points lie on the circle around P through them.
    TDPoint T1 = L.Point2;
    TDPoint T2 = L.Point2;
    point_inter_2_arcs(A, circle(P, std::sqrt(t2)), T1, T2);
    const double d1 = distance_2_points(T1, Pick);
    const double d2 = distance_2_points(T2, Pick);
    L = TDLine{P, d1 >= d2 ? T2 : T1};
    return 0;
}

int line_perpendicular_point(TDPoint P, TDLine L, TDLine& L2) {
    TDPoint Q;
    point_arc_angle(circle(P, 1.0), Q, get_angle_line(L) + 90.0);
    TDPoint Foot = L2.Point2;
    point_inter_2_lines(L, TDLine{P, Q}, Foot);
    Foot.z = 0.0;
    L2 = TDLine{P, Foot};
    return 0;
}

int line_parallel_point(TDPoint P, TDLine L, TDLine& L2) {
    TDPoint Foot;
    get_closest_point_line(L, P, Foot);
    return offset_line(L, P, L2, distance_2_points(P, Foot));
}

int line_tangent_angle(TDArc A, TDLine& L, double Angle, double Length) {
    TDPoint T;
    point_arc_angle(A, T, Angle + 90.0);
    return line_point_angle(T, L, Angle, Length);
}

int line_tangent_2_arcs2(TDArc A1, TDArc A2, TDPoint Pick1, TDPoint Pick2, TDLine& L) {
    const TDPoint C1 = A1.Center;
    const TDPoint C2 = A2.Center;
    TDPoint T1, T2;
    get_closest_point_arc(A1, Pick1, T1);
    get_closest_point_arc(A2, Pick2, T2);
    const double a1 = perpendicular_direction(T1, C1, C2);
    const double a2 = perpendicular_direction(T2, C1, C2);

    if (std::fabs(a1 - a2) < 0.0001) {
        // Outer tangent: parallel to the tangent from the smaller centre to the circle of
        // the radius difference around the bigger one.
        const bool FirstIsBig = A1.r > A2.r;
        const TDArc& Big = FirstIsBig ? A1 : A2;
        const TDArc& Small = FirstIsBig ? A2 : A1;
        const TDPoint BigPick = FirstIsBig ? Pick1 : Pick2;
        TDLine Tangent{Small.Center, Big.Center};
        line_tangent_point(BigPick, Small.Center, circle(Big.Center, Big.r - Small.r), Tangent);
        const double Theta = get_angle_2_points(Big.Center, Tangent.Point2);
        L = TDLine{towards(Big.Center, Big.r, Theta), towards(Small.Center, Small.r, Theta)};
        return 0;
    }

    // Inner tangent: the touching direction seen from C1 meets the circle on C1-C2 as
    // diameter at distance r1 + r2 from C1.
    TDPoint M;
    midPoint_2_points(C1, C2, M);
    TDPoint S1 = C2;
    TDPoint S2 = C2;
    point_inter_2_arcs(circle(C1, A1.r + A2.r), circle(M, distance_2_points(C1, C2) / 2.0), S1, S2);
    const TDPoint S = distance_2_points(S1, Pick1) < distance_2_points(S2, Pick1) ? S1 : S2;
    const double Phi = get_angle_2_points(C1, S);
    L = TDLine{towards(C1, A1.r, Phi), towards(C2, A2.r, Phi + 180.0)};
    return 0;
}

} // namespace CadCalcFMXOps
