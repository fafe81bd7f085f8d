// Point-in-contour and contour-in-contour tests on element chains.
#include "CadCalcFMX.h"

#include "CadCalcFMXOps.h"

#include <algorithm>
#include <vector>

using namespace CadCalcFMXOps;

namespace {

struct TArcChords {
    TDPoint Start, Mid, End;
};

// An arc stands in as the two chords start-mid and mid-end.
TArcChords arc_chords(const TElement& E) {
    TArcChords C;
    get_arc_end_points(E, C.Start.x, C.Start.y, C.End.x, C.End.y);
    mid_arc(E, C.Mid.x, C.Mid.y, C.Mid.z);
    return C;
}

// Does the ray from P towards +x cross the segment A-B? Half-open in y: the lower end does
// not count, the upper does, so a vertex shared by two segments counts once.
bool intersects_with_line(TDPoint P, TDPoint A, TDPoint B) {
    if (!(P.y > std::min(A.y, B.y))) return false;
    if (P.y > std::max(A.y, B.y)) return false;
    if (P.x > std::max(A.x, B.x)) return false;
    if (A.y == B.y) return false;
    const double xi = (P.y - A.y) * (B.x - A.x) / (B.y - A.y) + A.x;
    return A.x == B.x || P.x <= xi;
}

TDPoint xy(double x, double y) {
    return TDPoint{x, y, 0.0};
}

// The start of the chain, then per element the far end seen from the last point (an arc's
// middle before its far end).
std::vector<TDPoint> get_points_from_chain(const TElementChain& Chain) {
    std::vector<TDPoint> Points;
    TDPoint Q = xy(Chain.ChainStartPoint().x, Chain.ChainStartPoint().y);
    Points.push_back(Q);
    for (const TElement& E : Chain) {
        if (E.Etype() == 2) {
            const TDPoint A = xy(E.Coord(1), E.Coord(2));
            const TDPoint B = xy(E.Coord(4), E.Coord(5));
            Q = distance_2_points(Q, A) > distance_2_points(Q, B) ? A : B;
            Points.push_back(Q);
        } else if (E.Etype() == 3) {
            const TArcChords C = arc_chords(E);
            Points.push_back(xy(C.Mid.x, C.Mid.y));
            Q = distance_2_points(Q, C.Start) > distance_2_points(Q, C.End)
                    ? xy(C.Start.x, C.Start.y)
                    : xy(C.End.x, C.End.y);
            Points.push_back(Q);
        }
    }
    return Points;
}

} // namespace

bool TCadCalcFMX::PointInsideChain(TDPoint InsidePoint, const TElements* Chain) {
    if (Chain == nullptr || Chain->Count() == 0) return false;
    if (Chain->Count() == 1 && (*Chain)[0].Etype() == 3) {
        const TElement& E = (*Chain)[0];
        return E.Coord(4) > distance(InsidePoint.x, InsidePoint.y, E.Coord(1), E.Coord(2));
    }
    int Crossings = 0;
    for (const TElement& E : *Chain) {
        if (E.Etype() == 2) {
            Crossings += intersects_with_line(InsidePoint, xy(E.Coord(1), E.Coord(2)),
                                              xy(E.Coord(4), E.Coord(5)));
        } else if (E.Etype() == 3) {
            const TArcChords C = arc_chords(E);
            Crossings += intersects_with_line(InsidePoint, C.Start, C.Mid);
            Crossings += intersects_with_line(InsidePoint, C.Mid, C.End);
        }
    }
    return Crossings % 2 == 1;
}

bool TCadCalcFMX::ChainInsideChain(const TElementChain* InsideChain,
                                   const TElementChain* OutsideChain) {
    if (InsideChain == nullptr || OutsideChain == nullptr) return false;
    if (InsideChain->Count() == 0 || OutsideChain->Count() == 0) return false;
    for (const TDPoint& P : get_points_from_chain(*InsideChain))
        if (!PointInsideChain(P, OutsideChain)) return false;
    return true;
}
