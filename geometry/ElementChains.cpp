// Chains: walking from an element through the elements whose ends meet.
#include "CadCalcFMXOps.h"
#include "CadDrawFMXOps.h"

namespace {

// A walk that runs this long is cut off: more than MaxTaken elements after the start
// element, or MaxSteps steps.
constexpr int MaxTaken = 300;
constexpr int MaxSteps = 10000;

// The two ends of a line or an arc; false for any other element.
bool element_ends(const TElement& E, TDPoint& First, TDPoint& Second) {
    if (E.Etype() == 2) {
        First = TDPoint{E.Coord(1), E.Coord(2), 0.0};
        Second = TDPoint{E.Coord(4), E.Coord(5), 0.0};
        return true;
    }
    if (E.Etype() == 3) {
        get_arc_end_points(E, First.x, First.y, Second.x, Second.y);
        return true;
    }
    return false;
}

void take(TElementChain& Chain, TElement& E, int Index) {
    TElement& Copy = Chain.Add();
    Copy.Assign(E);
    Copy.SetTag(Index);
    Copy.SetHighlight(8);
    E.SetHighlight(8);
}

} // namespace

bool check_chain(const TElement& E, double X, double Y, double Tolerance) {
    TDPoint First, Second;
    if (!element_ends(E, First, Second)) return false;
    return distance(X, Y, First.x, First.y) < Tolerance ||
           distance(X, Y, Second.x, Second.y) < Tolerance;
}

void make_chain(TElementChain& Chain, TElements& Elements, int StartElement, int EndElement,
                TDPoint StartPoint, double Tolerance, TDPoint& ChainStart, TDPoint& ChainEnd,
                int StartSearch, int EndSearch) {
    Chain.Clear();
    if (StartElement < 0 || StartElement >= Elements.Count()) {
        // Nothing to start from: an empty chain that begins and ends at the pick.
        ChainStart = StartPoint;
        ChainEnd = StartPoint;
        return;
    }
    // Without an end element the walk must not come back to its start.
    const int Excluded = EndElement >= 0 ? -1 : StartElement;
    CadCalcFMXOps::get_closest_endpoint(Elements[StartElement], StartPoint, ChainStart);
    TDPoint P = StartPoint;
    take(Chain, Elements[StartElement], StartElement);
    TDPoint First, Second;
    if (!element_ends(Elements[StartElement], First, Second)) {
        // Only lines and arcs lead anywhere.
        ChainEnd = StartPoint;
        return;
    }

    const int Last = Elements.Count() - 1;
    if (EndSearch == 0 || EndSearch > Last) EndSearch = Last;

    int Current = StartElement;
    int Taken = 0;
    for (int Step = 0; Step < MaxSteps; ++Step) {
        element_ends(Elements[Current], First, Second);
        // Go on from the end away from where we came in (a tie takes the first end).
        const bool SecondIsFarther =
            distance(P.x, P.y, Second.x, Second.y) > distance(P.x, P.y, First.x, First.y);
        P.x = SecondIsFarther ? Second.x : First.x;
        P.y = SecondIsFarther ? Second.y : First.y;

        int Next = -1;
        for (int i = StartSearch; i <= EndSearch; ++i) {
            if (i < 0 || i > Last || i == Excluded || i == Current) continue;
            const TElement& E = Elements[i];
            if (E.Deleted() || E.Highlight() == 8) continue;
            if (check_chain(E, P.x, P.y, Tolerance)) {
                Next = i;
                break;
            }
        }
        if (Next < 0) {
            ChainEnd = P;
            return;
        }
        take(Chain, Elements[Next], Next);
        Elements[Next].Draw();
        Current = Next;
        if (++Taken > MaxTaken) return;
    }
}
