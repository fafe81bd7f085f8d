/*
 * Plane-geometry primitives: distances, directions in degrees, arc sweeps and lengths, points on
 * arcs, line intersection, and the pick helpers that snap a pick to an element. Functions taking a
 * TPrimitiveRules convert angles with its DegreesPerRadian, and the arc functions obey its
 * zero-radius rule. The element helpers read coordinates 1 to 6 into a TDLine or TDArc and
 * dispatch on Etype: 1 point, 2 line, 3 arc. The endpoint snap first projects the pick with the
 * closest-point routines, then keeps the nearer end.
 */
#include "GeometryPrimitives.h"

#include <cmath>

namespace geometry_primitives {

namespace {

// Beyond this many turns subtracting 360 one turn at a time takes too long, and far out it no
// longer changes the value at all; the remainder is taken in one step instead.
constexpr double ManyTurns = 360.0 * 10000.0;

} // namespace

double distance(double X1, double Y1, double X2, double Y2) {
    const double dx = std::fabs(X1 - X2);
    const double dy = std::fabs(Y1 - Y2);
    // Pick and snap distances never span this far; such pairs count as coincident.
    if (dx > 100000.0 || dy > 100000.0) return 0.0;
    // A NaN coordinate also returns 0, because s > 0.0 is false for NaN; (0, 0) to (3, 4) gives 5.
    const double s = dx * dx + dy * dy;
    return s > 0.0 ? std::sqrt(s) : 0.0;
}

double distance_2_points(const TDPoint& A, const TDPoint& B) {
    return distance(A.x, A.y, B.x, B.y);
}

// Unlike distance, this has no far cutoff and includes z.
double distance_3d(const TDPoint& A, const TDPoint& B) {
    const double dx = A.x - B.x;
    const double dy = A.y - B.y;
    const double dz = A.z - B.z;
    const double s = dx * dx + dy * dy + dz * dz;
    return s > 0.0 ? std::sqrt(s) : 0.0;
}

double get_length_of_line(const TDLine& L) {
    return distance_3d(L.Point1, L.Point2);
}

// Steps 1 to 5 of the direction: axis-parallel vectors are nudged by 1e-7 so that the
// quadrant tests below always decide, which is why they never come out whole.
static double raw_angle_degrees(const TPrimitiveRules& R, double X1, double Y1, double X2,
                                double Y2) {
    if (X1 == X2 && Y1 == Y2) return 0.0;
    double ty = std::fabs(Y2 - Y1);
    // A horizontal vector to the left, (0, 0) to (-1, 0), becomes ty = 1e-7 with Y1 above Y2,
    // giving about 5.7e-6 + 180 degrees.
    if (ty == 0.0) {
        ty = 1e-7;
        Y1 += 1e-7;
    }
    double tx = std::fabs(X2 - X1);
    if (tx == 0.0) {
        tx = 1e-7;
        X1 += 1e-7;
    }
    // atan of the absolute ratio gives 0 to 90 degrees; the branches mirror it into its quadrant,
    // e.g. (0, 0) to (-1, 1): r = 45, then 180 - 45 = 135.
    double r = std::atan(ty / tx) * R.DegreesPerRadian;
    if (X1 > X2 && Y1 < Y2) {
        r = 180.0 - r;
    } else if (X1 > X2 && Y1 > Y2) {
        r = r + 180.0;
    } else if (X1 < X2 && Y1 > Y2) {
        r = 360.0 - r;
    }
    return r;
}

double get_angle_degrees(const TPrimitiveRules& R, double X1, double Y1, double X2, double Y2) {
    return fix_angle(raw_angle_degrees(R, X1, Y1, X2, Y2));
}

// Skips fix_angle, so the result is not wrapped like the degree version's.
double get_angle_radians(const TPrimitiveRules& R, double X1, double Y1, double X2, double Y2) {
    return raw_angle_degrees(R, X1, Y1, X2, Y2) / R.DegreesPerRadian;
}

// Finite input comes out in [0, 360): -30 gives 330 and 725 gives 5.
double fix_angle(double Angle) {
    if (std::fabs(Angle) > ManyTurns) Angle = std::fmod(Angle, 360.0); // NaN for infinities
    while (Angle >= 360.0)
        Angle -= 360.0;
    while (Angle < 0.0)
        Angle += 360.0;
    return Angle;
}

// Inclusive: a difference exactly equal to Tol counts as within.
bool within(double Tol, double A, double B) {
    return std::fabs(A - B) <= Tol;
}

// Equal start and end means a full circle, whatever Dir is; an unknown Dir gives 0.
// Counter-clockwise from 350 to 10 is 360 - 340 = 20, clockwise is 340.
double get_arc_angle(int Dir, double sa, double ea) {
    if (sa == ea) return 360.0;
    if (Dir != ARC_COUNTER_CLOCKWISE && Dir != ARC_CLOCKWISE) return 0.0;
    const bool Ccw = Dir == ARC_COUNTER_CLOCKWISE;
    if (sa < ea) return Ccw ? ea - sa : 360.0 - (ea - sa);
    return Ccw ? 360.0 - (sa - ea) : sa - ea;
}

double get_arc_length(int Dir, double R, double sa, double ea) {
    // 2 pi R times sweep / 360: R = 10 and a 90-degree sweep give about 15.708. A zero sweep makes
    // the divisor infinite, so the length is 0.
    return std::fabs(6.283185307179586 * R) / (360.0 / std::fabs(get_arc_angle(Dir, sa, ea)));
}

int get_arc_end_points_arc(const TPrimitiveRules& R, const TDArc& Arc, double& X1, double& Y1,
                           double& X2, double& Y2) {
    // On this early return X1 to Y2 are left unchanged; otherwise all four are written and 1
    // returned.
    if (Arc.r == 0.0 && R.ZeroRadiusHasNoPoint) return 0;
    const double k = R.DegreesPerRadian;
    X1 = Arc.Center.x + Arc.r * std::cos(Arc.sa / k);
    Y1 = Arc.Center.y + Arc.r * std::sin(Arc.sa / k);
    X2 = Arc.Center.x + Arc.r * std::cos(Arc.ea / k);
    Y2 = Arc.Center.y + Arc.r * std::sin(Arc.ea / k);
    return 1;
}

// Both branches return 0, so the result does not tell a zero radius apart; P takes z from the
// centre.
int point_arc_angle(const TPrimitiveRules& R, const TDArc& Arc, TDPoint& P, double Angle) {
    if (Arc.r == 0.0 && R.ZeroRadiusHasNoPoint) {
        P = TDPoint{0.0, 0.0, 0.0};
        return 0;
    }
    const double k = R.DegreesPerRadian;
    P = TDPoint{Arc.Center.x + Arc.r * std::cos(Angle / k),
                Arc.Center.y + Arc.r * std::sin(Angle / k), Arc.Center.z};
    return 0;
}

// Only x and y are written; P.z keeps whatever it held.
int point_center_arc(const TDArc& Arc, TDPoint& P) {
    P.x = Arc.Center.x;
    P.y = Arc.Center.y;
    return 0;
}

TDPoint mid_arc_point(const TPrimitiveRules& R, const TDArc& Arc) {
    // The angle is not wrapped: 350 to 10 sweeps 20, giving 360, which cos and sin treat as 0.
    const double Angle = Arc.sa + get_arc_angle(ARC_COUNTER_CLOCKWISE, Arc.sa, Arc.ea) / 2.0;
    TDPoint P;
    // The copy only carries the centre and radius into point_arc_angle; z is set afterwards, so a
    // zero radius under ZeroRadiusHasNoPoint still gets the centre's z.
    point_arc_angle(R, TDArc{TDPoint{Arc.Center.x, Arc.Center.y, 0.0}, Arc.r, 0.0, 0.0}, P, Angle);
    P.z = Arc.Center.z;
    return P;
}

TDPoint midpoint(double X1, double Y1, double Z1, double X2, double Y2, double Z2) {
    return TDPoint{X1 + (X2 - X1) / 2.0, Y1 + (Y2 - Y1) / 2.0, Z1 + (Z2 - Z1) / 2.0};
}

double angle_of_points(const TPrimitiveRules& R, double X1, double Y1, double X2, double Y2) {
    const double dx = X2 - X1;
    const double dy = Y2 - Y1;
    if (dx == 0.0 && dy == 0.0) return 0.0;
    if (dx == 0.0) return dy > 0.0 ? 90.0 : 270.0;
    if (dy == 0.0) return dx > 0.0 ? 0.0 : 180.0;
    // dx = -1, dy = -1 gives t = 45 and then 225; dx = 1, dy = -1 gives -45 and then 315.
    const double t = std::atan(dy / dx) * R.DegreesPerRadian;
    if (dx < 0.0) return 180.0 + t;
    if (dy < 0.0) return 360.0 + t;
    return t;
}

TDLine line_from_element(const TElement& E) {
    return TDLine{TDPoint{E.Coord(1), E.Coord(2), E.Coord(3)},
                  TDPoint{E.Coord(4), E.Coord(5), E.Coord(6)}};
}

TDArc arc_from_element(const TElement& E) {
    return TDArc{TDPoint{E.Coord(1), E.Coord(2), E.Coord(3)}, E.Coord(4), E.Coord(5), E.Coord(6)};
}

int line_2_points(const TDPoint& P1, const TDPoint& P2, TDLine& L) {
    L.Point1 = P1;
    L.Point2 = P2;
    // The line is written even when 903 is returned; only x and y are compared.
    return (P1.x == P2.x && P1.y == P2.y) ? 903 : 0;
}

// Slope of the line through the two points; a vertical line gets a very steep slope instead.
static void slope_form(const TDLine& L, double& m, double& b) {
    double d = L.Point1.x - L.Point2.x;
    if (std::fabs(d) < 1e-6) d = 1e-6;
    m = (L.Point1.y - L.Point2.y) / d;
    b = L.Point1.y - m * L.Point1.x;
}

int point_inter_2_lines(const TDLine& L1, const TDLine& L2, TDPoint& P) {
    double m1 = 0.0, b1 = 0.0, m2 = 0.0, b2 = 0.0;
    slope_form(L1, m1, b1);
    slope_form(L2, m2, b2);
    double dm = m1 - m2;
    // 902 marks exactly equal slopes, parallel lines; nearly equal ones are clamped and give a far
    // point.
    if (dm == 0.0) return 902;
    if (std::fabs(dm) < 1e-6) dm = 1e-6;
    P.x = (b2 - b1) / dm;
    P.y = m1 * P.x + b1;
    P.z = 0.0;
    return 0;
}

int get_closest_point_line(const TPrimitiveRules& R, const TDLine& L, const TDPoint& Pick,
                           TDPoint& P) {
    const double Theta = get_angle_degrees(R, L.Point1.x, L.Point1.y, L.Point2.x, L.Point2.y);
    TDPoint Q;
    // A point one unit from Pick, perpendicular to the line, so the normal passes through Pick.
    point_arc_angle(R, TDArc{Pick, 1.0, 0.0, 0.0}, Q, Theta + 90.0);
    TDLine Normal;
    int Code = line_2_points(Pick, Q, Normal);
    if (Code == 0) Code = point_inter_2_lines(L, Normal, P);
    // Any nonzero code goes only to ReportError, and the function still returns 0; in that case P
    // is not written.
    if (R.ReportError != nullptr) R.ReportError(Code);
    return 0;
}

int get_closest_point_arc(const TPrimitiveRules& R, const TDArc& Arc, const TDPoint& Pick,
                          TDPoint& P) {
    // The pick's direction from the centre, ignoring the sweep, so the point may lie outside the
    // arc's span.
    const double Angle = get_angle_degrees(R, Arc.Center.x, Arc.Center.y, Pick.x, Pick.y);
    point_arc_angle(R, Arc, P, Angle);
    return 0;
}

int get_closest_point(const TPrimitiveRules& R, const TElement& E, const TDPoint& Pick,
                      TDPoint& P) {
    // Always returns 1; an unknown type leaves P as it was.
    switch (E.Etype()) {
    case 1:
        P = TDPoint{E.Coord(1), E.Coord(2), E.Coord(3)};
        break;
    case 2:
        get_closest_point_line(R, line_from_element(E), Pick, P);
        break;
    case 3:
        get_closest_point_arc(R, arc_from_element(E), Pick, P);
        break;
    default:
        break;
    }
    return 1;
}

int get_closest_endpoint(const TPrimitiveRules& R, const TElement& E, const TDPoint& Pick,
                         TDPoint& P) {
    switch (E.Etype()) {
    case 1:
        P = TDPoint{E.Coord(1), E.Coord(2), E.Coord(3)};
        break;
    case 2: {
        const TDLine L = line_from_element(E);
        get_closest_point_line(R, L, Pick, P);
        // Measured from the foot, not from the pick: a pick off the line still finds its end.
        const double d1 = distance(L.Point1.x, L.Point1.y, P.x, P.y);
        const double d2 = distance(L.Point2.x, L.Point2.y, P.x, P.y);
        // A tie picks Point2; z keeps what the projection left.
        const TDPoint& End = d2 > d1 ? L.Point1 : L.Point2;
        P.x = End.x;
        P.y = End.y;
        break;
    }
    case 3: {
        const TDArc Arc = arc_from_element(E);
        get_closest_point_arc(R, Arc, Pick, P);
        double X1 = 0.0, Y1 = 0.0, X2 = 0.0, Y2 = 0.0;
        get_arc_end_points_arc(R, Arc, X1, Y1, X2, Y2);
        const double d1 = distance(X1, Y1, P.x, P.y);
        const double d2 = distance(X2, Y2, P.x, P.y);
        // A tie picks the end at (X2, Y2).
        P.x = d2 > d1 ? X1 : X2;
        P.y = d2 > d1 ? Y1 : Y2;
        break;
    }
    default:
        break;
    }
    return 1;
}

} // namespace geometry_primitives
