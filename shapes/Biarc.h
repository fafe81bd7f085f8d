#pragma once
// Smooth curves as arcs a cutter can follow: a curve is replaced by tangent-continuous pairs of
// arcs (biarcs) within a tolerance, kept as a polyline with bulges (the DXF LWPOLYLINE form),
// from which each arc's centre, radius and angles follow for the formats that want arcs.

#include "PatternGeometry.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A polyline vertex. The bulge belongs to the piece from this vertex to the next: tan of a
// quarter of the arc's turn, positive counter-clockwise, 0 a straight line.
struct TBulgeVertex {
    double x = 0, y = 0, bulge = 0;
};

// Open: the last vertex's bulge is 0 and unused. Closed: the last vertex's bulge belongs to
// the piece back to the first vertex, which is not repeated.
struct TBulgePath {
    std::vector<TBulgeVertex> vertices;
    bool closed = false;
};

// A point of a curve and its direction of travel there (any length but zero).
struct TCurvePoint {
    TPoint2 at, tangent;
};
using TCurve = std::function<TCurvePoint(double)>;

// Most pieces a fitted curve may take; a curve that needs more is refused, not thinned.
inline constexpr std::size_t max_biarc_pieces = 20000;

// The curve from t0 to t1 as biarcs, each reaching as far along the curve as it can while it
// lies within `tolerance` of the curve, measured at points of the curve between the biarc's
// ends. Every joint keeps the curve's own direction, so consecutive arcs meet tangent to each
// other. Nothing, and the
// reason in *why, when the curve needs more than max_biarc_pieces pieces or is not a curve
// (a point that is not a number, a zero tangent).
std::optional<TBulgePath> fit_biarcs(const TCurve& curve, double t0, double t1, double tolerance,
                                     std::string* why = nullptr);

// The piece from `from` to `to` with `bulge` as an arc (counter-clockwise from start_angle to
// end_angle, degrees, as TArcPiece keeps them); nothing for a straight piece.
std::optional<TArcPiece> bulge_arc(TPoint2 from, TPoint2 to, double bulge);

// Length of the piece, and of a whole path (with its closing piece when closed).
double bulge_length(TPoint2 from, TPoint2 to, double bulge);
double path_length(const TBulgePath& path);

// Distance from p to the piece from `from` to `to` with `bulge`.
double bulge_distance(TPoint2 p, TPoint2 from, TPoint2 to, double bulge);

// The path run backwards: vertices reversed, each piece's bulge negated.
TBulgePath reversed(const TBulgePath& path);
