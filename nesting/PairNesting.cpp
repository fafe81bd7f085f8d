/*
 * Builds the pairs layouts and the bookkeeping every layout shares. pair_layouts samples how a
 * piece and its half-turned copy can meet, keeps the most compact pairs and fills the sheet with
 * each pair's lattice, along and across, keeping the best of each. finish_layout derives count,
 * yield and remnant from the places, for those layouts and for grids converted by grid_as_layout.
 * best_layout chooses among all of them, and sheets_for turns a layout's count into the sheets a
 * quantity takes.
 */
#include "PairNesting.h"

#include "LatticeNesting.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

void finish_layout(TNestLayout& layout, const TNestInput& in) {
    const double W = in.sheet_width, H = in.sheet_height;
    // Grid layouts arrive with their full count, which may exceed the places drawn; only a layout
    // without a count counts its places.
    if (layout.count == 0) layout.count = std::ssize(layout.places);
    layout.yield_percent =
        W > 0 && H > 0 ? static_cast<double>(layout.count) * in.piece.area / (W * H) * 100 : 0;
    if (layout.places.empty()) {
        layout.remnant = {W, H};
        return;
    }
    // This is the bounding box of every placed piece. The strips right of, left of, above and
    // below it are the remnant candidates, and the largest one with positive sides wins. A 1000 ×
    // 500 sheet used from x 0 to 600 over its full height leaves only the right strip, 400 × 500.
    TOutlineBox used = place_box(in.piece, layout.places.front());
    for (const TPiecePlace& p : layout.places)
        used = joined(used, place_box(in.piece, p));
    const TRemnant strips[] = {
        {W - used.x_max, H}, {used.x_min, H}, {W, H - used.y_max}, {W, used.y_min}};
    layout.remnant = {0, 0};
    for (const TRemnant& s : strips)
        if (s.width > 0 && s.height > 0 &&
            s.width * s.height > layout.remnant.width * layout.remnant.height)
            layout.remnant = s;
}

std::vector<TNestLayout> pair_layouts(const TNestInput& in) {
    std::vector<TNestLayout> layouts;
    const double W = in.sheet_width, H = in.sheet_height, m = in.margin, cl = in.clearance;
    if (in.piece.outline.empty() || !(in.piece.area > 0) || !(cl >= 0) || !(m >= 0) ||
        !(W - 2 * m > 0) || !(H - 2 * m > 0))
        return layouts;
    // Pairs packed at best as tightly as the pieces' own area allows: beyond the drawn
    // copies the layout would be counted without being drawn.
    if ((W - 2 * m) * (H - 2 * m) / in.piece.area > static_cast<double>(max_drawn_copies))
        return layouts;

    const TGauge g = gauge_of(W, H);
    // Areas of pairs that differ by less than this are one: the order of equals stays as tried.
    const double same_area = g.eps * std::max(W, H);
    for (int turn : {0, 1}) {
        const TCluster p = single(in.piece, turn), q = single(in.piece, turn + 2);
        const double wp = width(p.box), hp = height(p.box);
        // The partner's offsets across the piece; of each approach the two most compact pairs.
        std::vector<std::pair<double, TCluster>> right, above;
        constexpr int samples = 16;
        for (int i = 0; i <= samples; ++i) {
            const double f = static_cast<double>(i) / samples;
            // The offsets run from -height(q) to hp in 16 equal steps, so the partner slides along
            // the piece's whole side, from just below it to just above it.
            TCluster a = pair_from_right(p, q, -height(q.box) + f * (hp + height(q.box)), cl, g);
            TCluster b = pair_from_above(p, q, -width(q.box) + f * (wp + width(q.box)), cl, g);
            right.emplace_back(width(a.box) * height(a.box), std::move(a));
            above.emplace_back(width(b.box) * height(b.box), std::move(b));
        }
        for (auto* list : {&right, &above})
            for (auto& [area, pair] : *list)
                area = std::round(area / same_area);
        auto by_area = [](const auto& x, const auto& y) { return x.first < y.first; };
        std::stable_sort(right.begin(), right.end(), by_area);
        std::stable_sort(above.begin(), above.end(), by_area);
        std::vector<TLattice> lattices;
        for (const auto* list : {&right, &above})
            for (std::size_t k = 0; k < 2 && k < list->size(); ++k)
                lattices.push_back(lattice_of((*list)[k].second, cl, g));

        for (bool across : {false, true}) {
            TNestLayout best;
            for (const TLattice& l : lattices) {
                TNestLayout layout;
                // Across fills the sheet with its sides swapped, then turns the places back onto
                // the W × H sheet.
                layout.places = across ? turned_back(fill(l, H, W, m, g), W) : fill(l, W, H, m, g);
                finish_layout(layout, in);
                if (better(layout, best)) best = std::move(layout);
            }
            // Rows across turn the piece a quarter further.
            const int shown = (turn + (across ? 1 : 0)) % 2;
            best.name = std::string("pairs ") + (across ? "across" : "along") + ", piece at " +
                        (shown ? "90" : "0");
            finish_layout(best, in);
            layouts.push_back(std::move(best));
        }
    }
    return layouts;
}

TNestLayout grid_as_layout(const TSheet& grid, bool turned, const TNestInput& in) {
    TNestLayout layout;
    layout.name = turned ? "grid turned" : "grid";
    layout.count = grid.count;
    layout.places.reserve(grid.placements.size());
    for (const TPlacement& p : grid.placements) {
        // The turned grid lies H across and W high from x 0, and (x, y) → (W − y, x) with one
        // quarter turn lays it onto the sheet as entered. The grid as given spans −W to 0, so it
        // shifts right by W.
        if (turned)
            layout.places.push_back({{in.sheet_width - p.apex.y, p.apex.x}, 1});
        else
            layout.places.push_back({{p.apex.x + in.sheet_width, p.apex.y}, 0});
    }
    finish_layout(layout, in);
    return layout;
}

std::size_t best_layout(const std::vector<TNestLayout>& layouts) {
    std::size_t best = 0;
    // The comparison is strict, so on a tie the earlier layout stays; an empty list also gives 0.
    for (std::size_t i = 1; i < layouts.size(); ++i)
        if (better(layouts[i], layouts[best])) best = i;
    return best;
}

std::optional<TQuantity> sheets_for(std::int64_t quantity, const TNestLayout& layout,
                                    const TNestInput& in) {
    if (quantity <= 0 || layout.count <= 0) return std::nullopt;
    TQuantity q;
    q.pieces = quantity;
    // This is a ceiling division: 25 pieces at 10 a sheet take 3 sheets, and the last one holds 5.
    q.sheets = (quantity - 1) / layout.count + 1;
    q.last_sheet = quantity - (q.sheets - 1) * layout.count;
    q.yield_percent = static_cast<double>(quantity) * in.piece.area /
                      (static_cast<double>(q.sheets) * in.sheet_width * in.sheet_height) * 100;
    return q;
}
