#pragma once
// Which element lies under a pick: the hit tests for points, lines and arcs in
// the three orthogonal windows and the choice among several hits. Everything is
// compared in the pair of coordinates the window shows: (x, y) in window 1,
// (x, z) in window 2, (y, z) in window 3.

#include <optional>

#include "CadDrawSettings.h"
#include "CadDrawTypes.h"

// Internal codes of pick_filter; TDFilter maps onto the first seven.
namespace pick_filter_code {
inline constexpr int All = 0;
inline constexpr int Points = 1;
inline constexpr int Lines = 2;
inline constexpr int Arcs = 3;
inline constexpr int Texts = 5;
inline constexpr int Arrows = 6;
inline constexpr int LineArc = 8;
inline constexpr int PointLine = 10;
inline constexpr int PointArc = 11;
} // namespace pick_filter_code

// Snap kinds of type_of_pick.
namespace pick_snap {
inline constexpr int StartPoint = 6; // line midpoint, arc centre
inline constexpr int NearEnd = 7;
inline constexpr int MidPoint = 9;
inline constexpr int NearerEnd = 10; // what Pick arms
inline constexpr int PointsOnly = 11;
inline constexpr int Closest = 12;
} // namespace pick_snap

// pick_filter code for a filter, and back; unknown values give All / fAll.
int pick_filter_from(TDFilter Filter);
TDFilter pick_filter_to(int Code);

// The filter lets elements of this type take part.
bool pick_filter_accepts(int Code, int Etype);

// A hit of one element. Lines and arcs report their near and far end; the
// points of an arc are in the arc's own plane (z = the centre's c3).
struct TPickHit {
    TDPoint NearEnd;
    TDPoint FarEnd;
    bool HasEnds = false;
};

// The hit test of one element at the pick point (a world point as the window's
// pixel-to-world mapping gives it) in window w (1 to 3).
std::optional<TPickHit> on_element(const TSettings& s, int w, const TElement& E,
                                   const TDPoint& Pick);

// The element's point nearest the pick in window w: a point (text, arrow) is
// its own; a line's is the foot of the perpendicular, its hidden coordinate 0
// like the pick's; an arc's lies on its circle in the arc's plane.
TDPoint pick_closest_point(int w, const TElement& E, const TDPoint& Pick);

// The element picked: the hit whose closest point lies nearest the pick, the
// earlier one on a tie. Sets global_int3 and global_farend_point. Nothing in
// the iso window or outside windows 1 to 3.
struct TPickChoice {
    int Index = -1;
    TPickHit Hit;
    TDPoint Closest;
};
std::optional<TPickChoice> pick_element(TSettings& s, const TElements& Elements,
                                        const TDPoint& Pick);
