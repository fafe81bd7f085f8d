// TCadCalcFMX: the geometry of points, lines and arcs as methods on the drawing records, a
// point-in-contour test for element chains, and the expression parser. Records come by value
// (the method works on a copy); reference parameters are outputs. Angles are degrees.
// Result codes: 0 success, -1, or 902 to 908 (CalcErr gives their texts).
#pragma once

#include "CadDrawTypes.h"

#include <string>
#include <string_view>

class TCadCalcFMX {
  public:
    // Always "3.0.0.0".
    std::string Version() const { return "3.0.0.0"; }

    // ---- points --------------------------------------------------------------------------
    int PointXYZ(double X, double Y, double Z, TDPoint& Point1);
    int Point2Lines(TDLine Line1, TDLine Line2, TDPoint& Point1);
    // The second intersection of the two circles; PickPoint is not consulted.
    int Point2Arcs(TDArc Arc1, TDArc Arc2, TDPoint PickPoint, TDPoint& Point1);
    int PointLineArc(TDLine Line1, TDArc Arc1, TDPoint PickPoint, TDPoint& Point1);
    int Points2Arcs(TDArc Arc1, TDArc Arc2, TDPoint& Point1, TDPoint& Point2);
    int PointArcAngle(TDArc Arc1, double Angle, TDPoint& Point1);
    int PointCenterArc(TDArc Arc1, TDPoint& Point1);

    // ---- lines ---------------------------------------------------------------------------
    int Line2Points(TDPoint Point1, TDPoint Point2, TDLine& Line1);
    int LinePointAngle(TDPoint Point1, double Angle, double Length, TDLine& Line1);
    int LineTangentPoint(TDPoint PickPoint, TDPoint Point1, TDArc Arc1, TDLine& Line1);
    int LinePerpPoint(TDPoint Point1, TDLine Line1, TDLine& Line2);
    int LineParPoint(TDPoint Point1, TDLine Line1, TDLine& Line2);
    // PickPoint1 belongs to Arc1, PickPoint2 to Arc2.
    int LineTan2Arcs(TDArc Arc1, TDArc Arc2, TDPoint PickPoint1, TDPoint PickPoint2, TDLine& Line1);
    int LineTanAngle(TDArc Arc1, double Angle, double Length, TDLine& Line1);
    int LineOffset(TDLine Line1, double Distance, TDPoint PickPoint, TDLine& Line2);

    // ---- arcs ----------------------------------------------------------------------------
    int ArcCenterRad(TDPoint Point1, double Radius, double StartAngle, double EndAngle,
                     TDArc& Arc1);
    int ArcCenterTanLine(TDPoint Point1, TDLine Line1, double StartAngle, double EndAngle,
                         TDArc& Arc1);
    int ArcCenterPoint(TDPoint Point1, TDPoint Point2, double StartAngle, double EndAngle,
                       TDArc& Arc1);
    int ArcCenterTanArc(TDPoint PickPoint, TDPoint Point1, TDArc Arc1, double StartAngle,
                        double EndAngle, TDArc& Arc2);
    int Arc3Points(TDPoint Point1, TDPoint Point2, TDPoint Point3, double StartAngle,
                   double EndAngle, TDArc& Arc1);
    int ArcTanLinePoint(TDLine Line1, TDPoint PickPoint, TDPoint POint1, double Radius,
                        double StartAngle, double EndAngle, TDArc& Arc1);
    int ArcTan2Lines(TDLine Line1, TDLine Line2, double Radius, double StartAngle, double EndAngle,
                     TDPoint PickPoint1, TDPoint PickPoint2, TDArc& Arc1);
    // PickPoint1 chooses the side of the line, PickPoint2 the side of the arc.
    int ArcTanLineArc(TDLine Line1, TDArc Arc1, double Radius, double StartAngle, double EndAngle,
                      TDPoint PickPoint1, TDPoint PickPoint2, TDArc& Arc2);
    int ArcTan2Arcs(TDArc Arc1, TDArc Arc2, double Radius, double StartAngle, double EndAngle,
                    TDPoint PickPoint1, TDPoint PickPoint2, TDArc& Arc3);
    // Not constructed: Arc1 stays, result 0.
    int ArcTanLine2Points(TDLine Line1, TDPoint Point1, TDPoint Point2, double StartAngle,
                          double EndAngle, TDArc& Arc1);
    int ArcTanArcPoint(TDArc Arc1, TDPoint PickPoint, TDPoint POint1, double Radius,
                       double StartAngle, double EndAngle, TDArc& Arc2);
    int ArcThrough2Points(TDPoint Point1, TDPoint Point2, double Radius, double StartAngle,
                          double EndAngle, TDArc& Arc1, TDArc& Arc2);
    int ArcBetween2Points(TDPoint Point1, TDPoint Point2, double StartAngle, double EndAngle,
                          TDArc& Arc1);
    int ArcTan3Lines(TDLine Line1, TDLine Line2, TDLine Line3, TDPoint PickPoint, double StartAngle,
                     double EndAngle, TDArc& Arc1);

    // ---- measures ------------------------------------------------------------------------
    double GetLineLength(TDLine Line1);
    int GetClosestPoint(const TElement& E, TDPoint PickPoint, TDPoint& Point1);
    int GetClosestEndPoint(const TElement& E, TDPoint PickPoint, TDPoint& Point1);
    int GetClosestPointLine(TDLine Line1, TDPoint PickPoint, TDPoint& Point1);
    int GetClosestPointArc(TDArc Arc1, TDPoint PickPoint, TDPoint& Point1);
    double FixAngle(double Angle);
    double GetAngle(double X1, double Y1, double X2, double Y2);
    double GetAngle2Points(TDPoint Point1, TDPoint Point2);
    double GetAngleLine(TDLine Line1);
    double Distance(double X1, double Y1, double X2, double Y2);
    double Distance2Points(TDPoint Point1, TDPoint Point2);
    double Distance3D(TDPoint Point1, TDPoint Point2);
    TDPoint MidPoint(double X1, double Y1, double Z1, double X2, double Y2, double Z2);
    TDPoint MidPoint2Points(TDPoint Point1, TDPoint Point2);
    TDPoint PointFromElement(const TElement& E);
    TDLine LineFromElement(const TElement& E);
    TDArc ArcFromElement(const TElement& E);
    // Start and end point (x and y only); 1, or 0 and nothing written for radius 0.
    int GetArcEndPoints(TDArc Arc1, TDPoint& Point1, TDPoint& Point2);
    double GetArcLength(double Radius, double StartAngle, double EndAngle);
    double GetArcAngle(double StartAngle, double EndAngle);
    // Direction of the line with the axis directions exact.
    double AngleOfLine(TDLine Line1);
    // Halfway along the counter-clockwise sweep; z of the centre.
    TDPoint MidArc(TDArc Arc1);

    // ---- texts, contours, parser ---------------------------------------------------------
    // The geometry error text of 902 to 908, "Undefined" for any other index.
    std::string CalcErr(int index);
    // Even-odd test of a horizontal ray against the chain's lines and arc chords. A null or
    // empty chain gives false; a lone arc is taken as its circle.
    bool PointInsideChain(TDPoint InsidePoint, const TElements* Chain);
    // Every test point of InsideChain (its start and the far ends and arc middles along it)
    // lies inside OutsideChain.
    bool ChainInsideChain(const TElementChain* InsideChain, const TElementChain* OutsideChain);
    // The value of an expression; 0 for anything invalid.
    double Parse(std::string_view s);

  protected:
    // Kept for hosts; the component itself never reads it.
    double FChainTolerance = 0.0;
};
