#include "NestList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <optional>

namespace {

using TOutline = std::vector<TOutlinePart>;

constexpr double far_away = std::numeric_limits<double>::max();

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

bool boxes_overlap(const TOutlineBox& a, const TOutlineBox& b) {
    return a.x_min <= b.x_max && b.x_min <= a.x_max && a.y_min <= b.y_max && b.y_min <= a.y_max;
}

// A point on the part away from its ends and from round fractions, so that it rarely lies
// level with another piece's corner when it is tested for lying inside that piece.
TPoint2 point_on(const TOutlinePart& p) {
    constexpr double f = 0.3719;
    if (p.arc) {
        const double a = p.start + f * p.sweep;
        return {p.cx + p.r * std::cos(a), p.cy + p.r * std::sin(a)};
    }
    return {p.x1 + f * (p.x2 - p.x1), p.y1 + f * (p.y2 - p.y1)};
}

// Whether the point lies inside the closed outline: the ray towards +x crosses it an odd
// number of times. Outlines apart by more than nothing either nest one inside the other
// or lie apart, and the distance alone cannot tell which.
bool inside(const TOutline& outline, TPoint2 pt) {
    constexpr double turn = 2 * std::numbers::pi;
    int crossings = 0;
    for (const TOutlinePart& p : outline) {
        if (!p.arc) {
            if ((p.y1 <= pt.y) == (p.y2 <= pt.y)) continue;
            const double x = p.x1 + (pt.y - p.y1) * (p.x2 - p.x1) / (p.y2 - p.y1);
            if (x > pt.x) ++crossings;
            continue;
        }
        const double dy = pt.y - p.cy;
        if (std::abs(dy) >= p.r) continue;
        const double dx = std::sqrt(p.r * p.r - dy * dy);
        for (const double x : {p.cx - dx, p.cx + dx}) {
            if (x <= pt.x) continue;
            double a = std::fmod(std::atan2(dy, x - p.cx) - p.start, turn);
            if (a < 0) a += turn;
            if (a < p.sweep) ++crossings;
        }
    }
    return crossings % 2 == 1;
}

struct TPlaced {
    std::size_t part = 0;
    TPiecePlace place;
    TOutline outline;
    TOutlineBox box;
};

// The pieces on one sheet, found by the cells of a grid that their boxes touch.
class TSheetPieces {
  public:
    TSheetPieces(double width, double height, double cell)
        : FCell(cell), FColumns(cells_along(width, cell)), FRows(cells_along(height, cell)),
          FCells(static_cast<std::size_t>(FColumns * FRows)) {}

    const std::vector<TPlaced>& All() const { return FPlaced; }

    void Add(TPlaced p) {
        const std::size_t index = FPlaced.size();
        each_cell(FCells, p.box, [&](std::vector<std::size_t>& cell) { cell.push_back(index); });
        FPlaced.push_back(std::move(p));
        FSeen.push_back(0);
    }

    // The pieces whose boxes come within `reach` of the box, each once.
    std::vector<std::size_t> Near(const TOutlineBox& b, double reach) const {
        std::vector<std::size_t> found;
        ++FStamp;
        const TOutlineBox wide{b.x_min - reach, b.y_min - reach, b.x_max + reach, b.y_max + reach};
        each_cell(FCells, wide, [&](const std::vector<std::size_t>& cell) {
            for (const std::size_t i : cell) {
                if (FSeen[i] == FStamp) continue;
                FSeen[i] = FStamp;
                if (box_distance(FPlaced[i].box, b) < reach) found.push_back(i);
            }
        });
        return found;
    }

  private:
    static std::int64_t cells_along(double length, double cell) {
        return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::ceil(length / cell)), 1,
                                        256);
    }
    std::int64_t index_of(double v, std::int64_t count) const {
        return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(v / FCell)), 0,
                                        count - 1);
    }
    template <class Cells, class F>
    void each_cell(Cells& cells, const TOutlineBox& b, F&& f) const {
        for (std::int64_t j = index_of(b.y_min, FRows); j <= index_of(b.y_max, FRows); ++j)
            for (std::int64_t i = index_of(b.x_min, FColumns); i <= index_of(b.x_max, FColumns);
                 ++i)
                f(cells[static_cast<std::size_t>(j * FColumns + i)]);
    }

    double FCell;
    std::int64_t FColumns, FRows;
    std::vector<std::vector<std::size_t>> FCells;
    std::vector<TPlaced> FPlaced;
    mutable std::vector<std::uint64_t> FSeen;
    mutable std::uint64_t FStamp = 0;
};

// One part turned by a quarter: its outline about its reference point and the positions of
// the fill, rows from the bottom, left to right in each row.
struct TScan {
    std::size_t part = 0;
    int quarter_turns = 0;
    TOutline outline;
    TOutlineBox box;
    double x0 = 0, y0 = 0, step_x = 0, step_y = 0;
    std::int64_t columns = 0, rows = 0;
    // Positions before this one were refused and stay refused: pieces are only ever added.
    std::int64_t next = 0;
};

// Lattices already laid out, per part, by the size of their room.
struct TKeptLattice {
    double width = 0, height = 0;
    std::vector<TPiecePlace> places;
};
using TLatticeCache = std::vector<std::vector<TKeptLattice>>;
constexpr std::size_t max_kept_lattices = 16; // per part; later rooms are laid out afresh

struct TFillLimits {
    std::int64_t tests = 0;
    bool exceeded = false;
};

class TSheetFill {
  public:
    TSheetFill(const TNestListInput& in, const TStockSheet& sheet, double cell, TLatticeCache& kept)
        : FIn(in), FW(sheet.width), FH(sheet.height), FPieces(sheet.width, sheet.height, cell),
          FKept(kept) {
        const double size = std::max(FW, FH);
        FEps = 1e-9 * size;
        FSettled = 1e-7 * size;
        // Touching outlines cannot be told from crossing ones by their distance: with no
        // clearance asked, pieces still keep a hair apart.
        FClearance = std::max(in.clearance, 1e-6 * size);
        FScans.resize(in.parts.size());
        FScanned.assign(in.parts.size(), false);
    }

    const TSheetPieces& Pieces() const { return FPieces; }
    bool Exceeded() const { return FLimits.exceeded; }

    // The places of the best lattice the single-part nesting finds inside the rectangle; none
    // when the rectangle cannot hold the piece's box either way up.
    std::vector<TPiecePlace> LatticePlaces(std::size_t part, const TOutlineBox& room) {
        const TOutlineBox b = outline_box(FIn.parts[part].piece.outline);
        const double w = room.x_max - room.x_min, h = room.y_max - room.y_min;
        const double bw = b.x_max - b.x_min, bh = b.y_max - b.y_min;
        if (!((bw <= w && bh <= h) || (bh <= w && bw <= h))) return {};
        return lattice_places(part, room);
    }

    // Lays at most `limit` of the lattice's places. Returns how many.
    std::int64_t Lay(std::size_t part, const std::vector<TPiecePlace>& places, std::int64_t limit) {
        std::int64_t laid = 0;
        for (const TPiecePlace& p : places) {
            if (laid >= limit || full()) break;
            const TOutline o =
                placed(FIn.parts[part].piece.outline, p.quarter_turns, p.at.x, p.at.y);
            const TOutlineBox b = outline_box(o);
            // The lattice keeps its own pieces apart; the test guards the pieces around it.
            if (!fits(o, b)) continue;
            add(part, p, o, b);
            ++laid;
        }
        return laid;
    }

    // The empty strips beside what is placed: right, above, left and below, inside the margin
    // and the clearance.
    std::vector<TOutlineBox> Strips() const {
        const double m = FIn.margin, cl = FClearance;
        if (FPieces.All().empty()) return {{m, m, FW - m, FH - m}};
        TOutlineBox u = FPieces.All().front().box;
        for (const TPlaced& p : FPieces.All())
            u = {std::min(u.x_min, p.box.x_min), std::min(u.y_min, p.box.y_min),
                 std::max(u.x_max, p.box.x_max), std::max(u.y_max, p.box.y_max)};
        std::vector<TOutlineBox> strips;
        const TOutlineBox all[] = {{u.x_max + cl, m, FW - m, FH - m},
                                   {m, u.y_max + cl, FW - m, FH - m},
                                   {m, m, u.x_min - cl, FH - m},
                                   {m, m, FW - m, u.y_min - cl}};
        for (const TOutlineBox& s : all)
            if (s.x_max > s.x_min && s.y_max > s.y_min) strips.push_back(s);
        return strips;
    }

    // Places pieces of the part one at a time, each at the lowest free position the scan of its
    // four turns finds, slid down and left against what is there. Returns how many.
    std::int64_t Fill(std::size_t part, std::int64_t limit) {
        std::vector<TScan>& scans = scans_of(part);
        std::int64_t laid = 0;
        const double area = FIn.parts[part].piece.area;
        while (laid < limit && !full() && !FLimits.exceeded) {
            const double free_area = (FW - 2 * FIn.margin) * (FH - 2 * FIn.margin) - FUsedArea;
            if (area > free_area) break;
            struct TFound {
                TPiecePlace place;
                TOutline outline;
                TOutlineBox box;
            };
            std::optional<TFound> best;
            for (TScan& s : scans) {
                auto at = first_fit(s);
                if (!at) continue;
                const TPiecePlace p = settle(s, *at);
                TOutline o = placed(s.outline, 0, p.at.x, p.at.y);
                const TOutlineBox b = outline_box(o);
                // The lowest top first, then the leftmost: the pieces stack from the bottom left.
                if (!best || b.y_max < best->box.y_max - FEps ||
                    (b.y_max <= best->box.y_max + FEps && b.x_min < best->box.x_min - FEps))
                    best = TFound{p, std::move(o), b};
            }
            if (!best) break;
            add(part, best->place, best->outline, best->box);
            ++laid;
        }
        return laid;
    }

  private:
    bool full() const { return std::ssize(FPieces.All()) >= max_drawn_copies; }

    void add(std::size_t part, TPiecePlace place, const TOutline& o, const TOutlineBox& b) {
        FPieces.Add({part, place, o, b});
        FUsedArea += FIn.parts[part].piece.area;
    }

    std::vector<TPiecePlace> lattice_places(std::size_t part, const TOutlineBox& room) {
        // The same room recurs on every sheet the part starts: its layouts are kept.
        const double w = room.x_max - room.x_min, h = room.y_max - room.y_min;
        std::vector<TPiecePlace> places;
        bool found = false;
        for (const TKeptLattice& k : FKept[part])
            if (k.width == w && k.height == h) {
                places = k.places;
                found = true;
                break;
            }
        if (!found) {
            places = fresh_lattice(part, w, h);
            if (FKept[part].size() < max_kept_lattices) FKept[part].push_back({w, h, places});
        }
        for (TPiecePlace& p : places)
            p.at = {p.at.x + room.x_min, p.at.y + room.y_min};
        return places;
    }

    std::vector<TPiecePlace> fresh_lattice(std::size_t part, double w, double h) const {
        TNestInput in;
        in.piece = FIn.parts[part].piece;
        in.sheet_width = w;
        in.sheet_height = h;
        in.clearance = FIn.clearance;
        const std::vector<TNestLayout> layouts = pair_layouts(in);
        if (layouts.empty()) return {};
        return layouts[best_layout(layouts)].places;
    }

    bool inside_margin(const TOutlineBox& b) const {
        const double m = FIn.margin;
        return b.x_min >= m - FEps && b.y_min >= m - FEps && b.x_max <= FW - m + FEps &&
               b.y_max <= FH - m + FEps;
    }

    // Inside the margin, the clearance from every piece, and neither inside the other.
    bool fits(const TOutline& o, const TOutlineBox& b) {
        if (++FLimits.tests > max_fill_tests) {
            FLimits.exceeded = true;
            return false;
        }
        if (!inside_margin(b)) return false;
        const double cl = FClearance;
        for (const std::size_t i : FPieces.Near(b, cl)) {
            const TPlaced& q = FPieces.All()[i];
            if (outline_distance(o, q.outline, cl) < cl - FEps) return false;
            if (boxes_overlap(b, q.box) &&
                (inside(q.outline, point_on(o.front())) || inside(o, point_on(q.outline.front()))))
                return false;
        }
        return true;
    }

    std::vector<TScan>& scans_of(std::size_t part) {
        std::vector<TScan>& scans = FScans[part];
        if (FScanned[part]) return scans;
        FScanned[part] = true;
        const double m = FIn.margin;
        for (int q = 0; q < 4; ++q) {
            TScan s;
            s.part = part;
            s.quarter_turns = q;
            s.outline = placed(FIn.parts[part].piece.outline, q, 0, 0);
            s.box = outline_box(s.outline);
            const double bw = s.box.x_max - s.box.x_min, bh = s.box.y_max - s.box.y_min;
            const double span_x = FW - 2 * m - bw, span_y = FH - 2 * m - bh;
            if (span_x < 0 || span_y < 0) continue;
            // A sixth of the piece's narrower side: the slide that follows closes what the
            // step leaves open.
            const double step = std::min(bw, bh) / 6;
            s.step_x = std::max(step, span_x / max_scan_steps);
            s.step_y = std::max(step, span_y / max_scan_steps);
            s.columns = static_cast<std::int64_t>(std::floor(span_x / s.step_x)) + 1;
            s.rows = static_cast<std::int64_t>(std::floor(span_y / s.step_y)) + 1;
            s.x0 = m - s.box.x_min;
            s.y0 = m - s.box.y_min;
            scans.push_back(std::move(s));
        }
        return scans;
    }

    std::optional<TPoint2> first_fit(TScan& s) {
        for (; s.next < s.columns * s.rows; ++s.next) {
            if (FLimits.exceeded) return std::nullopt;
            const double x = s.x0 + static_cast<double>(s.next % s.columns) * s.step_x;
            const double y = s.y0 + static_cast<double>(s.next / s.columns) * s.step_y;
            const TOutlineBox b = moved(s.box, x, y);
            if (!inside_margin(b)) continue;
            if (fits(placed(s.outline, 0, x, y), b)) return TPoint2{x, y};
        }
        return std::nullopt;
    }

    // The gap to the nearest of the pieces `near` with the outline at (x, y).
    double gap(const TScan& s, const std::vector<std::size_t>& near, double x, double y) const {
        double best = far_away;
        const TOutline o = placed(s.outline, 0, x, y);
        const TOutlineBox b = moved(s.box, x, y);
        for (const std::size_t i : near) {
            const TPlaced& q = FPieces.All()[i];
            if (box_distance(b, q.box) >= best) continue;
            best = std::min(best, outline_distance(o, q.outline, best));
        }
        return best;
    }

    // Slides the piece down, then left, and again while it moves: each step is the gap less
    // the clearance, which no piece can close faster than the slide, so the clearance holds.
    TPiecePlace settle(const TScan& s, TPoint2 at) {
        const double m = FIn.margin, cl = FClearance;
        for (int round = 0; round < 8; ++round) {
            bool moved_any = false;
            for (const bool down : {true, false}) {
                const double low = down ? m - s.box.y_min : m - s.box.x_min;
                double& v = down ? at.y : at.x;
                if (v - low <= FSettled) continue;
                // Every piece the slide could meet: near the box swept to the margin.
                TOutlineBox swept = moved(s.box, at.x, at.y);
                (down ? swept.y_min : swept.x_min) = m;
                const std::vector<std::size_t> near = FPieces.Near(swept, cl);
                const double start = v;
                for (int i = 0; i < 200; ++i) {
                    const double over = gap(s, near, at.x, at.y) - cl;
                    const double room = v - low;
                    if (over <= FSettled || room <= 0) break;
                    v -= std::min(over, room);
                }
                if (start - v > FSettled) moved_any = true;
            }
            if (!moved_any) break;
        }
        return {at, s.quarter_turns};
    }

    const TNestListInput& FIn;
    double FW, FH;
    double FEps = 0, FSettled = 0, FClearance = 0, FUsedArea = 0;
    TSheetPieces FPieces;
    std::vector<std::vector<TScan>> FScans;
    std::vector<bool> FScanned;
    TFillLimits FLimits;
    TLatticeCache& FKept;
};

TRemnant remnant_of(const std::vector<TPlaced>& placed, double W, double H) {
    if (placed.empty()) return {W, H};
    TOutlineBox u = placed.front().box;
    for (const TPlaced& p : placed)
        u = {std::min(u.x_min, p.box.x_min), std::min(u.y_min, p.box.y_min),
             std::max(u.x_max, p.box.x_max), std::max(u.y_max, p.box.y_max)};
    const TRemnant strips[] = {{W - u.x_max, H}, {u.x_min, H}, {W, H - u.y_max}, {W, u.y_min}};
    TRemnant best;
    for (const TRemnant& s : strips)
        if (s.width > 0 && s.height > 0 && s.width * s.height > best.width * best.height) best = s;
    return best;
}

// One sheet of the stock size laid with what is still to place, the biggest parts first.
struct TSheetOutcome {
    TNestListSheet sheet;
    bool exceeded = false;
};

TSheetOutcome lay_sheet(const TNestListInput& in, std::size_t stock,
                        const std::vector<std::int64_t>& remaining,
                        const std::vector<std::size_t>& order, double cell, TLatticeCache& kept) {
    const TStockSheet& size = in.stock[stock];
    TSheetFill fill(in, size, cell, kept);
    std::vector<std::int64_t> left = remaining;
    for (const std::size_t part : order) {
        if (left[part] <= 0) continue;
        // The lattice in the largest empty room (the whole sheet for the first part), while
        // it still lays anything; then the gaps one piece at a time.
        for (int round = 0; round < 4 && left[part] > 0; ++round) {
            const std::vector<TOutlineBox> strips = fill.Strips();
            std::vector<TPiecePlace> best;
            for (const TOutlineBox& s : strips) {
                std::vector<TPiecePlace> places = fill.LatticePlaces(part, s);
                if (places.size() > best.size()) best = std::move(places);
            }
            if (best.empty()) break;
            const std::int64_t laid = fill.Lay(part, best, left[part]);
            left[part] -= laid;
            if (laid == 0) break;
        }
        left[part] -= fill.Fill(part, left[part]);
    }
    TSheetOutcome out;
    out.exceeded = fill.Exceeded();
    TNestListSheet& sheet = out.sheet;
    sheet.stock = stock;
    sheet.width = size.width;
    sheet.height = size.height;
    sheet.counts.assign(in.parts.size(), 0);
    double area = 0;
    for (const TPlaced& p : fill.Pieces().All()) {
        sheet.places.push_back({p.part, p.place});
        ++sheet.counts[p.part];
        area += in.parts[p.part].piece.area;
    }
    sheet.yield_percent = area / (size.width * size.height) * 100;
    sheet.remnant = remnant_of(fill.Pieces().All(), size.width, size.height);
    return out;
}

std::string count_text(std::int64_t n) {
    return std::to_string(n);
}

std::optional<std::string> refusal_of(const TNestListInput& in) {
    if (in.parts.empty()) return "the nest list holds no parts";
    if (in.parts.size() > max_nest_parts)
        return "the nest list holds " + count_text(std::ssize(in.parts)) + " parts, more than " +
               count_text(static_cast<std::int64_t>(max_nest_parts));
    if (in.stock.empty()) return "no sheet size is given";
    if (in.stock.size() > max_stock_sizes)
        return count_text(std::ssize(in.stock)) + " sheet sizes, more than " +
               count_text(static_cast<std::int64_t>(max_stock_sizes));
    if (!(in.clearance >= 0) || !std::isfinite(in.clearance))
        return "the clearance must be a number of 0 or more";
    if (!(in.margin >= 0) || !std::isfinite(in.margin))
        return "the margin must be a number of 0 or more";
    for (const TStockSheet& s : in.stock)
        if (!std::isfinite(s.width) || !std::isfinite(s.height) || !(s.width > 2 * in.margin) ||
            !(s.height > 2 * in.margin))
            return "a sheet must be larger than twice the margin each way";
    for (const TNestPart& p : in.parts) {
        if (p.quantity < 1 || p.quantity > max_part_quantity)
            return p.name + ": the quantity must be 1 to " + count_text(max_part_quantity);
        if (p.piece.outline.empty() || !(p.piece.area > 0) || !std::isfinite(p.piece.area))
            return p.name + ": the part has no outline to nest";
    }
    return std::nullopt;
}

} // namespace

TNestListResult nest_list(const TNestListInput& in) {
    TNestListResult result;
    if (const auto why = refusal_of(in)) {
        result.refusal = *why;
        return result;
    }
    // The biggest parts first; equal ones in the order of the list.
    std::vector<std::size_t> order(in.parts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return in.parts[a].piece.area > in.parts[b].piece.area;
    });
    // Grid cells about the size of the smallest part's box: a piece looks at few of them.
    double cell = far_away;
    for (const TNestPart& p : in.parts) {
        const TOutlineBox b = outline_box(p.piece.outline);
        cell = std::min(cell, std::max(b.x_max - b.x_min, b.y_max - b.y_min));
    }
    cell = std::max(cell + in.clearance, 1e-6);

    std::vector<std::int64_t> remaining;
    for (const TNestPart& p : in.parts)
        remaining.push_back(p.quantity);
    const auto left_over = [&] {
        return std::any_of(remaining.begin(), remaining.end(), [](auto n) { return n > 0; });
    };
    TLatticeCache kept(in.parts.size());
    while (left_over()) {
        if (std::ssize(result.sheets) >= max_sheets_laid_out) {
            result.refusal = "the order needs more than " + count_text(max_sheets_laid_out) +
                             " different sheets";
            return result;
        }
        // Of the stock sizes, the one that uses its plate best.
        std::optional<TNestListSheet> best;
        for (std::size_t k = 0; k < in.stock.size(); ++k) {
            TSheetOutcome o = lay_sheet(in, k, remaining, order, cell, kept);
            if (o.exceeded) {
                result.refusal =
                    "a sheet took more than " + count_text(max_fill_tests) + " positions to fill";
                return result;
            }
            if (!o.sheet.places.empty() &&
                (!best || o.sheet.yield_percent > best->yield_percent + 1e-9))
                best = std::move(o.sheet);
        }
        if (!best) {
            std::string names;
            for (std::size_t i = 0; i < in.parts.size(); ++i)
                if (remaining[i] > 0) names += (names.empty() ? "" : ", ") + in.parts[i].name;
            result.refusal = names + ": fits on no sheet inside the margin";
            return result;
        }
        // The same sheet again while every part on it still has as many to place: the sheet
        // depends on the quantities only where they run out.
        std::int64_t copies = std::numeric_limits<std::int64_t>::max();
        for (std::size_t i = 0; i < in.parts.size(); ++i)
            if (best->counts[i] > 0) copies = std::min(copies, remaining[i] / best->counts[i]);
        best->copies = copies;
        for (std::size_t i = 0; i < in.parts.size(); ++i)
            remaining[i] -= copies * best->counts[i];
        result.sheets_needed += copies;
        result.sheets.push_back(std::move(*best));
        if (result.sheets_needed > max_nest_sheets) {
            result.refusal = "the order needs more than " + count_text(max_nest_sheets) + " sheets";
            return result;
        }
    }
    return result;
}

const TNestListSheet* nth_sheet(const TNestListResult& result, std::int64_t k) {
    if (k < 0) return nullptr;
    for (const TNestListSheet& s : result.sheets) {
        if (k < s.copies) return &s;
        k -= s.copies;
    }
    return nullptr;
}
