#include "ElementIndex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
// Elements the build looks at to choose the grid.
constexpr int sample_size = 4096;

// Line types that take their dash from the element drawn before.
const std::array<bool, 32> inherits = [] {
    std::array<bool, 32> t{};
    for (int k = 0; k < 32; ++k)
        t[static_cast<std::size_t>(k)] = !dash_for_linetype(k).has_value();
    return t;
}();

// True when drawing E strokes with a dash it takes from the element drawn before it. The
// build asks this of every element: the common line types are looked up in a table (a tenth
// of the build when it called the lookup instead).
bool inherits_dash(const TElement& E) {
    switch (E.Etype()) {
    case 2:
    case 3:
    case 4:
    case 12: {
        const int linetype = E.linetype();
        return linetype >= 0 && linetype < 32 ? inherits[static_cast<std::size_t>(linetype)]
                                              : !dash_for_linetype(linetype).has_value();
    }
    default:
        return false;
    }
}

// x and y side by side. The build classifies every element of the drawing: with both axes
// in one value the compiler keeps min and max free of branches, which on lines lying every
// which way would be mispredicted half the time.
using TPair = double __attribute__((vector_size(16)));

TPair low(TPair a, TPair b) {
    return a < b ? a : b;
}
TPair high(TPair a, TPair b) {
    return a < b ? b : a;
}

using TInts = std::int32_t __attribute__((vector_size(16)));

// Four values clamped to 0 .. 255, the first in the low byte.
std::uint32_t saturated_bytes(TInts v) {
#ifdef __SSE2__
    const __m128i words = _mm_packs_epi32(reinterpret_cast<__m128i>(v), __m128i{});
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, __m128i{})));
#else
    v = v < 0 ? TInts{} : v;
    v = v > 255 ? TInts{} + 255 : v;
    return static_cast<std::uint32_t>(v[0] | v[1] << 8 | v[2] << 16 | v[3] << 24);
#endif
}

// A box's four fine edges (low x, low y, high x, high y) placed in the reach of the cell whose
// column and row Cell holds twice over, as TElementIndex::in_reach places each: the filed box's
// bytes, the first in the low byte.
std::uint32_t reach_bytes(TInts Fine, TInts Cell) {
    return saturated_bytes((Fine - (Cell << 8) + TInts{128, 128, 129, 129}) >> 1);
}

// An element's box as its low and high corner.
struct TCorners {
    TPair lo, hi;
};

// A box's corners in the grid's fine coordinates (see TAxis), both at once: low x, low y,
// high x, high y. The build and the queries map through this one function, so that they
// agree to the last bit.
struct TFineMap {
    TPair origin, scale, limit;
    TInts operator()(const TCorners& b) const {
        const TPair lo = high(low((b.lo - origin) * scale, limit), TPair{});
        const TPair hi = high(low((b.hi - origin) * scale, limit), TPair{});
        return __builtin_convertvector(__builtin_shufflevector(lo, hi, 0, 1, 2, 3), TInts) +
               TInts{0, 0, 1, 1};
    }
};

template <class TAxis> TFineMap fine_map(const TAxis& X, const TAxis& Y) {
    return {TPair{X.origin, Y.origin}, TPair{X.scale, Y.scale}, TPair{X.limit, Y.limit}};
}

// As TElementIndex::Classify; false for NaN too.
bool within_grid_limit(const TCorners& b) {
    const auto ok = (b.lo >= -grid_limit) & (b.hi <= grid_limit);
    return (ok[0] & ok[1]) != 0;
}

[[gnu::always_inline]] inline TElementIndex::Kind classify(const TElement& E, TCorners& Box) {
    using Kind = TElementIndex::Kind;
    const coordsx& c = E.Coords();
    const int type = E.Etype();
    if (type == 2) {
        const TPair p{c[1], c[2]}, q{c[4], c[5]};
        Box = {low(p, q), high(p, q)};
    } else if (type == 3 || type == 4) {
        // Only arcs in the drawing's own plane lie where their centre and radius say.
        if (type == 3 && E.view() != 1) return Kind::Always;
        const double r = std::abs(c[4]);
        const TPair centre{c[1], c[2]}, reach{r, r};
        Box = {centre - reach, centre + reach};
    } else if (type == 1) { // the marker's few pixels come from the query's margin
        const TPair p{c[1], c[2]};
        Box = {p, p};
    } else {
        // Texts and rectangles pass the canvas fill colour on; images, ellipses and candles
        // are rare. All of them are simply visited every time. Nothing else is drawn at all.
        const bool drawn = type == 5 || type == 10 || type == 12 || type == 13 || type == 15;
        return drawn ? Kind::Always : Kind::Never;
    }
    return within_grid_limit(Box) ? Kind::Boxed : Kind::Always;
}

} // namespace

TElementIndex::Kind TElementIndex::Classify(const TElement& E, TWorldBox& Box) {
    TCorners b;
    const Kind kind = classify(E, b);
    if (kind == Kind::Boxed) Box = {b.lo[0], b.lo[1], b.hi[0], b.hi[1]};
    return kind;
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
    FBounds = {1, 1, -1, -1};
    List.WatchBelow(n);
    FMarks.assign((static_cast<std::size_t>(n) + 63) / 64, 0);
    const auto first = List.begin();

    // The grid is laid out from a sample of the elements: its frame around their boxes, its
    // cells four times their typical size, so that nearly all are filed once.
    // Elements beyond the frame land in its edge cells; a query clamped like them still
    // finds them, only with less to tell them apart.
    std::vector<double> sizes;
    TCorners frame{};
    const auto sample = [&](int i) {
        TCorners b;
        if (classify(first[i], b) != Kind::Boxed) return;
        frame = sizes.empty() ? b : TCorners{low(frame.lo, b.lo), high(frame.hi, b.hi)};
        const TPair size = b.hi - b.lo;
        sizes.push_back(std::max(size[0], size[1]));
    };
    const int step = std::max(1, n / sample_size);
    for (int i = 0; i < n; i += step)
        sample(i);
    for (int i = 0; i < n && sizes.empty(); ++i) // a sample of texts and the like only
        sample(i);
    const double w = std::max(frame.hi[0] - frame.lo[0], 1e-9);
    const double h = std::max(frame.hi[1] - frame.lo[1], 1e-9);
    double cell = w + h; // nothing to file at all: one cell that stays empty
    if (!sizes.empty()) {
        const double boxed = static_cast<double>(sizes.size()) * n / (n + step - 1) * step;
        std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
        cell = std::max(4 * sizes[sizes.size() / 2],
                        std::sqrt(w * h / std::min(max_cells, cells_per_element * boxed)));
    }
    FNx = static_cast<int>(std::clamp(std::ceil(w / cell), 1.0, max_cells_a_side));
    FNy = static_cast<int>(
        std::clamp(std::ceil(h / cell), 1.0, std::min(max_cells_a_side, max_cells / FNx)));
    FAxisX = {frame.lo[0], 256.0 * FNx / w, 256.0 * FNx};
    FAxisY = {frame.lo[1], 256.0 * FNy / h, 256.0 * FNy};

    // One walk over all elements: what takes part, the exact bounds, whether a dash is
    // inherited, and where each element is filed, counted per cell; then the filings are
    // sorted into their cells by counting. An element no bigger than a cell goes to the cell
    // of its centre; nearly all do, and their places are noted by element, eight bytes each
    // (the build's memory is fresh pages, a good part of its time). Per axis, a bigger one
    // takes every cell it crosses, or the cell of its centre where it is small; those
    // filings are listed apart.
    TCorners all{TPair{} + HUGE_VAL, TPair{} - HUGE_VAL};
    bool inherited = false;
    struct TPlace {
        std::uint32_t cell; // with marker_bit for a point; none when not filed alone
        std::uint32_t box;  // the box in the cell's reach: x0, y0, x1, y1 from the low byte
    };
    constexpr std::uint32_t none = ~marker_bit;
    std::vector<TPlace, TLargePageAllocator<TPlace>> places(static_cast<std::size_t>(n));
    struct TSpread {
        std::uint32_t cell, tag, box;
    };
    std::vector<TSpread> spread;
    // Copies the walk keeps in registers: the places it writes could alias the members.
    const TFineMap fine = fine_map(FAxisX, FAxisY);
    const int nx = FNx, ny = FNy;
    const TInts last_cell{nx - 1, ny - 1, nx - 1, ny - 1};
    // Filings per cell, counted as they are found, one place on.
    const std::size_t cell_count = static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny);
    FStart.assign(cell_count + 1, 0);
    std::uint32_t* const counts = FStart.data() + 1;
    const auto cells_of = [](std::int32_t f0, std::int32_t f1, int count) {
        const bool small = f1 - f0 <= 256;
        return std::pair{cell_of(small ? (f0 + f1) >> 1 : f0, count),
                         cell_of(small ? (f0 + f1) >> 1 : f1, count)};
    };
    for (int i = 0; i < n; ++i) {
        const TElement& E = first[i];
        TPlace& place = places[static_cast<std::size_t>(i)];
        inherited |= inherits_dash(E);
        TCorners b;
        const Kind kind = classify(E, b);
        if (kind != Kind::Boxed) {
            if (kind == Kind::Always) FAlways.push_back(i);
            place.cell = none;
            continue;
        }
        all = {low(all.lo, b.lo), high(all.hi, b.hi)};
        const TInts f = fine(b);
        const TInts turned = __builtin_shufflevector(f, f, 2, 3, 0, 1);
        const TInts size = turned - f; // in lanes 0 and 1
        const std::uint32_t marker = E.Etype() == 1 ? marker_bit : 0;
        if (size[0] <= 256 && size[1] <= 256) {
            TInts cell = ((f + turned) >> 1) >> 8; // of the centre
            cell = cell > last_cell ? last_cell : cell;
            const std::uint32_t c =
                static_cast<std::uint32_t>(cell[1]) * static_cast<std::uint32_t>(nx) +
                static_cast<std::uint32_t>(cell[0]);
            ++counts[c];
            place = {c | marker, reach_bytes(f, cell)};
            continue;
        }
        place.cell = none;
        const auto [x0, x1] = cells_of(f[0], f[2], nx);
        const auto [y0, y1] = cells_of(f[1], f[3], ny);
        if (std::int64_t{x1 - x0 + 1} * (y1 - y0 + 1) > max_cells_per_element) {
            FAlways.push_back(i);
            continue;
        }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const std::uint32_t c =
                    static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(nx) +
                    static_cast<std::uint32_t>(x);
                ++counts[c];
                spread.push_back(
                    {c, marker | static_cast<std::uint32_t>(i), reach_bytes(f, TInts{x, y, x, y})});
            }
    }
    FUsable = !inherited;
    if (all.lo[0] <= all.hi[0]) // some element had a box
        FBounds = {all.lo[0], all.lo[1], all.hi[0], all.hi[1]};

    for (std::size_t c = 1; c <= cell_count; ++c)
        FStart[c] += FStart[c - 1];
    FCells.resize(FStart[cell_count]);
    std::vector<std::uint32_t, TLargePageAllocator<std::uint32_t>> next(FStart.begin(),
                                                                        FStart.end() - 1);
    const auto file = [&](std::uint32_t cell, std::uint32_t tag, std::uint32_t box) {
        FCells[next[cell]++] = {
            tag, static_cast<std::uint8_t>(box), static_cast<std::uint8_t>(box >> 8),
            static_cast<std::uint8_t>(box >> 16), static_cast<std::uint8_t>(box >> 24)};
    };
    for (std::size_t i = 0; i < places.size(); ++i) {
        const TPlace place = places[i];
        if (place.cell != none)
            file(place.cell & ~marker_bit,
                 (place.cell & marker_bit) | static_cast<std::uint32_t>(i), place.box);
    }
    for (const TSpread& f : spread)
        file(f.cell, f.tag, f.box);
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
    const TFineMap fine = fine_map(FAxisX, FAxisY);
    const auto fine_box = [&](const TWorldBox& b) {
        const TInts f = fine({TPair{std::max(b.x0, FBounds.x0), std::max(b.y0, FBounds.y0)},
                              TPair{std::min(b.x1, FBounds.x1), std::min(b.y1, FBounds.y1)}});
        return TFine{f[0], f[1], f[2], f[3]};
    };
    const auto meets = [this](const TWorldBox& b) {
        return b.x1 >= FBounds.x0 && b.x0 <= FBounds.x1 && b.y1 >= FBounds.y0 && b.y0 <= FBounds.y1;
    };
    if (FNx > 0 && (meets(Box) || meets(Markers))) {
        // Outside the grid a box is empty: its fine edges cross.
        const TFine q = meets(Box) ? fine_box(Box) : TFine{1, 1, 0, 0};
        const TFine m = fine_box(Markers);
        // The cells whose reach a box's fine edges f0 .. f1 meet, along one axis.
        const auto first_cell = [](std::int32_t f0) { return std::max((f0 - 384 + 255) >> 8, 0); };
        const auto last_cell = [](std::int32_t f1, int count) {
            return std::min((f1 + 128) >> 8, count - 1);
        };
        // A box's part in the reach of one row or column of cells; empty (-1) where the box
        // does not meet that reach.
        struct TSpan {
            int lo, hi;
        };
        const auto span = [&](std::int32_t f0, std::int32_t f1, int cell, int count) {
            if (f1 < f0 || cell < first_cell(f0) || cell > last_cell(f1, count))
                return TSpan{0, -1};
            return TSpan{in_reach(f0, cell, false), in_reach(f1, cell, true)};
        };
        const int x0 = first_cell(std::min(q.x0, m.x0)), x1 = last_cell(std::max(q.x1, m.x1), FNx);
        const int y0 = first_cell(std::min(q.y0, m.y0)), y1 = last_cell(std::max(q.y1, m.y1), FNy);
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
