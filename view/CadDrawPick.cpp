// Picking: arming, the filter, and the pick the release runs: choose the
// element under the pointer, snap to one of its points, report it.
#include "CadDraw.h"

#include "CadDrawFMXOps.h"
#include "PickHitTest.h"
#include "ViewMapping.h"

namespace {

// NearEnd until a snap rule gives it a value.
constexpr double no_snap = -999;

// The point halfway along an arc's counter-clockwise sweep, in its plane.
TDPoint arc_middle(const TElement& E) {
    TDPoint m;
    mid_arc(E, m.x, m.y, m.z);
    return m;
}

TDPoint line_start(const TElement& E) {
    return {E.Coord(1), E.Coord(2), E.Coord(3)};
}
TDPoint line_end(const TElement& E) {
    return {E.Coord(4), E.Coord(5), E.Coord(6)};
}

TDPoint middle(const TDPoint& a, const TDPoint& b) {
    return midpoint(a.x, a.y, a.z, b.x, b.y, b.z);
}

// The snap point of a picked element for a snap kind; no_snap when the kind
// gives it none.
TDPoint get_endpoint(int w, int type_of_pick, const TElement& E, const TPickChoice& choice,
                     const TDPoint& Pick) {
    const TDPoint none{no_snap, no_snap, no_snap};
    switch (E.Etype()) {
    case 1:
        return line_start(E);
    case 2:
        switch (type_of_pick) {
        case pick_snap::StartPoint:
        case pick_snap::MidPoint:
            return middle(line_start(E), line_end(E));
        case pick_snap::NearEnd:
        case pick_snap::NearerEnd: {
            // Only the top view looks for the nearer end; elsewhere the start.
            if (w != 1) return line_start(E);
            const TDPoint S = line_start(E), End = line_end(E);
            return distance(Pick.x, Pick.y, End.x, End.y) < distance(Pick.x, Pick.y, S.x, S.y) ? End
                                                                                               : S;
        }
        case pick_snap::Closest:
            return choice.Closest;
        default:
            return none;
        }
    case 3:
        switch (type_of_pick) {
        case pick_snap::StartPoint:
            return line_start(E); // the centre
        case pick_snap::NearEnd:
        case pick_snap::NearerEnd:
            return choice.Hit.NearEnd;
        case pick_snap::MidPoint:
            return arc_middle(E);
        case pick_snap::Closest:
            return choice.Closest;
        default:
            return none;
        }
    default:
        return none;
    }
}

} // namespace

void TCadDraw::Pick() {
    Pick(true);
}

void TCadDraw::Pick(bool active) {
    FSettings.type_of_pick = pick_snap::NearerEnd;
    FSettings.pick_flag = active;
}

TDFilter TCadDraw::PickFilter() const {
    return pick_filter_to(FSettings.pick_filter);
}

void TCadDraw::SetPickFilter(TDFilter Value) {
    FSettings.pick_filter = pick_filter_from(Value);
}

void TCadDraw::main_pick(int x, int y) {
    const int w = window();
    // The iso window's pixels do not lead back to one world point.
    if (w < 1 || w > 3) return;
    TDPoint pick;
    trans_pixel_coords(FSettings, w, x, y, pick);
    const auto choice = pick_element(FSettings, FElements, pick);
    if (!choice) return;
    const TElement& E = FElements[choice->Index];

    const TDPoint NearEnd = get_endpoint(w, FSettings.type_of_pick, E, *choice, pick);
    // Texts, arrows, leaders and witness lines have nothing to snap to.
    if (NearEnd.x == no_snap && NearEnd.y == no_snap) return;
    const TDPoint FarEnd = FSettings.global_farend_point;
    TDPoint Mid = NearEnd;
    if (E.Etype() == 2)
        Mid = middle(NearEnd, FarEnd);
    else if (E.Etype() == 3)
        Mid = arc_middle(E);
    if (OnPick) OnPick(this, choice->Index, NearEnd, FarEnd, Mid, choice->Closest);
}
