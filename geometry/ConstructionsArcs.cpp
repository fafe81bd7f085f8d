// Arcs by centre, through points, through three points and inscribed in three lines.
#include "CadCalcFMXOps.h"
#include "ConstructionRecords.h"

#include <algorithm>
#include <cmath>

namespace CadCalcFMXOps {

namespace {

// The foot of P on the infinite line L.
TDPoint foot(TDLine L, TDPoint P) {
    TDPoint F;
    get_closest_point_line(L, P, F);
    return F;
}

// Line from V along the bisector of the directions towards P and Q.
TDLine bisector(TDPoint V, TDPoint P, TDPoint Q) {
    const double b1 = get_angle_2_points(V, P);
    const double b2 = get_angle_2_points(V, Q);
    const double Angle = std::min(b1, b2) + std::fabs(b1 - b2) / 2.0;
    TDPoint Far;
    point_arc_angle(circle(V, 1.0), Far, Angle);
    return TDLine{V, Far};
}

} // namespace

int arc_center_radius(TDPoint P, TDArc& A, double Radius, double StartAngle, double EndAngle) {
    A.Center.x = P.x;
    A.Center.y = P.y;
    A.r = Radius;
    set_angles(A, StartAngle, EndAngle);
    return 0;
}

int arc_center_tangent_line(TDPoint P, TDLine L, TDArc& A, double StartAngle, double EndAngle) {
    TDLine Perpendicular;
    line_perpendicular_point(P, L, Perpendicular);
    // The foot has z 0, so a z of P adds to the radius.
    double r = get_length_of_line(Perpendicular);
    if (r <= 0.00001) r = 0.0;
    A.Center = P;
    A.r = r;
    set_angles(A, StartAngle, EndAngle);
    return 0;
}

int arc_center_tangent_arc(TDPoint Pick, TDPoint P, TDArc A1, double StartAngle, double EndAngle,
                           TDArc& A2) {
    const double d1 = distance_2_points(P, Pick);
    const double d2 = distance_2_points(P, A1.Center);
    // A pick farther out than the given centre asks for the circle around the given one.
    A2.r = d2 < d1 ? d2 + A1.r : d2 - A1.r;
    A2.Center = P;
    set_angles(A2, StartAngle, EndAngle);
    return 0;
}

int arc_center_point(TDPoint P1, TDPoint P2, TDArc& A, double StartAngle, double EndAngle) {
    A.Center = P1;
    A.r = distance_2_points(P1, P2);
    set_angles(A, StartAngle, EndAngle);
    return 0;
}

int arc_through_2_points(TDPoint P1, TDPoint P2, TDArc& A1, double Radius, double StartAngle,
                         double EndAngle, TDArc& A2) {
    const double D = distance_2_points(P1, P2);
    if (!(2.0 * Radius + 0.0001 >= D)) {
        error_box2("Points Too Far Apart to Fit Arc");
        return -1;
    }
    TDPoint First = A1.Center;
    TDPoint Second = A2.Center;
    if (point_inter_2_arcs(circle(P1, Radius), circle(P2, Radius), First, Second) != 0) return -1;
    A1.Center = First;
    A1.r = Radius;
    set_angles(A1, StartAngle, EndAngle);
    A2.Center = Second;
    A2.r = Radius;
    set_angles(A2, StartAngle, EndAngle);
    return 0;
}

int arc_between_2_points(TDPoint P1, TDPoint P2, TDArc& A, double StartAngle, double EndAngle) {
    midPoint_2_points(P1, P2, A.Center);
    A.r = distance_2_points(P1, P2);
    set_angles(A, StartAngle, EndAngle);
    return 0;
}

int arc_3_points(TDPoint P1, TDPoint P2, TDPoint P3, TDArc& A, double StartAngle, double EndAngle) {
    const auto same = [](TDPoint P, TDPoint Q) { return P.x == Q.x && P.y == Q.y; };
    if (same(P1, P2) || same(P1, P3) || same(P2, P3)) {
        // Two of the points are one: the circle on the other two as diameter.
        const TDPoint Other = same(P1, P2) ? P3 : P2;
        TDPoint M = midPoint(P1.x, P1.y, 0.0, Other.x, Other.y, 0.0);
        A.Center = M;
        A.r = std::hypot(P1.x - M.x, P1.y - M.y);
        set_angles(A, StartAngle, EndAngle);
        return 0;
    }
    const double a1 = get_angle_radians(P1.x, P1.y, P3.x, P3.y);
    const double a2 = get_angle_radians(P1.x, P1.y, P2.x, P2.y);
    if (std::fabs(a1 - a2) < 0.001) return 908;

    const double x1 = P1.x, y1 = P1.y, x2 = P2.x, y2 = P2.y, x3 = P3.x, y3 = P3.y;
    const double Ac = 2.0 * (x1 - x2);
    const double Bc = 2.0 * (y1 - y2);
    const double G = x1 * x1 + y1 * y1 - x2 * x2 - y2 * y2;
    const double D = 2.0 * (x2 - x3);
    const double E = 2.0 * (y2 - y3);
    const double H = x2 * x2 + y2 * y2 - x3 * x3 - y3 * y3;
    const double det = Ac * E - D * Bc;
    if (det == 0.0) return 908; // P1 between the other two on one line
    const double cx = (E * G - Bc * H) / det;
    const double cy = (Ac * H - D * G) / det;
    A.Center = TDPoint{cx, cy, 0.0};
    A.r = distance(cx, cy, x2, y2);
    set_angles(A, StartAngle, EndAngle);
    return 0;
}

int arc_tan_3_lines(TDLine L1, TDLine L2, TDLine L3, TDPoint Pick, double StartAngle,
                    double EndAngle, TDArc& A) {
    const double a1 = fix_angle(get_angle_line(L1));
    const double a2 = fix_angle(get_angle_line(L2));
    const double a3 = fix_angle(get_angle_line(L3));
    // Directions as drawn: lines drawn in opposite directions are not parallel here.
    const bool par12 = within(0.00001, a1, a2);
    const bool par13 = within(0.00001, a1, a3);
    const bool par23 = within(0.00001, a2, a3);

    if (par12 || par13 || par23) {
        // The centre lies on the mid line of the parallel pair, on the transversal's offset.
        int Count = 0;
        double h = 0.0;
        if (par12) {
            h = distance_2_points(L1.Point1, foot(L2, L1.Point1)) / 2.0;
            offset_line(L1, Pick, L1, h);
            offset_line(L3, Pick, L2, h);
            ++Count;
        }
        if (par13) {
            h = distance_2_points(L1.Point1, foot(L3, L1.Point1)) / 2.0;
            offset_line(L1, Pick, L1, h);
            offset_line(L2, Pick, L2, h);
            ++Count;
        }
        if (par23) {
            h = distance_2_points(L2.Point1, foot(L3, L2.Point1)) / 2.0;
            offset_line(L1, Pick, L1, h);
            offset_line(L3, Pick, L2, h);
            ++Count;
        }
        if (Count > 1) return -1;
        TDPoint Center = A.Center;
        point_inter_2_lines(L1, L2, Center);
        A.Center = Center;
        A.r = h;
        set_angles(A, StartAngle, EndAngle);
        return 0;
    }

    // The inscribed circle of the triangle: two angle bisectors meet at its centre.
    TDPoint V12, V13, V23;
    point_inter_2_lines(L1, L2, V12);
    point_inter_2_lines(L1, L3, V13);
    point_inter_2_lines(L2, L3, V23);
    TDPoint Center = A.Center;
    point_inter_2_lines(bisector(V12, V13, V23), bisector(V13, V12, V23), Center);
    Center.z = 0.0;
    A.Center = Center;
    A.r = distance_2_points(Center, foot(L1, Center));
    set_angles(A, StartAngle, EndAngle);
    return 0;
}

} // namespace CadCalcFMXOps
