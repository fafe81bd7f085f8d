/*
 * Tests a pick point against drawing elements in one of the three orthogonal windows and chooses
 * which element is picked. Each test first turns world points into the window's coordinate pair
 * with view_pair and measures distances there; multiplying by the window's xscale puts them on the
 * scale of pick_tolerance. pick_element runs each undeleted element that the filter accepts
 * through on_element, which sends it to the point, line or arc test by its type. It then ranks the
 * hits by the distance from pick_closest_point to the pick. The filter helpers translate between
 * TDFilter and the integer codes kept in pick_filter.
 */
#include "PickHitTest.h"

#include <cmath>

#include "CadDrawFMXOps.h"
#include "ViewMapping.h"

namespace {

// A pair of view coordinates.
struct TPair {
    double p = 0;
    double q = 0;
};

// Window 1 and any other value fall to the default (x, y) pair.
TPair view_pair(int w, const TDPoint& P) {
    switch (w) {
    case 2:
        return {P.x, P.z};
    case 3:
        return {P.y, P.z};
    default:
        return {P.x, P.y};
    }
}

// The world point a window shows at (p, q), its hidden coordinate 0.
TDPoint from_pair(int w, TPair P) {
    switch (w) {
    case 2:
        return {P.p, 0, P.q};
    case 3:
        return {0, P.p, P.q};
    default:
        return {P.p, P.q, 0};
    }
}

double pair_distance(TPair a, TPair b) {
    return distance(a.p, a.q, b.p, b.q);
}

// The foot of the perpendicular from P on the line through S and E; S itself
// when the line has no length.
TPair foot(TPair S, TPair E, TPair P) {
    const double dx = E.p - S.p, dy = E.q - S.q;
    const double len2 = dx * dx + dy * dy;
    if (!(len2 > 0)) return S;
    // t is not clamped, so the foot may lie past either end: S(0,0), E(10,0), P(15,3) gives t =
    // 1.5 and foot (15,0). The negated test above also sends a NaN length to S.
    const double t = ((P.p - S.p) * dx + (P.q - S.q) * dy) / len2;
    return {S.p + t * dx, S.q + t * dy};
}

// The pixel mapping makes picks land exactly level with a centre, where the
// 10-digit degree factor puts the direction a hair past 0, 90, 180 or 270.
// This much slack keeps an arc's own end angles inside it.
constexpr double angle_slack = 1e-6;

// Direction of (dp, dq) in degrees, 0 to 360.
double direction(double dp, double dq) {
    if (dp == 0 && dq == 0) return 0;
    double a = std::atan2(dq, dp) * degrees_per_radian;
    if (a < 0) a += 360;
    // A tiny negative angle plus 360 can round to exactly 360, which this folds back to 0.
    return a >= 360 ? a - 360 : a;
}

bool is_point_like(int Etype) {
    return Etype == 1 || Etype == 5 || Etype == 6;
}
bool is_line_like(int Etype) {
    return Etype == 2 || Etype == 7 || Etype == 9;
}

bool on_point_test(const TSettings& s, int w, const TElement& E, const TDPoint& Pick,
                   double tolerance) {
    // h and v are scratch arguments; their values are not read here.
    double h = 0, v = 0;
    return on_point(w, E, Pick.x, Pick.y, Pick.z, s.xscale[w], tolerance, h, v);
}

std::optional<TPickHit> on_line(const TSettings& s, int w, const TElement& E, const TDPoint& Pick) {
    const coordsx& c = E.Coords();
    // Coordinates are 1-based: c1 to c3 are the start and c4 to c6 the end.
    const TDPoint S{c[1], c[2], c[3]}, End{c[4], c[5], c[6]};
    const TPair sp = view_pair(w, S), ep = view_pair(w, End), pp = view_pair(w, Pick);
    // Only within the circle on the segment as diameter.
    const TPair m{sp.p + (ep.p - sp.p) / 2, sp.q + (ep.q - sp.q) / 2};
    // The circle through both ends rejects picks far beyond either end. For S(0,0) and E(10,0), m
    // is (5,0) with radius 5, so a pick at (12, 0.1) at distance 7 is rejected even though it sits
    // close to the extended line.
    if (pair_distance(pp, m) > pair_distance(sp, m)) return std::nullopt;
    // The perpendicular distance in world units times xscale is measured against the tolerance.
    // With xscale 4 and a distance of 1.5 this gives 6, so a tolerance of 5 rejects it. Equality
    // also rejects.
    if (pair_distance(pp, foot(sp, ep, pp)) * s.xscale[w] >= s.pick_tolerance) return std::nullopt;
    TPickHit hit;
    hit.HasEnds = true;
    // On a tie End counts as the near end.
    if (pair_distance(pp, ep) > pair_distance(pp, sp)) {
        hit.NearEnd = S;
        hit.FarEnd = End;
    } else {
        hit.NearEnd = End;
        hit.FarEnd = S;
    }
    return hit;
}

std::optional<TPickHit> on_arc(const TSettings& s, int w, const TElement& E, const TDPoint& Pick) {
    // An arc is hit only in the window recorded as its own view.
    if (E.view() != w) return std::nullopt;
    const coordsx& c = E.Coords();
    // c1 to c3 are the centre, c4 the radius, and c5 and c6 the start and end angles in degrees.
    // cx and cy are compared directly with the window's coordinate pair.
    const double cx = c[1], cy = c[2], cz = c[3], r = c[4];
    const TPair pp = view_pair(w, Pick);
    const double dp = pp.p - cx, dq = pp.q - cy;
    if (std::abs(std::sqrt(dp * dp + dq * dq) - r) * s.xscale[w] >= s.pick_tolerance)
        return std::nullopt;

    double phi = direction(dp, dq);
    double sa = c[5], ea = c[6];
    if (sa < 0 || ea < 0) {
        sa = fix_angle(sa);
        ea = fix_angle(ea);
    }
    // Start and end that agree in magnitude within 1e-5 make a full circle.
    if (std::abs(std::abs(sa) - std::abs(ea)) < 0.00001) {
        sa = 0;
        ea = 360;
    }
    // An arc that crosses 0 gets its end lifted by 360. With sa 300 and ea 30, e is 390; a pick
    // direction of 10 is lifted to 370 below and falls inside [300, 390].
    const double e = sa > ea ? ea + 360 : ea;
    if (e > 360 && phi < sa - angle_slack) phi += 360;
    if (phi < sa - angle_slack || phi > e + angle_slack) return std::nullopt;

    // B is taken from e rather than ea; the two differ by 360 or not at all, so B is the same
    // point.
    const double a = sa / degrees_per_radian, b = e / degrees_per_radian;
    const TDPoint A{cx + r * std::cos(a), cy + r * std::sin(a), cz};
    const TDPoint B{cx + r * std::cos(b), cy + r * std::sin(b), cz};
    TPickHit hit;
    hit.HasEnds = true;
    // On a tie A, the start, counts as the near end.
    if (distance(B.x, B.y, pp.p, pp.q) >= distance(A.x, A.y, pp.p, pp.q)) {
        hit.NearEnd = A;
        hit.FarEnd = B;
    } else {
        hit.NearEnd = B;
        hit.FarEnd = A;
    }
    return hit;
}

} // namespace

int pick_filter_from(TDFilter Filter) {
    switch (Filter) {
    case TDFilter::fAll:
        return pick_filter_code::All;
    case TDFilter::fPoints:
        return pick_filter_code::Points;
    case TDFilter::fLines:
        return pick_filter_code::Lines;
    case TDFilter::fArcs:
        return pick_filter_code::Arcs;
    case TDFilter::fPointLine:
        return pick_filter_code::PointLine;
    case TDFilter::fPointArc:
        return pick_filter_code::PointArc;
    case TDFilter::fLineArc:
        return pick_filter_code::LineArc;
    }
    // Reached only for a value outside the enumerators.
    return pick_filter_code::All;
}

TDFilter pick_filter_to(int Code) {
    switch (Code) {
    case pick_filter_code::Points:
        return TDFilter::fPoints;
    case pick_filter_code::Lines:
        return TDFilter::fLines;
    case pick_filter_code::Arcs:
        return TDFilter::fArcs;
    case pick_filter_code::PointLine:
        return TDFilter::fPointLine;
    case pick_filter_code::PointArc:
        return TDFilter::fPointArc;
    case pick_filter_code::LineArc:
        return TDFilter::fLineArc;
    // Texts, Arrows and any unknown code come back as fAll.
    default:
        return TDFilter::fAll;
    }
}

bool pick_filter_accepts(int Code, int Etype) {
    switch (Code) {
    case pick_filter_code::Points:
        return Etype == 1;
    case pick_filter_code::Lines:
        return Etype == 2;
    case pick_filter_code::Arcs:
        return Etype == 3;
    case pick_filter_code::Texts:
        return Etype == 5;
    case pick_filter_code::Arrows:
        return Etype == 6;
    case pick_filter_code::LineArc:
        return Etype == 2 || Etype == 3;
    case pick_filter_code::PointLine:
        return Etype == 1 || Etype == 2;
    case pick_filter_code::PointArc:
        return Etype == 1 || Etype == 3;
    default:
        return true; // read back as fAll, so it acts as fAll
    }
}

std::optional<TPickHit> on_element(const TSettings& s, int w, const TElement& E,
                                   const TDPoint& Pick) {
    // Windows outside 1 to 3 are never hit.
    if (w < 1 || w > 3) return std::nullopt;
    const int layer = E.Layer();
    // Layers outside 0 to 254 would index past the 255 visibility flags, so they count as
    // invisible.
    if (layer < 0 || layer > 254 || !s.visible_layer[static_cast<std::size_t>(layer)])
        return std::nullopt;
    const int type = E.Etype();
    // In PointsOnly mode only plain points (type 1) can be hit, and at the plain tolerance.
    if (s.type_of_pick == pick_snap::PointsOnly) {
        if (type != 1 || !on_point_test(s, w, E, Pick, s.pick_tolerance)) return std::nullopt;
        return TPickHit{};
    }
    if (is_point_like(type)) {
        // Markers and texts are small on screen; they get twice the reach.
        if (!on_point_test(s, w, E, Pick, 2 * s.pick_tolerance)) return std::nullopt;
        return TPickHit{};
    }
    if (is_line_like(type)) return on_line(s, w, E, Pick);
    if (type == 3) return on_arc(s, w, E, Pick);
    return std::nullopt;
}

TDPoint pick_closest_point(int w, const TElement& E, const TDPoint& Pick) {
    const coordsx& c = E.Coords();
    const int type = E.Etype();
    if (is_line_like(type)) {
        const TPair sp = view_pair(w, {c[1], c[2], c[3]}), ep = view_pair(w, {c[4], c[5], c[6]});
        // The unclamped foot may lie beyond the line's ends, and from_pair gives it 0 as the
        // hidden coordinate.
        return from_pair(w, foot(sp, ep, view_pair(w, Pick)));
    }
    if (type == 3) {
        const TPair pp = view_pair(w, Pick);
        // The point on the circle in the pick's direction from the centre, at height c3.
        const double a = direction(pp.p - c[1], pp.q - c[2]) / degrees_per_radian;
        return {c[1] + c[4] * std::cos(a), c[2] + c[4] * std::sin(a), c[3]};
    }
    return {c[1], c[2], c[3]};
}

std::optional<TPickChoice> pick_element(TSettings& s, const TElements& Elements,
                                        const TDPoint& Pick) {
    const int w = s.current_plot_window;
    if (w < 1 || w > 3) return std::nullopt;
    std::optional<TPickChoice> best;
    double best_d = 0;
    TDPoint best_far;
    const TPair pp = view_pair(w, Pick);
    for (int i = 0; i < Elements.Count(); ++i) {
        const TElement& E = Elements[i];
        if (E.Deleted() || E.Etype() == 0 || !pick_filter_accepts(s.pick_filter, E.Etype()))
            continue;
        const auto hit = on_element(s, w, E, Pick);
        if (!hit) continue;
        // Each hit overwrites the shared far end, so the value that belongs to the best hit is
        // kept in best_far and restored afterwards.
        if (hit->HasEnds) s.global_farend_point = hit->FarEnd;
        const TDPoint closest = pick_closest_point(w, E, Pick);
        // An arc's closest point already holds the window pair in x and y, so it is not mapped
        // again.
        const TPair cp = E.Etype() == 3 ? TPair{closest.x, closest.y} : view_pair(w, closest);
        const double d = pair_distance(cp, pp);
        // Strict < keeps the earlier element on a tie.
        if (!best || d < best_d) {
            best = TPickChoice{i, *hit, closest};
            best_d = d;
            best_far = s.global_farend_point;
        }
    }
    if (best) {
        // When nothing is hit, neither global is written.
        s.global_int3 = best->Index;
        s.global_farend_point = best_far;
    }
    return best;
}
