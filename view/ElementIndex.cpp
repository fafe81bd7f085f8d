#include "ElementIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "ElementRenderer.h"

namespace {

// Coordinates beyond this stay out of the grid; such elements are visited every time.
constexpr double grid_limit = 1e12;
// An element spanning more cells than this is visited every time instead of filed in each.
constexpr int max_cells_per_element = 64;
// At most this many cells per filed element, and in all (cell numbers fit 16 bits a side).
constexpr double cells_per_element = 0.5;
constexpr double max_cells = 4.0e6;
constexpr double max_cells_a_side = 65535;
// Changes since the build that a query walks before the grid is rebuilt.
constexpr int min_pending = 4096;

bool finite_box(const TWorldBox& b) {
    return std::abs(b.x0) <= grid_limit && std::abs(b.x1) <= grid_limit &&
           std::abs(b.y0) <= grid_limit && std::abs(b.y1) <= grid_limit;
}

// True when drawing E strokes with a dash it takes from the element drawn before it.
bool inherits_dash(const TElement& E) {
    switch (E.Etype()) {
    case 2:
    case 3:
    case 4:
    case 12:
        return !dash_for_linetype(E.linetype()).has_value();
    default:
        return false;
    }
}

} // namespace

TElementIndex::Kind TElementIndex::Classify(const TElement& E, TWorldBox& Box) {
    const coordsx& c = E.Coords();
    switch (E.Etype()) {
    case 1: // the marker's few pixels come from the query's margin
        Box = {c[1], c[2], c[1], c[2]};
        break;
    case 2:
        Box = {std::min(c[1], c[4]), std::min(c[2], c[5]), std::max(c[1], c[4]),
               std::max(c[2], c[5])};
        break;
    case 3: {
        // Only arcs in the drawing's own plane lie where their centre and radius say.
        if (E.view() != 1) return Kind::Always;
        const double r = std::abs(c[4]);
        Box = {c[1] - r, c[2] - r, c[1] + r, c[2] + r};
        break;
    }
    case 4: {
        const double r = std::abs(c[4]);
        Box = {c[1] - r, c[2] - r, c[1] + r, c[2] + r};
        break;
    }
    // Texts and rectangles pass the canvas fill colour on; images, ellipses and candles are
    // rare. All of them are simply visited every time.
    case 5:
    case 10:
    case 12:
    case 13:
    case 15:
        return Kind::Always;
    default: // nothing else is drawn at all
        return Kind::Never;
    }
    return finite_box(Box) ? Kind::Boxed : Kind::Always;
}

void TElementIndex::Update(TElements& List) {
    const int n = List.Count();
    const std::vector<int>& touched = List.Touched();
    const std::size_t pending =
        FChanged.size() + touched.size() + static_cast<std::size_t>(std::max(n - FAddedFrom, 0));
    if (List.Layout() != FLayout || n < FFiled ||
        pending > static_cast<std::size_t>(std::max(min_pending, FFiled / 8))) {
        Rebuild(List);
        return;
    }
    for (int i : touched)
        Refile(List, i);
    for (int i = FAddedFrom; i < n; ++i)
        Refile(List, i);
    FAddedFrom = n;
    FMarks.resize((static_cast<std::size_t>(n) + 63) / 64, 0);
    List.ClearTouched();
    std::sort(FChanged.begin(), FChanged.end());
    FChanged.erase(std::unique(FChanged.begin(), FChanged.end()), FChanged.end());
}

void TElementIndex::Refile(const TElements& List, int Index) {
    const TElement& E = List[Index];
    if (inherits_dash(E)) FUsable = false;
    FChanged.push_back(Index);
}

void TElementIndex::Rebuild(TElements& List) {
    const int n = List.Count();
    FLayout = List.Layout();
    FFiled = FAddedFrom = n;
    FUsable = true;
    FAlways.clear();
    FChanged.clear();
    FCells.clear();
    FStart.clear();
    FNx = FNy = 0;

    // First walk: what takes part, the bounds, and a sample of element sizes.
    const auto first = List.begin();
    TWorldBox all{1, 1, -1, -1};
    int boxed = 0;
    std::vector<double> sizes;
    const int sample_step = std::max(1, n / 4096);
    for (int i = 0; i < n; ++i) {
        const TElement& E = first[i];
        if (inherits_dash(E)) FUsable = false;
        TWorldBox b;
        const Kind kind = Classify(E, b);
        if (kind == Kind::Always) FAlways.push_back(i);
        if (kind != Kind::Boxed) continue;
        if (boxed++ == 0) {
            all = b;
        } else {
            all.x0 = std::min(all.x0, b.x0);
            all.y0 = std::min(all.y0, b.y0);
            all.x1 = std::max(all.x1, b.x1);
            all.y1 = std::max(all.y1, b.y1);
        }
        if (i % sample_step == 0) sizes.push_back(std::max(b.x1 - b.x0, b.y1 - b.y0));
    }
    List.WatchBelow(n);
    FMarks.assign((static_cast<std::size_t>(n) + 63) / 64, 0);
    FBounds = all;
    if (boxed == 0) return;

    // Cells twice the typical element wide, so that most elements fall in one to four of
    // them; never more cells than the grid may have.
    const double w = std::max(all.x1 - all.x0, 1e-9);
    const double h = std::max(all.y1 - all.y0, 1e-9);
    std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
    double cell = 2 * sizes[sizes.size() / 2];
    cell = std::max(cell, std::sqrt(w * h / std::min(max_cells, cells_per_element * boxed)));
    FNx = static_cast<int>(std::clamp(std::ceil(w / cell), 1.0, max_cells_a_side));
    FNy = static_cast<int>(
        std::clamp(std::ceil(h / cell), 1.0, std::min(max_cells_a_side, max_cells / FNx)));
    FCellW = w / FNx;
    FCellH = h / FNy;

    // Second walk: each element's box in 256ths of a cell, counted per cell; big ones are
    // visited always. The cell of a fine coordinate is that coordinate over 256, exactly.
    struct TRange {
        std::uint32_t index;
        std::int32_t x0, y0, x1, y1;
    };
    std::vector<TRange> ranges;
    ranges.reserve(static_cast<std::size_t>(boxed));
    const std::size_t cell_count = static_cast<std::size_t>(FNx) * static_cast<std::size_t>(FNy);
    FStart.assign(cell_count + 1, 0);
    for (int i = 0; i < n; ++i) {
        TWorldBox b;
        if (Classify(first[i], b) != Kind::Boxed) continue;
        const std::uint32_t tag = first[i].Etype() == 1 ? marker_bit : 0;
        const TRange r{static_cast<std::uint32_t>(i) | tag, fine_x(b.x0, false),
                       fine_y(b.y0, false), fine_x(b.x1, true), fine_y(b.y1, true)};
        const int x0 = cell_of(r.x0, FNx), x1 = cell_of(r.x1, FNx);
        const int y0 = cell_of(r.y0, FNy), y1 = cell_of(r.y1, FNy);
        if (std::int64_t{x1 - x0 + 1} * (y1 - y0 + 1) > max_cells_per_element) {
            FAlways.push_back(i);
            continue;
        }
        ranges.push_back(r);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                ++FStart[static_cast<std::size_t>(y) * FNx + x + 1];
    }
    for (std::size_t c = 1; c <= cell_count; ++c)
        FStart[c] += FStart[c - 1];
    FCells.resize(FStart[cell_count]);
    std::vector<std::uint32_t> next(FStart.begin(), FStart.end() - 1);
    for (const TRange& r : ranges) {
        const int x0 = cell_of(r.x0, FNx), x1 = cell_of(r.x1, FNx);
        const int y0 = cell_of(r.y0, FNy), y1 = cell_of(r.y1, FNy);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                FCells[next[static_cast<std::size_t>(y) * FNx + x]++] = {
                    r.index, in_cell(r.x0, x), in_cell(r.y0, y), in_cell(r.x1, x),
                    in_cell(r.y1, y)};
    }
    std::sort(FAlways.begin(), FAlways.end());
}

void TElementIndex::Query(const TWorldBox& Box, const TWorldBox& Markers,
                          std::vector<int>& Out) const {
    Out.clear();
    std::size_t lo = FMarks.size() * 64, hi = 0;
    const auto mark = [&](std::size_t i) {
        FMarks[i >> 6] |= std::uint64_t{1} << (i & 63);
        lo = std::min(lo, i);
        hi = std::max(hi, i);
    };
    // The part of a box inside the grid, in fine coordinates.
    struct TFine {
        std::int32_t x0, y0, x1, y1;
    };
    const auto fine_box = [&](const TWorldBox& b) {
        return TFine{
            fine_x(std::max(b.x0, FBounds.x0), false), fine_y(std::max(b.y0, FBounds.y0), false),
            fine_x(std::min(b.x1, FBounds.x1), true), fine_y(std::min(b.y1, FBounds.y1), true)};
    };
    const auto meets = [this](const TWorldBox& b) {
        return b.x1 >= FBounds.x0 && b.x0 <= FBounds.x1 && b.y1 >= FBounds.y0 && b.y0 <= FBounds.y1;
    };
    if (FNx > 0 && (meets(Box) || meets(Markers))) {
        // Outside the grid a box is empty: its fine edges cross.
        const TFine q = meets(Box) ? fine_box(Box) : TFine{1, 1, 0, 0};
        const TFine m = fine_box(Markers);
        // A box's part in one row or column of cells, in 255ths; empty (-1) where the box
        // does not reach that row or column.
        struct TSpan {
            int lo, hi;
        };
        const auto span = [](std::int32_t f0, std::int32_t f1, int cell, int count) {
            if (f1 < f0 || cell < cell_of(f0, count) || cell > cell_of(f1, count))
                return TSpan{0, -1};
            return TSpan{in_cell(f0, cell), in_cell(f1, cell)};
        };
        const int x0 = cell_of(std::min(q.x0, m.x0), FNx), x1 = cell_of(std::max(q.x1, m.x1), FNx);
        const int y0 = cell_of(std::min(q.y0, m.y0), FNy), y1 = cell_of(std::max(q.y1, m.y1), FNy);
        for (int y = y0; y <= y1; ++y) {
            const TSpan qy = span(q.y0, q.y1, y, FNy), my = span(m.y0, m.y1, y, FNy);
            for (int x = x0; x <= x1; ++x) {
                const TSpan qx = span(q.x0, q.x1, x, FNx), mx = span(m.x0, m.x1, x, FNx);
                const std::size_t c = static_cast<std::size_t>(y) * FNx + x;
                const TFiling* f = FCells.data() + FStart[c];
                const TFiling* const end = FCells.data() + FStart[c + 1];
                for (; f != end; ++f) {
                    const bool marker = (f->index & marker_bit) != 0;
                    const TSpan& bx = marker ? mx : qx;
                    const TSpan& by = marker ? my : qy;
                    if (f->x1 >= bx.lo && f->x0 <= bx.hi && f->y1 >= by.lo && f->y0 <= by.hi)
                        mark(f->index & ~marker_bit);
                }
            }
        }
    }
    if (!FChanged.empty() && static_cast<std::size_t>(FChanged.back()) >= FMarks.size() * 64)
        FMarks.resize(static_cast<std::size_t>(FChanged.back()) / 64 + 1, 0);
    for (const int i : FAlways)
        mark(static_cast<std::size_t>(i));
    for (const int i : FChanged)
        mark(static_cast<std::size_t>(i));
    // The marks read out in order; each word is cleared as it is read.
    for (std::size_t w = lo >> 6; w <= (hi >> 6) && lo <= hi; ++w) {
        std::uint64_t bits = FMarks[w];
        FMarks[w] = 0;
        while (bits != 0) {
            Out.push_back(
                static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
            bits &= bits - 1;
        }
    }
}
