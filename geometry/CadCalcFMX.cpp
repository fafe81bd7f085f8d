// TCadCalcFMX: the component methods over the geometry routines.
#include "CadCalcFMX.h"

#include "CadCalcFMXOps.h"
#include "GeometryPrimitives.h"
#include "ExpressionParser.h"

using namespace CadCalcFMXOps;

// Returns 1 whatever the coordinates, where the constructions below return 0 on success, so a
// caller that tests for 0 treats this as a failure.
int TCadCalcFMX::PointXYZ(double X, double Y, double Z, TDPoint& Point1) {
    Point1 = TDPoint{X, Y, Z};
    return 1;
}
int TCadCalcFMX::Point2Lines(TDLine Line1, TDLine Line2, TDPoint& Point1) {
    return point_inter_2_lines(Line1, Line2, Point1);
}
// Point1 is copied into First and handed over as the first output, so Point1 receives only the
// second intersection and First is thrown away. The routine's result is dropped and 0 comes back
// every time. When the circles do not meet, Point1 keeps the value it came in with.
int TCadCalcFMX::Point2Arcs(TDArc Arc1, TDArc Arc2, TDPoint /*PickPoint*/, TDPoint& Point1) {
    TDPoint First = Point1;
    point_inter_2_arcs(Arc1, Arc2, First, Point1);
    return 0;
}
// Passes PickPoint through, unlike Point2Arcs; the routine picks the candidate nearest to it.
int TCadCalcFMX::PointLineArc(TDLine Line1, TDArc Arc1, TDPoint PickPoint, TDPoint& Point1) {
    return get_intersection_line_arc(Line1, Arc1, PickPoint, Point1);
}
int TCadCalcFMX::Points2Arcs(TDArc Arc1, TDArc Arc2, TDPoint& Point1, TDPoint& Point2) {
    return point_inter_2_arcs(Arc1, Arc2, Point1, Point2);
}
// The geometry routine takes the output before the angle; only the order of arguments changes
// here.
int TCadCalcFMX::PointArcAngle(TDArc Arc1, double Angle, TDPoint& Point1) {
    return point_arc_angle(Arc1, Point1, Angle);
}
// Only x and y of Point1 are written, so its z stays as the caller left it.
int TCadCalcFMX::PointCenterArc(TDArc Arc1, TDPoint& Point1) {
    return point_center_arc(Arc1, Point1);
}

int TCadCalcFMX::Line2Points(TDPoint Point1, TDPoint Point2, TDLine& Line1) {
    return line_2_points(Point1, Point2, Line1);
}
// Reordered for the routine, which takes the output line second and the angle and length last. The
// z values of Line1 are left untouched.
int TCadCalcFMX::LinePointAngle(TDPoint Point1, double Angle, double Length, TDLine& Line1) {
    return line_point_angle(Point1, Line1, Angle, Length);
}
int TCadCalcFMX::LineTangentPoint(TDPoint PickPoint, TDPoint Point1, TDArc Arc1, TDLine& Line1) {
    return line_tangent_point(PickPoint, Point1, Arc1, Line1);
}
int TCadCalcFMX::LinePerpPoint(TDPoint Point1, TDLine Line1, TDLine& Line2) {
    return line_perpendicular_point(Point1, Line1, Line2);
}
int TCadCalcFMX::LineParPoint(TDPoint Point1, TDLine Line1, TDLine& Line2) {
    return line_parallel_point(Point1, Line1, Line2);
}
int TCadCalcFMX::LineTan2Arcs(TDArc Arc1, TDArc Arc2, TDPoint PickPoint1, TDPoint PickPoint2,
                              TDLine& Line1) {
    return line_tangent_2_arcs2(Arc1, Arc2, PickPoint1, PickPoint2, Line1);
}
int TCadCalcFMX::LineTanAngle(TDArc Arc1, double Angle, double Length, TDLine& Line1) {
    return line_tangent_angle(Arc1, Line1, Angle, Length);
}
// offset_line wants the pick before the output and the distance last.
int TCadCalcFMX::LineOffset(TDLine Line1, double Distance, TDPoint PickPoint, TDLine& Line2) {
    return offset_line(Line1, PickPoint, Line2, Distance);
}

// Every arc method passes StartAngle and EndAngle through unchanged; the routine only stores them
// in the resulting arc.
int TCadCalcFMX::ArcCenterRad(TDPoint Point1, double Radius, double StartAngle, double EndAngle,
                              TDArc& Arc1) {
    return arc_center_radius(Point1, Arc1, Radius, StartAngle, EndAngle);
}
int TCadCalcFMX::ArcCenterTanLine(TDPoint Point1, TDLine Line1, double StartAngle, double EndAngle,
                                  TDArc& Arc1) {
    return arc_center_tangent_line(Point1, Line1, Arc1, StartAngle, EndAngle);
}
int TCadCalcFMX::ArcCenterPoint(TDPoint Point1, TDPoint Point2, double StartAngle, double EndAngle,
                                TDArc& Arc1) {
    return arc_center_point(Point1, Point2, Arc1, StartAngle, EndAngle);
}
int TCadCalcFMX::ArcCenterTanArc(TDPoint PickPoint, TDPoint Point1, TDArc Arc1, double StartAngle,
                                 double EndAngle, TDArc& Arc2) {
    return arc_center_tangent_arc(PickPoint, Point1, Arc1, StartAngle, EndAngle, Arc2);
}
int TCadCalcFMX::Arc3Points(TDPoint Point1, TDPoint Point2, TDPoint Point3, double StartAngle,
                            double EndAngle, TDArc& Arc1) {
    return arc_3_points(Point1, Point2, Point3, Arc1, StartAngle, EndAngle);
}
int TCadCalcFMX::ArcTanLinePoint(TDLine Line1, TDPoint PickPoint, TDPoint POint1, double Radius,
                                 double StartAngle, double EndAngle, TDArc& Arc1) {
    return arc_tangent_line_point(Line1, PickPoint, POint1, Radius, StartAngle, EndAngle, Arc1);
}
int TCadCalcFMX::ArcTan2Lines(TDLine Line1, TDLine Line2, double Radius, double StartAngle,
                              double EndAngle, TDPoint PickPoint1, TDPoint PickPoint2,
                              TDArc& Arc1) {
    // The two picks are split around the numbers. PickPoint1 goes after the lines, PickPoint2
    // after EndAngle, which is the order the fillet routines expect.
    return arc_tangent_2_lines(Line1, Line2, PickPoint1, Radius, StartAngle, EndAngle, PickPoint2,
                               Arc1);
}
int TCadCalcFMX::ArcTanLineArc(TDLine Line1, TDArc Arc1, double Radius, double StartAngle,
                               double EndAngle, TDPoint PickPoint1, TDPoint PickPoint2,
                               TDArc& Arc2) {
    return arc_tangent_line_arc(Line1, Arc1, PickPoint1, Radius, StartAngle, EndAngle, PickPoint2,
                                Arc2);
}
int TCadCalcFMX::ArcTan2Arcs(TDArc Arc1, TDArc Arc2, double Radius, double StartAngle,
                             double EndAngle, TDPoint PickPoint1, TDPoint PickPoint2, TDArc& Arc3) {
    return arc_tangent_2_arcs(Arc1, Arc2, PickPoint1, Radius, StartAngle, EndAngle, PickPoint2,
                              Arc3);
}
int TCadCalcFMX::ArcTanLine2Points(TDLine Line1, TDPoint Point1, TDPoint Point2, double StartAngle,
                                   double EndAngle, TDArc& Arc1) {
    return arc_tangent_line_2_points(Line1, Point1, Point2, Arc1, StartAngle, EndAngle);
}
int TCadCalcFMX::ArcTanArcPoint(TDArc Arc1, TDPoint PickPoint, TDPoint POint1, double Radius,
                                double StartAngle, double EndAngle, TDArc& Arc2) {
    return arc_tangent_arc_point(Arc1, PickPoint, POint1, Radius, StartAngle, EndAngle, Arc2);
}
// Arc1 is passed ahead of the radius and Arc2 last. A result of -1 means the points lie too far
// apart for the radius.
int TCadCalcFMX::ArcThrough2Points(TDPoint Point1, TDPoint Point2, double Radius, double StartAngle,
                                   double EndAngle, TDArc& Arc1, TDArc& Arc2) {
    return arc_through_2_points(Point1, Point2, Arc1, Radius, StartAngle, EndAngle, Arc2);
}
int TCadCalcFMX::ArcBetween2Points(TDPoint Point1, TDPoint Point2, double StartAngle,
                                   double EndAngle, TDArc& Arc1) {
    return arc_between_2_points(Point1, Point2, Arc1, StartAngle, EndAngle);
}
int TCadCalcFMX::ArcTan3Lines(TDLine Line1, TDLine Line2, TDLine Line3, TDPoint PickPoint,
                              double StartAngle, double EndAngle, TDArc& Arc1) {
    return arc_tan_3_lines(Line1, Line2, Line3, PickPoint, StartAngle, EndAngle, Arc1);
}

// The length of the segment between the line's two points.
double TCadCalcFMX::GetLineLength(TDLine Line1) {
    return get_length_of_line(Line1);
}
int TCadCalcFMX::GetClosestPoint(const TElement& E, TDPoint PickPoint, TDPoint& Point1) {
    return get_closest_point(E, PickPoint, Point1);
}
int TCadCalcFMX::GetClosestEndPoint(const TElement& E, TDPoint PickPoint, TDPoint& Point1) {
    return get_closest_endpoint(E, PickPoint, Point1);
}
int TCadCalcFMX::GetClosestPointLine(TDLine Line1, TDPoint PickPoint, TDPoint& Point1) {
    return get_closest_point_line(Line1, PickPoint, Point1);
}
int TCadCalcFMX::GetClosestPointArc(TDArc Arc1, TDPoint PickPoint, TDPoint& Point1) {
    return get_closest_point_arc(Arc1, PickPoint, Point1);
}
double TCadCalcFMX::FixAngle(double Angle) {
    return fix_angle(Angle);
}
double TCadCalcFMX::GetAngle(double X1, double Y1, double X2, double Y2) {
    return get_angle_degrees(X1, Y1, X2, Y2);
}
double TCadCalcFMX::GetAngle2Points(TDPoint Point1, TDPoint Point2) {
    return get_angle_2_points(Point1, Point2);
}
double TCadCalcFMX::GetAngleLine(TDLine Line1) {
    return get_angle_line(Line1);
}
// Plane distance with the 100000 rule, so two far-apart points give 0; Distance3D has no such
// cut-off.
double TCadCalcFMX::Distance(double X1, double Y1, double X2, double Y2) {
    return distance(X1, Y1, X2, Y2);
}
double TCadCalcFMX::Distance2Points(TDPoint Point1, TDPoint Point2) {
    return distance_2_points(Point1, Point2);
}
double TCadCalcFMX::Distance3D(TDPoint Point1, TDPoint Point2) {
    return distance_3d(Point1, Point2);
}
TDPoint TCadCalcFMX::MidPoint(double X1, double Y1, double Z1, double X2, double Y2, double Z2) {
    return midPoint(X1, Y1, Z1, X2, Y2, Z2);
}
// M starts value-initialised and is filled by the routine, which writes it through its reference.
TDPoint TCadCalcFMX::MidPoint2Points(TDPoint Point1, TDPoint Point2) {
    TDPoint M;
    midPoint_2_points(Point1, Point2, M);
    return M;
}
// Reads coordinates 1 to 3 of the element whatever its type, with no check that it is a point.
TDPoint TCadCalcFMX::PointFromElement(const TElement& E) {
    return TDPoint{E.Coord(1), E.Coord(2), E.Coord(3)};
}
// L is default-constructed and then filled from the element by get_line_from_element.
TDLine TCadCalcFMX::LineFromElement(const TElement& E) {
    TDLine L;
    get_line_from_element(E, L);
    return L;
}
TDArc TCadCalcFMX::ArcFromElement(const TElement& E) {
    TDArc A;
    get_arc_from_element(E, A);
    return A;
}
// Only the x and y members are bound as outputs, so the z of both points keeps the caller's value,
// including on the radius-0 path where nothing is written.
int TCadCalcFMX::GetArcEndPoints(TDArc Arc1, TDPoint& Point1, TDPoint& Point2) {
    return get_arc_end_points_arc(Arc1, Point1.x, Point1.y, Point2.x, Point2.y);
}
// The direction is fixed to counter-clockwise (3). Equal start and end angles count as a full
// turn, so the length is that of the whole circle.
double TCadCalcFMX::GetArcLength(double Radius, double StartAngle, double EndAngle) {
    return get_arc_length(ARC_COUNTER_CLOCKWISE, Radius, StartAngle, EndAngle);
}
// Counter-clockwise as well; GetArcAngle(90, 90) gives 360, not 0.
double TCadCalcFMX::GetArcAngle(double StartAngle, double EndAngle) {
    return get_arc_angle(ARC_COUNTER_CLOCKWISE, StartAngle, EndAngle);
}
// Goes through the primitive rules instead of get_angle_line. A horizontal line pointing right
// therefore gives exactly 0 here, while GetAngleLine gives a value just under 360.
double TCadCalcFMX::AngleOfLine(TDLine Line1) {
    return geometry_primitives::angle_of_points(geometry_primitives::CalcRules, Line1.Point1.x,
                                                Line1.Point1.y, Line1.Point2.x, Line1.Point2.y);
}
// Uses the same primitive rules as AngleOfLine; the sweep and the z follow MidArc's declaration.
TDPoint TCadCalcFMX::MidArc(TDArc Arc1) {
    return geometry_primitives::mid_arc_point(geometry_primitives::CalcRules, Arc1);
}

// An empty text from the table, for 0 or any index outside 902 to 908, becomes "Undefined". Any
// other text is copied out of the view into the returned string.
std::string TCadCalcFMX::CalcErr(int index) {
    const std::string_view Text = geometry_error_text(index);
    return Text.empty() ? std::string("Undefined") : std::string(Text);
}

// Forwards the view without copying. An invalid expression gives 0, so a caller cannot tell it
// apart from a genuine zero.
double TCadCalcFMX::Parse(std::string_view s) {
    return parsew(s);
}
