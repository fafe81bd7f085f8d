#include "LatticeNesting.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

void add(TCluster& c, const TOutline& outline, TPiecePlace place) {
    const TOutlineBox b = outline_box(outline);
    c.box = c.outlines.empty() ? b : joined(c.box, b);
    c.outlines.push_back(outline);
    c.boxes.push_back(b);
    c.places.push_back(place);
}

// The cluster moved so that its box starts at the origin.
TCluster normalised(TCluster c) {
    const double dx = -c.box.x_min, dy = -c.box.y_min;
    for (std::size_t i = 0; i < c.outlines.size(); ++i) {
        for (TOutlinePart& p : c.outlines[i])
            p = placed_part(p, 0, dx, dy);
        c.boxes[i] = moved(c.boxes[i], dx, dy);
        c.places[i].at = {c.places[i].at.x + dx, c.places[i].at.y + dy};
    }
    c.box = moved(c.box, dx, dy);
    return c;
}

// The distance between cluster a and cluster b moved by (dx, dy); `enough` bounds the search.
double cluster_distance(const TCluster& a, const TCluster& b, double dx, double dy, double enough) {
    double best = enough;
    TOutline shifted;
    for (std::size_t j = 0; j < b.outlines.size(); ++j) {
        const TOutlineBox bj = moved(b.boxes[j], dx, dy);
        bool built = false;
        for (std::size_t i = 0; i < a.outlines.size(); ++i) {
            if (box_distance(a.boxes[i], bj) >= best) continue;
            if (!built) {
                shifted.clear();
                for (const TOutlinePart& p : b.outlines[j])
                    shifted.push_back(placed_part(p, 0, dx, dy));
                built = true;
            }
            best = std::min(best, outline_distance(a.outlines[i], shifted, best));
            if (best == 0) return 0;
        }
    }
    return best;
}

constexpr double far_away = std::numeric_limits<double>::max();

// From t0 (where the gap is at least the clearance) down to the first t where it is the
// clearance. gap(t) falls at most `rate` times as fast as t, so a step of (gap - cl) / rate
// never passes the contact: the result keeps the clearance exactly, from above.
template <class F> double slide(F gap_at, double t0, double rate, double cl, const TGauge& g) {
    double t = t0;
    for (int i = 0; i < 300; ++i) {
        const double over = gap_at(t) - cl;
        if (over <= g.settled) break;
        t -= over / rate;
    }
    return t;
}

// The smallest rise of the rows for a sideways shift: every row above (up to where the boxes
// part) keeps the clearance to the row at the bottom.
double rise_for(const TCluster& c, double pitch, double shift, double cl, const TGauge& g) {
    const double w = width(c.box), h = height(c.box);
    auto rows_gap = [&](double rise, int rows) {
        double best = far_away;
        for (int j = 1; j <= rows; ++j) {
            const double sx = j * shift;
            const double k0 = std::ceil((-w - cl - sx) / pitch),
                         k1 = std::floor((w + cl - sx) / pitch);
            for (double k = k0; k <= k1; ++k) {
                best = std::min(best, cluster_distance(c, c, sx + k * pitch, j * rise, best));
                if (best == 0) return 0.0;
            }
        }
        return best;
    };
    double t = h + cl;
    for (int i = 0; i < 300; ++i) {
        const int rows = static_cast<int>(std::floor((h + cl) / t)) + 1;
        const double over = rows_gap(t, rows) - cl;
        if (over <= g.settled) break;
        // Rows beyond `rows` stay parted while t keeps above (h + cl) / (rows + 1).
        t -= std::min(over / rows, t - (h + cl) / (rows + 1));
    }
    return t;
}

} // namespace

TOutline placed(const TOutline& outline, int quarter_turns, double dx, double dy) {
    TOutline out;
    out.reserve(outline.size());
    for (const TOutlinePart& p : outline)
        out.push_back(placed_part(p, quarter_turns, dx, dy));
    return out;
}

TOutlineBox moved(TOutlineBox b, double dx, double dy) {
    return {b.x_min + dx, b.y_min + dy, b.x_max + dx, b.y_max + dy};
}

TOutlineBox joined(const TOutlineBox& a, const TOutlineBox& b) {
    return {std::min(a.x_min, b.x_min), std::min(a.y_min, b.y_min), std::max(a.x_max, b.x_max),
            std::max(a.y_max, b.y_max)};
}

double width(const TOutlineBox& b) {
    return b.x_max - b.x_min;
}
double height(const TOutlineBox& b) {
    return b.y_max - b.y_min;
}

TCluster single(const TNestPiece& piece, int quarter_turns, double dx, double dy, double degrees) {
    const TPiecePlace at{{0, 0}, quarter_turns, degrees};
    const TOutlineBox b = outline_box(place_outline(piece.outline, at));
    TCluster c;
    const double ox = dx - b.x_min, oy = dy - b.y_min;
    const TPiecePlace there{{ox, oy}, quarter_turns, degrees};
    add(c, place_outline(piece.outline, there), there);
    return c;
}

TGauge gauge_of(double sheet_width, double sheet_height) {
    const double size = std::max(sheet_width, sheet_height);
    return {1e-10 * size, 1e-9 * size};
}

// The partner turned half a turn, slid against the piece from the right at a height dy, or
// from above at a sideways offset dx.
TCluster pair_from_right(const TCluster& p, const TCluster& q, double dy, double cl,
                         const TGauge& g) {
    const double t = slide([&](double x) { return cluster_distance(p, q, x, dy, far_away); },
                           width(p.box) + cl, 1, cl, g);
    TCluster c = p;
    for (std::size_t i = 0; i < q.outlines.size(); ++i)
        add(c, placed(q.outlines[i], 0, t, dy),
            {{q.places[i].at.x + t, q.places[i].at.y + dy},
             q.places[i].quarter_turns,
             q.places[i].degrees});
    return normalised(c);
}

TCluster pair_from_above(const TCluster& p, const TCluster& q, double dx, double cl,
                         const TGauge& g) {
    const double t = slide([&](double y) { return cluster_distance(p, q, dx, y, far_away); },
                           height(p.box) + cl, 1, cl, g);
    TCluster c = p;
    for (std::size_t i = 0; i < q.outlines.size(); ++i)
        add(c, placed(q.outlines[i], 0, dx, t),
            {{q.places[i].at.x + dx, q.places[i].at.y + t},
             q.places[i].quarter_turns,
             q.places[i].degrees});
    return normalised(c);
}

TLattice lattice_of(const TCluster& c, double cl, const TGauge& g) {
    TLattice l;
    l.cluster = c;
    // The first contact from the right: every further copy lies further out still.
    l.pitch = slide([&](double x) { return cluster_distance(c, c, x, 0, far_away); },
                    width(c.box) + cl, 1, cl, g);
    double best_rise = far_away, best_shift = 0;
    auto try_shift = [&](double s) {
        const double rise = rise_for(c, l.pitch, s, cl, g);
        // Shifts that give the same rise but for how the slide ended keep the first.
        if (rise < best_rise - 10 * g.settled) best_rise = rise, best_shift = s;
    };
    constexpr int coarse = 12;
    for (int i = 0; i < coarse; ++i)
        try_shift(l.pitch * i / coarse);
    const double around = best_shift;
    for (int i = -3; i <= 3; ++i)
        if (i != 0) try_shift(around + l.pitch * i / (4.0 * coarse));
    l.shift = best_shift;
    l.rise = best_rise;
    return l;
}

// The lattice's pieces that lie wholly inside x_size by y_size less the margin, in that frame.
// Each position is its row's or column's start plus a whole number of steps, so that a piece
// that belongs on the margin lies on it, not a few bits past it after a long sum.
std::vector<TPiecePlace> fill(const TLattice& l, double x_size, double y_size, double margin,
                              const TGauge& g) {
    std::vector<TPiecePlace> places;
    const double x_end = x_size - margin + g.eps, y_end = y_size - margin + g.eps;
    const double x_start = margin - g.eps, y_start = margin - g.eps;
    const TCluster& c = l.cluster;
    // Start far enough left that a cluster cut by the edge still gives its pieces that fit.
    const double back = std::ceil(width(c.box) / l.pitch);
    for (double j = 0; margin + j * l.rise + c.box.y_min <= y_end; ++j) {
        const double y = margin + j * l.rise;
        double x0 = std::fmod(j * l.shift, l.pitch);
        if (x0 < 0) x0 += l.pitch;
        for (double k = -back; margin + x0 + k * l.pitch + c.box.x_min <= x_end; ++k) {
            const double x = margin + x0 + k * l.pitch;
            for (std::size_t i = 0; i < c.outlines.size(); ++i) {
                const TOutlineBox b = moved(c.boxes[i], x, y);
                if (b.x_min < x_start || b.y_min < y_start || b.x_max > x_end || b.y_max > y_end)
                    continue;
                if (std::ssize(places) >= max_drawn_copies) return places;
                places.push_back({{c.places[i].at.x + x, c.places[i].at.y + y},
                                  c.places[i].quarter_turns,
                                  c.places[i].degrees});
            }
        }
    }
    return places;
}

// Places on the sheet turned a quarter: (x, y) of the turned frame lies at (W - y, x).
std::vector<TPiecePlace> turned_back(std::vector<TPiecePlace> places, double sheet_width) {
    for (TPiecePlace& p : places)
        p = {{sheet_width - p.at.y, p.at.x}, (p.quarter_turns + 1) % 4, p.degrees};
    return places;
}

// More pieces, or as many and a remnant strip larger by more than the last bits of its sums.
bool better(const TNestLayout& a, const TNestLayout& b) {
    const double ra = a.remnant.width * a.remnant.height, rb = b.remnant.width * b.remnant.height;
    return a.count > b.count || (a.count == b.count && ra > rb + 1e-9 * std::max(ra, rb));
}

TOutlineBox place_box(const TNestPiece& piece, const TPiecePlace& p) {
    return outline_box(place_outline(piece.outline, p));
}
