// Intersections of circles with circles and lines.
#include "CadCalcFMXOps.h"

#include <cmath>

namespace CadCalcFMXOps {

// Subtracting one circle's equation from the other leaves the radical line A*x + B*y + G = 0,
// which holds both crossings; it is scaled to a unit normal and cut with A1 by CALC_1. Code 905
// means the centres are farther apart than r1 + r2 (0.0001 slack), 906 that they coincide.
int CALC_2(TDArc A1, TDArc A2, double& X1, double& X2, double& Y1, double& Y2) {
    const double x1 = A1.Center.x, y1 = A1.Center.y, r1 = A1.r;
    const double x2 = A2.Center.x, y2 = A2.Center.y, r2 = A2.r;
    const double D = distance(x1, y1, x2, y2);
    if (!(r1 + r2 + 0.0001 >= D)) return 905;
    // The radical line A*x + B*y + G = 0 holds both intersections.
    const double A = 2.0 * (x2 - x1);
    const double B = 2.0 * (y2 - y1);
    const double G = x1 * x1 - x2 * x2 + y1 * y1 - y2 * y2 + r2 * r2 - r1 * r1;
    const double n = std::sqrt(A * A + B * B);
    if (n == 0.0) return 906;
    return CALC_1(A / n, B / n, G / n, A1, X1, X2, Y1, Y2);
}

// Substitutes x = -(b*y + g)/a into the circle, giving l*y^2 + 2*h*y + k = 0, so y = (-h ±
// sqrt(h*h - l*k))/l; a near zero means a horizontal line, solved for x instead. Codes 904 and 905
// mean the line misses the circle by more than 1e-8.
int CALC_1(double a, double b, double g, TDArc A, double& X1, double& X2, double& Y1, double& Y2) {
    const double cx = A.Center.x, cy = A.Center.y, r = A.r;
    if (std::fabs(a) < 1e-7) a = 0.0;
    if (a == 0.0) {
        const double y = -g / b;
        const double q = r * r - (cy - y) * (cy - y);
        if (q < -1e-8) return 904;
        const double s = std::sqrt(std::fabs(q));
        Y1 = y;
        Y2 = y;
        X1 = cx + s;
        X2 = cx - s;
        return 0;
    }
    const double l = a * a + b * b;
    const double h = b * g - a * a * cy + a * b * cx;
    const double k = a * a * (cx * cx + cy * cy - r * r) + g * g + 2.0 * a * g * cx;
    double disc = h * h - l * k;
    if (disc < -1e-8) return 905;
    // A small negative discriminant within the tolerance counts as touching.
    disc = std::fabs(disc);
    // A touching line still gives two points, 0.0001 to each side.
    if (disc == 0.0) disc = 1e-8;
    const double s = std::sqrt(disc);
    Y1 = (s - h) / l;
    Y2 = -(s + h) / l;
    X1 = -(b * Y1 + g) / a;
    X2 = -(b * Y2 + g) / a;
    return 0;
}

// P1 and P2 are written only on success and take A1's z.
int point_inter_2_arcs(TDArc A1, TDArc A2, TDPoint& P1, TDPoint& P2) {
    double X1 = 0.0, X2 = 0.0, Y1 = 0.0, Y2 = 0.0;
    const int Code = CALC_2(A1, A2, X1, X2, Y1, Y2);
    if (Code == 0) {
        P1 = TDPoint{X1, Y1, A1.Center.z};
        P2 = TDPoint{X2, Y2, A1.Center.z};
    }
    return CHECK_ERROR2(Code);
}

// The failure code is dropped: both candidates start as P, so a failed intersection returns P
// unchanged. A tie goes to the second point.
int get_intersection_arc_arc(TDArc A1, TDArc A2, TDPoint Pick, TDPoint& P) {
    TDPoint First = P;
    TDPoint Second = P;
    point_inter_2_arcs(A1, A2, First, Second);
    P = distance_2_points(First, Pick) < distance_2_points(Second, Pick) ? First : Second;
    return 0;
}

// p is the centre's distance from L and q the half chord; the crossings lie at Theta ± Phi or
// Theta + 180 ± Phi from the centre. Example: centre (0,0), r 5, line y = 3: p = 3, q = 4, Phi =
// 36.87, giving (4,-3), (4,3), (-4,-3), (-4,3), of which (4,3) and (-4,3) are real.
int get_intersection_line_arc(TDLine L, TDArc A, TDPoint Pick, TDPoint& P) {
    TDPoint Foot;
    get_closest_point_line(L, A.Center, Foot);
    const double p = distance_2_points(A.Center, Foot);
    const double R = A.r;
    // A line that misses the circle still gets a q, and so four candidates.
    const double q =
        std::fabs(std::fabs(p) - std::fabs(R)) < 1e-5 ? 0.0 : std::sqrt(std::fabs(R * R - p * p));
    double Theta = get_angle_line(L);
    // Adding 180 maps the four directions onto themselves, so folding changes only the range.
    if (Theta > 180.0) Theta -= 180.0;
    // A tangent line gives Phi = 90, collapsing the candidates to two opposite points.
    const double Phi = q == 0.0 ? 90.0 : std::atan(p / q) * DEGREES_PER_RADIAN;

    // Two of these are the intersections, two their mirror images; the pick decides.
    TDPoint Q1, Q2, Q3, Q4;
    point_arc_angle(A, Q1, Theta - Phi);
    point_arc_angle(A, Q2, Theta + Phi);
    point_arc_angle(A, Q3, Theta + 180.0 + Phi);
    point_arc_angle(A, Q4, Theta + 180.0 - Phi);
    const TDPoint W12 = distance_2_points(Q1, Pick) < distance_2_points(Q2, Pick) ? Q1 : Q2;
    const TDPoint W34 = distance_2_points(Q3, Pick) < distance_2_points(Q4, Pick) ? Q3 : Q4;
    P = distance_2_points(W12, Pick) < distance_2_points(W34, Pick) ? W12 : W34;
    return 0;
}

} // namespace CadCalcFMXOps
