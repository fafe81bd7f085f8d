#include "FillNesting.h"

#include "LatticeNesting.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

namespace {

// The kinds of lattice: the piece alone, or pairs (the partner turned half a turn) slid in
// from the right or from above.
enum class TKind { single, pairs_right, pairs_above };

// One lattice to try: its kind, the piece's turn, and rows along the sheet or across it.
struct TChoice {
    TKind kind = TKind::single;
    int degrees = 0;
    bool across = false;
};

// A piece as placed, with its box.
struct TShape {
    TOutline outline;
    TOutlineBox box;
};

TShape shape_at(const TNestPiece& piece, const TPiecePlace& p) {
    TShape s{place_outline(piece.outline, p), {}};
    s.box = outline_box(s.outline);
    return s;
}

bool inside(const TOutlineBox& b, const TOutlineBox& r, double eps) {
    return b.x_min >= r.x_min - eps && b.y_min >= r.y_min - eps && b.x_max <= r.x_max + eps &&
           b.y_max <= r.y_max + eps;
}

// Copies of one piece never lie inside each other, so outlines at least the clearance apart
// (and apart at all) are pieces that keep it.
bool clear_of(const TShape& s, const std::vector<const TShape*>& others, double cl) {
    for (const TShape* o : others) {
        if (box_distance(s.box, o->box) > cl) continue;
        const double d = outline_distance(s.outline, o->outline, cl + 1);
        if (d < cl || d == 0) return false;
    }
    return true;
}

// The lattice's pieces whose boxes lie wholly inside r, the lattice's origin at (ox, oy); at
// most `limit` of them.
std::vector<TPiecePlace> fill_region(const TLattice& l, const TOutlineBox& r, double ox, double oy,
                                     const TGauge& g, std::size_t limit) {
    std::vector<TPiecePlace> places;
    const TCluster& c = l.cluster;
    if (!(l.pitch > 0) || !(l.rise > 0)) return places;
    const double j0 = std::ceil((r.y_min - g.eps - oy - c.box.y_max) / l.rise);
    const double j1 = std::floor((r.y_max + g.eps - oy - c.box.y_min) / l.rise);
    for (double j = j0; j <= j1; ++j) {
        const double rx = ox + j * l.shift, y = oy + j * l.rise;
        const double k0 = std::ceil((r.x_min - g.eps - rx - c.box.x_max) / l.pitch);
        const double k1 = std::floor((r.x_max + g.eps - rx - c.box.x_min) / l.pitch);
        for (double k = k0; k <= k1; ++k) {
            const double x = rx + k * l.pitch;
            for (std::size_t i = 0; i < c.outlines.size(); ++i) {
                if (!inside(moved(c.boxes[i], x, y), r, g.eps)) continue;
                if (places.size() >= limit) return places;
                places.push_back({{c.places[i].at.x + x, c.places[i].at.y + y},
                                  c.places[i].quarter_turns,
                                  c.places[i].degrees});
            }
        }
    }
    return places;
}

std::string kind_text(TKind k) {
    return k == TKind::single ? "pieces" : "pairs";
}

class TFillSearch {
  public:
    TFillSearch(const TNestInput& in)
        : in_(in), W_(in.sheet_width), H_(in.sheet_height), m_(in.margin), cl_(in.clearance),
          g_(gauge_of(W_, H_)) {}

    // The lattice of a kind at a turn, made once.
    const TLattice& lattice(TKind kind, int degrees) {
        degrees = ((degrees % 360) + 360) % 360;
        const auto key = std::pair{static_cast<int>(kind), degrees};
        if (auto it = lattices_.find(key); it != lattices_.end()) return it->second;
        const int quarters = degrees / 90;
        const double rest = degrees - 90 * quarters;
        const TCluster p = single(in_.piece, quarters, 0, 0, rest);
        if (kind == TKind::single)
            return lattices_.emplace(key, lattice_of(p, cl_, g_)).first->second;
        // The most compact pair of each approach, as the pairs layouts choose it.
        const TCluster q = single(in_.piece, quarters + 2, 0, 0, rest);
        const double wp = width(p.box), hp = height(p.box);
        std::optional<TCluster> right, above;
        double right_area = 0, above_area = 0;
        for (int i = 0; i <= fill_pair_samples; ++i) {
            const double f = static_cast<double>(i) / fill_pair_samples;
            TCluster a = pair_from_right(p, q, -height(q.box) + f * (hp + height(q.box)), cl_, g_);
            TCluster b = pair_from_above(p, q, -width(q.box) + f * (wp + width(q.box)), cl_, g_);
            const double aa = width(a.box) * height(a.box), ba = width(b.box) * height(b.box);
            if (!right || aa < right_area) right = std::move(a), right_area = aa;
            if (!above || ba < above_area) above = std::move(b), above_area = ba;
        }
        lattices_.emplace(std::pair{static_cast<int>(TKind::pairs_right), degrees},
                          lattice_of(*right, cl_, g_));
        lattices_.emplace(std::pair{static_cast<int>(TKind::pairs_above), degrees},
                          lattice_of(*above, cl_, g_));
        return lattices_.at(key);
    }

    // The usable sheet in the frame of a choice: turned a quarter for rows across.
    TOutlineBox inner(bool across) const {
        return across ? TOutlineBox{m_, m_, H_ - m_, W_ - m_}
                      : TOutlineBox{m_, m_, W_ - m_, H_ - m_};
    }

    // A box of the sheet in the frame of a choice, and places of that frame on the sheet.
    TOutlineBox to_frame(const TOutlineBox& b, bool across) const {
        return across ? TOutlineBox{b.y_min, W_ - b.x_max, b.y_max, W_ - b.x_min} : b;
    }
    std::vector<TPiecePlace> to_sheet(std::vector<TPiecePlace> places, bool across) const {
        return across ? turned_back(std::move(places), W_) : places;
    }

    // The whole sheet as one lattice of the choice, flush with the corner that gives the most.
    std::vector<TPiecePlace> tilted(const TChoice& c) {
        return strip(c, TOutlineBox{m_, m_, W_ - m_, H_ - m_}, {});
    }

    // The choice's lattice over region r of the sheet, flush with a corner of the usable sheet
    // that r holds, keeping clear of `near`; the most pieces of any such corner.
    std::vector<TPiecePlace> strip(const TChoice& c, const TOutlineBox& r,
                                   const std::vector<const TShape*>& near) {
        const TLattice& l = lattice(c.kind, c.degrees);
        const TOutlineBox fr = to_frame(r, c.across), all = inner(c.across);
        const double cw = width(l.cluster.box), ch = height(l.cluster.box);
        std::vector<TPiecePlace> best;
        for (const double cx : {all.x_min, all.x_max})
            for (const double cy : {all.y_min, all.y_max}) {
                if (cx < fr.x_min - g_.eps || cx > fr.x_max + g_.eps || cy < fr.y_min - g_.eps ||
                    cy > fr.y_max + g_.eps)
                    continue;
                const double ox = cx == all.x_min ? cx : cx - cw;
                const double oy = cy == all.y_min ? cy : cy - ch;
                std::vector<TPiecePlace> kept;
                for (const TPiecePlace& p :
                     to_sheet(fill_region(l, fr, ox, oy, g_, max_drawn_copies), c.across))
                    if (near.empty() || clear_of(shape_at(in_.piece, p), near, cl_))
                        kept.push_back(p);
                if (kept.size() > best.size()) best = std::move(kept);
            }
        return best;
    }

    const TNestInput& in_;
    double W_, H_, m_, cl_;
    TGauge g_;

  private:
    std::map<std::pair<int, int>, TLattice> lattices_;
};

// Every choice of lattice at the given turns.
std::vector<TChoice> choices(int step) {
    std::vector<TChoice> out;
    for (TKind kind : {TKind::single, TKind::pairs_right, TKind::pairs_above})
        // A pair turned half a turn is the same pair.
        for (int d = 0; d < (kind == TKind::single ? 360 : 180); d += step)
            for (bool across : {false, true})
                out.push_back({kind, d, across});
    return out;
}

TNestLayout made(const TNestInput& in, std::string name, std::vector<TPiecePlace> places) {
    TNestLayout l;
    l.name = std::move(name);
    l.places = std::move(places);
    finish_layout(l, in);
    return l;
}

std::string choice_text(const TChoice& c) {
    return kind_text(c.kind) + (c.across ? " across" : " along") + ", piece at " +
           std::to_string(c.degrees);
}

// A layout whose strip is filled: which base, which side, how many layers given up, and the
// lattice in the strip.
struct TFill {
    std::size_t base = 0;
    int side = 0, trim = 0;
    TChoice choice;
    std::int64_t count = 0;
};

} // namespace

std::vector<TNestLayout> filled_layouts(const TNestInput& in,
                                        const std::vector<TNestLayout>& bases) {
    std::vector<TNestLayout> out;
    const double W = in.sheet_width, H = in.sheet_height, m = in.margin, cl = in.clearance;
    if (in.piece.outline.empty() || !(in.piece.area > 0) || !(cl >= 0) || !(m >= 0) ||
        !(W - 2 * m > 0) || !(H - 2 * m > 0))
        return out;
    std::int64_t to_beat = 0;
    for (const TNestLayout& b : bases)
        to_beat = std::max(to_beat, b.count);
    if (to_beat > max_fill_pieces) return out;
    // A sheet that holds many pieces more than the limit by area alone is left as it is too.
    if ((W - 2 * m) * (H - 2 * m) / in.piece.area > static_cast<double>(4 * max_fill_pieces))
        return out;

    TFillSearch s(in);

    // The whole sheet as one lattice turned by any angle: coarse steps, then degree by degree
    // round the best few.
    struct TTilt {
        TChoice choice;
        TNestLayout layout;
    };
    std::vector<TTilt> tilts;
    auto tilt = [&](const TChoice& c) {
        tilts.push_back({c, made(in, "tilted " + choice_text(c), s.tilted(c))});
    };
    for (const TChoice& c : choices(tilt_step_degrees))
        tilt(c);
    // Of as many pieces, the larger remnant has the more room to win by a finer turn.
    auto by_count = [](const TTilt& a, const TTilt& b) { return better(a.layout, b.layout); };
    std::stable_sort(tilts.begin(), tilts.end(), by_count);
    // The best turn of each kind of lattice, rows along and across, for the kinds that hold
    // the most.
    std::vector<TChoice> refined;
    for (const TTilt& t : tilts) {
        if (refined.size() >= max_refined_tilts) break;
        if (std::none_of(refined.begin(), refined.end(), [&](const TChoice& c) {
                return c.kind == t.choice.kind && c.across == t.choice.across;
            }))
            refined.push_back(t.choice);
    }
    for (const TChoice& found : refined)
        for (int d = 1; d < tilt_step_degrees; ++d)
            for (int sign : {-1, 1}) {
                TChoice c = found;
                c.degrees = (c.degrees + sign * d + 360) % (c.kind == TKind::single ? 360 : 180);
                tilt(c);
            }
    std::stable_sort(tilts.begin(), tilts.end(), by_count);

    // The layouts whose strips are filled: the given ones with the most pieces, then the best
    // tilted ones.
    std::vector<TNestLayout> fill_bases;
    for (const TNestLayout& b : bases)
        if (b.count > 0 && std::ssize(b.places) == b.count) fill_bases.push_back(b);
    std::stable_sort(fill_bases.begin(), fill_bases.end(),
                     [](const TNestLayout& a, const TNestLayout& b) { return a.count > b.count; });
    if (fill_bases.size() > max_fill_bases - max_tilted_bases)
        fill_bases.resize(max_fill_bases - max_tilted_bases);
    for (std::size_t i = 0; i < tilts.size() && i < max_tilted_bases; ++i)
        if (tilts[i].layout.count > 0) fill_bases.push_back(tilts[i].layout);

    // The piece's reach: strips narrower than its smallest side hold nothing, and a strip's
    // lattice may reach this far into the gaps of the layout's edge.
    double reach = 0, least = std::max(W, H);
    for (int d = 0; d < 180; d += fill_step_degrees) {
        const TOutlineBox b = outline_box(place_outline(in.piece.outline, {{0, 0}, 0, double(d)}));
        reach = std::max({reach, width(b), height(b)});
        least = std::min({least, width(b), height(b)});
    }

    const TOutlineBox all{m, m, W - m, H - m};
    // What a base keeps with `trim` layers given up on `side` (0 right, 1 top, 2 left,
    // 3 bottom), and the strip beyond, reaching back into the gaps of the kept pieces' edge.
    struct TStrip {
        std::vector<TShape> kept;
        std::vector<TPiecePlace> kept_places;
        TOutlineBox region;
        std::int64_t bound = 0; // no more pieces than the kept ones and the strip's area holds
    };
    auto strip_of = [&](const TNestLayout& base, int side, int trim) -> std::optional<TStrip> {
        std::vector<TShape> shapes;
        for (const TPiecePlace& p : base.places)
            shapes.push_back(shape_at(in.piece, p));
        TOutlineBox used = shapes.front().box;
        for (const TShape& sh : shapes)
            used = joined(used, sh.box);
        const double layer =
            (side % 2 == 0 ? width(shapes.front().box) : height(shapes.front().box)) / 2;
        const double edge[] = {used.x_max, used.y_max, used.x_min, used.y_min};
        const double cut = edge[side] + (side < 2 ? -1 : 1) * trim * layer;
        TStrip st;
        std::optional<TOutlineBox> kept_box;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const TOutlineBox& b = shapes[i].box;
            const double at[] = {b.x_max, b.y_max, b.x_min, b.y_min};
            if (side < 2 ? at[side] > cut + s.g_.eps : at[side] < cut - s.g_.eps) continue;
            kept_box = kept_box ? joined(*kept_box, b) : b;
            st.kept.push_back(std::move(shapes[i]));
            st.kept_places.push_back(base.places[i]);
        }
        // Nothing kept is the tilted layouts' business.
        if (!kept_box) return std::nullopt;
        const TOutlineBox& k = *kept_box;
        TOutlineBox& r = st.region;
        r = all;
        double free = 0;
        if (side == 0) r.x_min = std::max(m, k.x_max + cl - reach), free = W - m - k.x_max - cl;
        if (side == 1) r.y_min = std::max(m, k.y_max + cl - reach), free = H - m - k.y_max - cl;
        if (side == 2) r.x_max = std::min(W - m, k.x_min - cl + reach), free = k.x_min - m - cl;
        if (side == 3) r.y_max = std::min(H - m, k.y_min - cl + reach), free = k.y_min - m - cl;
        if (free < least - s.g_.eps) return std::nullopt;
        st.bound = std::ssize(st.kept) +
                   static_cast<std::int64_t>(std::floor(width(r) * height(r) / in.piece.area));
        // Only the kept pieces near the strip can be in its way.
        std::erase_if(st.kept, [&](const TShape& sh) { return box_distance(sh.box, r) > cl; });
        return st;
    };

    // The best strip of the bases filled, if it holds more than `beat`.
    auto fill_round = [&](const std::vector<TNestLayout>& fill_bases,
                          std::int64_t beat) -> std::optional<TNestLayout> {
        std::optional<TFill> best;
        std::vector<TPiecePlace> best_places;
        std::string best_name;
        std::vector<TFill> found; // every strip that beat the bases, to be tried again finer
        auto try_choice = [&](const TStrip& st, std::size_t bi, int side, int trim, TChoice c) {
            c.degrees = ((c.degrees % 360) + 360) % 360;
            std::vector<const TShape*> near;
            for (const TShape& sh : st.kept)
                near.push_back(&sh);
            std::vector<TPiecePlace> extra = s.strip(c, st.region, near);
            const std::int64_t count = std::ssize(st.kept_places) + std::ssize(extra);
            if (count <= beat) return;
            found.push_back({bi, side, trim, c, count});
            if (best && count <= best->count) return;
            best = found.back();
            best_places = st.kept_places;
            best_places.insert(best_places.end(), extra.begin(), extra.end());
            best_name = fill_bases[bi].name + ", strip filled with " + choice_text(c);
        };
        const std::vector<TChoice> strip_choices = choices(fill_step_degrees);
        for (std::size_t bi = 0; bi < fill_bases.size(); ++bi)
            for (int side = 0; side < 4; ++side)
                for (int trim = 0; trim < max_fill_trims; ++trim) {
                    const std::optional<TStrip> st = strip_of(fill_bases[bi], side, trim);
                    // No more pieces than the strip's area holds: nothing to win, nothing to try.
                    if (!st || st->bound <= (best ? best->count : beat)) continue;
                    for (const TChoice& c : strip_choices)
                        try_choice(*st, bi, side, trim, c);
                }
        // The best strips' lattices a degree at a time between their neighbours.
        std::stable_sort(found.begin(), found.end(),
                         [](const TFill& a, const TFill& b) { return a.count > b.count; });
        // The best lattice of each strip, for the strips that hold the most.
        std::vector<TFill> coarse_fills;
        for (const TFill& f : found) {
            if (coarse_fills.size() >= max_refined_fills) break;
            if (std::none_of(coarse_fills.begin(), coarse_fills.end(), [&](const TFill& g) {
                    return g.base == f.base && g.side == f.side && g.trim == f.trim &&
                           g.choice.kind == f.choice.kind && g.choice.across == f.choice.across;
                }))
                coarse_fills.push_back(f);
        }
        for (const TFill& f : coarse_fills) {
            const std::optional<TStrip> st = strip_of(fill_bases[f.base], f.side, f.trim);
            for (int d = 1; d < fill_step_degrees; ++d)
                for (int sign : {-1, 1}) {
                    TChoice c = f.choice;
                    c.degrees += sign * d;
                    try_choice(*st, f.base, f.side, f.trim, c);
                }
        }
        if (!best) return std::nullopt;
        return made(in, best_name, std::move(best_places));
    };
    std::optional<TNestLayout> filled = fill_round(fill_bases, to_beat);
    // What the filled strip leaves may take more again.
    for (int round = 1; filled && round < max_fill_rounds; ++round) {
        std::optional<TNestLayout> again = fill_round({*filled}, filled->count);
        if (!again) break;
        filled = std::move(again);
    }

    if (!tilts.empty() && tilts.front().layout.count > to_beat) out.push_back(tilts.front().layout);
    if (filled && (out.empty() || filled->count > out.front().count))
        out.push_back(std::move(*filled));
    return out;
}
