// Element operations of the drawing component: the element factory with its limits and the
// running extents, deleting, groups, rotation, shifting, chains, the point hit test, the
// isometric projection, the circle view conversion of CDL, and the number texts of the file
// writers. Also the component's own plane-geometry primitives, which convert with
// 57.2957795131 degrees per radian and let the centre stand in for a zero-radius arc.
//
// Element references: TElements keeps its elements contiguously, so anything that appends to a
// list (make_element, rotate_element, rotate_group) invalidates references into that list.
#pragma once

#include "CadDrawSettings.h"
#include "CadDrawTypes.h"

#include <limits>
#include <string>
#include <string_view>

// ---- primitives (the drawing component's copies) ----------------------------------------------

// Plane distance; 0 when the points are more than 100000 apart along either axis.
double distance(double X1, double Y1, double X2, double Y2);
double distance_2_points(TDPoint A, TDPoint B);
// Direction from (X1, Y1) to (X2, Y2) in [0, 360); axis directions come out nudged off the
// axis (due right just under 360).
double get_angle_degrees(double X1, double Y1, double X2, double Y2);
double fix_angle(double Angle);
// Sweep from sa to ea: Dir 3 counter-clockwise, 2 clockwise; 360 for sa == ea.
double get_arc_angle(int Dir, double sa, double ea);
// Start and end point of an arc element; result 1 (a zero radius gives the centre twice).
int get_arc_end_points(const TElement& E, double& X1, double& Y1, double& X2, double& Y2);
int get_arc_end_points_arc(TDArc Arc, double& X1, double& Y1, double& X2, double& Y2);
// P := the point at Angle on the circle with the centre's z (the centre for a zero radius).
int point_arc_angle(TDArc Arc, TDPoint& P, double Angle);
TDPoint midpoint(double X1, double Y1, double Z1, double X2, double Y2, double Z2);
void midpoint_2_points(TDPoint A, TDPoint B, TDPoint& M);
// The point halfway along the counter-clockwise sweep of an arc element; Z := c3.
void mid_arc(const TElement& E, double& X, double& Y, double& Z);
// L := (P1, P2); 903 when they have equal x and y.
int line_2_points(TDPoint P1, TDPoint P2, TDLine& L);
// Slope-form intersection (a vertical line gets slope 1e-6 apart); 902 for equal slopes.
int point_inter_2_lines(TDLine L1, TDLine L2, TDPoint& P);
int get_closest_point_line(TDLine L, TDPoint Pick, TDPoint& P);
int get_closest_point_arc(TDArc Arc, TDPoint Pick, TDPoint& P);
int get_closest_point(const TElement& E, TDPoint Pick, TDPoint& P);
void get_line_from_element(const TElement& E, TDLine& L);
void get_arc_from_element(const TElement& E, TDArc& A);

// ---- element factory ------------------------------------------------------------------------

// Coordinates beyond this (or not a number) are refused by the factory.
inline constexpr double ELEMENT_COORD_LIMIT = 1e9;
// The running extents never reach beyond this.
inline constexpr double EXTENT_LIMIT = 10000.0;

// Appends an element and returns its index, or returns 0 and adds nothing when check_max_min
// refuses the coordinates (candles, Etype 15, are never refused). Layers outside 1..254 become
// 252, views below 1 become 1, an arc spanning less than 0.0001 degrees becomes a full circle.
// Line type 10 or 20 is stored as 1 or 2 and leaves the extents alone; any other widens the
// owning view's extents. Highlight is stored for every type but text, which gets the decimal
// text of the number and highlight 0.
int make_element(TElements& Elements, int Etype, TAlphaColor LineColor, double c1, double c2,
                 double c3, double c4, double c5, double c6, TAlphaColor FillColor, int linetype,
                 int layer, int Highlight, int view);
// The same for a text element (Etype 5): Text is its text and the highlight is 0. For any other
// type the text is read as the highlight number.
int make_element(TElements& Elements, int Etype, TAlphaColor LineColor, double c1, double c2,
                 double c3, double c4, double c5, double c6, TAlphaColor FillColor, int linetype,
                 int layer, std::string_view Text, int view);
// Points: c1, c2 within +-1e9 (c3 beyond becomes 0); lines, arcs and circles also c4. Other
// types pass.
bool check_max_min(int Etype, double& c1, double& c2, double& c3, double c4, double c5, double c6);
// Widens the x-y extents by the element (points, line ends, an arc's ends or, for a sweep
// above 180, its circle's box), then clamps them to +-10000.
void set_max_min(TSettings& Settings, const TElement& E);
// The x-y box of what an element draws in its plane: a point, a line's ends, an arc's ends and
// the points of every axis direction its sweep passes, for a long arc too. Not clamped. False,
// and an empty box, for a type that draws no stroke.
struct TDrawnBox {
    double min_x = std::numeric_limits<double>::infinity();
    double min_y = std::numeric_limits<double>::infinity();
    double max_x = -std::numeric_limits<double>::infinity();
    double max_y = -std::numeric_limits<double>::infinity();
};
bool drawn_box(const TElement& E, TDrawnBox& Box);

// ---- editing ------------------------------------------------------------------------------

// Erases E on screen (drawn once in the background colour) and marks it deleted with a
// deletion stamp of its list.
void delete_element(TElement& E);
// Marks every non-deleted group member (highlight 2) deleted; draws nothing.
void delete_group(TElements& Elements);
// Index 0 puts every non-deleted element into the group and redraws; any other index adds that
// element and draws it. Indices outside the list do nothing.
void add_to_group(TElements& Elements, int Index);
// Appends a copy of E rotated by Angle degrees about (CenterX, CenterY), highlight 5. Plane 1
// (or 4) turns (x, y), 2 turns (x, z), 3 turns (y, z); only points, lines and arcs are copied.
// E is undeleted; references into E's list are invalid afterwards.
void rotate_element(TElement& E, int Plane, double CenterX, double CenterY, double Angle);
// NumberOfTimes copies of each group member at Angle, 2 Angle, ...; the members leave the
// group and, unless leave, are deleted.
void rotate_group(TElements& Elements, int NumberOfTimes, bool leave, double Angle, double CenterX,
                  double CenterY);
// Moves E by (-dx, -dy, -dz); Mode 0 or 2 only, deleted elements stay.
void shift_element(TElement& E, int Mode, double dx, double dy, double dz);

// ---- chains -------------------------------------------------------------------------------

// E is a line or an arc with an end closer than Tolerance to (X, Y).
bool check_chain(const TElement& E, double X, double Y, double Tolerance);
// Walks from element StartElement, away from its end nearer StartPoint, through the elements
// StartSearch..EndSearch (0: the last) whose ends meet, copying each into Chain (Tag = its
// index) and marking it highlight 8. EndElement < 0 excludes StartElement from being found
// again; any other EndElement lets the walk close on it. ChainStart is the start element's end
// nearest StartPoint; ChainEnd the last free end (not set when the walk is cut off after 300
// elements or 10000 steps). A start element that is neither a line nor an arc stays alone,
// and the chain ends at StartPoint.
void make_chain(TElementChain& Chain, TElements& Elements, int StartElement, int EndElement,
                TDPoint StartPoint, double Tolerance, TDPoint& ChainStart, TDPoint& ChainEnd,
                int StartSearch, int EndSearch);

// ---- point test, projection, CDL circles -------------------------------------------------------

// Hit test of a point-like element in view 1 (x, y), 2 (x, z) or 3 (y, z): distance * Scale
// below Tolerance; H and V receive the element's compared coordinates on a hit.
bool on_point(int View, const TElement& E, double x, double y, double z, double Scale,
              double Tolerance, double& H, double& V);
// Isometric projection.
void get_3d_point(double& sx, double& sy, double& sz, double x, double y, double z);
// Converts a CDL circle written with plane code Code: sets View and reorders the coordinates.
void fix_circle(double& x, double& y, double& z, int& View, int Code);

// ---- number texts ---------------------------------------------------------------------------

// Four decimals, cut to 15 characters, trailing zeros and the leading zero dropped:
// 12 -> "12.0", 0.5 -> ".5", -0.25 -> "-.25", 0 -> ".0". No locale involved.
std::string str_real(double X);
std::string str_int(int N);
// Spaces removed; then an optionally signed decimal integer, or 0 for anything else
// (empty text, other characters, overflow).
int val_int(std::string_view S);
// S without any space (other white space stays).
std::string strip_spaces(std::string_view S);
