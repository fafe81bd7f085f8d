#include "ElementIndex.h"

#include <algorithm>
#include <cmath>

#include "ElementRenderer.h"

namespace {

// Coordinates beyond this stay out of the grid; such elements are visited every time.
constexpr double grid_limit = 1e12;
// An element spanning more cells than this is visited every time instead of filed in each.
constexpr int max_cells_per_element = 16;
// Cells per filed element, and the most cells a grid gets.
constexpr double cells_per_element = 0.5;
constexpr double max_cells = 4.0e6;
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

    std::vector<TWorldBox> boxes;
    std::vector<int> boxed;
    TWorldBox all{1, 1, -1, -1};
    for (int i = 0; i < n; ++i) {
        const TElement& E = List[i];
        if (inherits_dash(E)) FUsable = false;
        TWorldBox b;
        switch (Classify(E, b)) {
        case Kind::Never:
            break;
        case Kind::Always:
            FAlways.push_back(i);
            break;
        case Kind::Boxed:
            if (boxed.empty()) {
                all = b;
            } else {
                all.x0 = std::min(all.x0, b.x0);
                all.y0 = std::min(all.y0, b.y0);
                all.x1 = std::max(all.x1, b.x1);
                all.y1 = std::max(all.y1, b.y1);
            }
            boxes.push_back(b);
            boxed.push_back(i);
            break;
        }
    }
    List.WatchBelow(n);
    FBounds = all;
    if (boxed.empty()) return;

    const double w = std::max(all.x1 - all.x0, 1e-9);
    const double h = std::max(all.y1 - all.y0, 1e-9);
    const double cells =
        std::clamp(cells_per_element * static_cast<double>(boxed.size()), 1.0, max_cells);
    FNx = static_cast<int>(std::clamp(std::ceil(std::sqrt(cells * w / h)), 1.0, cells));
    FNy = static_cast<int>(std::clamp(std::ceil(cells / FNx), 1.0, cells));
    FCellW = w / FNx;
    FCellH = h / FNy;

    auto cell_x = [&](double x) {
        return std::clamp(static_cast<int>(std::floor((x - all.x0) / FCellW)), 0, FNx - 1);
    };
    auto cell_y = [&](double y) {
        return std::clamp(static_cast<int>(std::floor((y - all.y0) / FCellH)), 0, FNy - 1);
    };

    // Counting pass, then filling pass.
    const std::size_t cell_count = static_cast<std::size_t>(FNx) * static_cast<std::size_t>(FNy);
    FStart.assign(cell_count + 1, 0);
    std::vector<bool> big(boxed.size(), false);
    for (std::size_t k = 0; k < boxed.size(); ++k) {
        const TWorldBox& b = boxes[k];
        const int x0 = cell_x(b.x0), x1 = cell_x(b.x1), y0 = cell_y(b.y0), y1 = cell_y(b.y1);
        if (std::int64_t{x1 - x0 + 1} * (y1 - y0 + 1) > max_cells_per_element) {
            big[k] = true;
            continue;
        }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                ++FStart[static_cast<std::size_t>(y) * FNx + x + 1];
    }
    for (std::size_t c = 1; c <= cell_count; ++c)
        FStart[c] += FStart[c - 1];
    FCells.resize(FStart[cell_count]);
    std::vector<std::uint32_t> next(FStart.begin(), FStart.end() - 1);
    for (std::size_t k = 0; k < boxed.size(); ++k) {
        if (big[k]) {
            FAlways.push_back(boxed[k]);
            continue;
        }
        const TWorldBox& b = boxes[k];
        const int x0 = cell_x(b.x0), x1 = cell_x(b.x1), y0 = cell_y(b.y0), y1 = cell_y(b.y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                FCells[next[static_cast<std::size_t>(y) * FNx + x]++] =
                    static_cast<std::uint32_t>(boxed[k]);
    }
    std::sort(FAlways.begin(), FAlways.end());
}

void TElementIndex::Query(const TWorldBox& Box, std::vector<int>& Out) const {
    Out.clear();
    if (FNx > 0 && Box.x1 >= FBounds.x0 && Box.x0 <= FBounds.x1 && Box.y1 >= FBounds.y0 &&
        Box.y0 <= FBounds.y1) {
        auto cell = [](double v, double origin, double size, int count) {
            return std::clamp(static_cast<int>(std::floor((v - origin) / size)), 0, count - 1);
        };
        const int x0 = cell(std::max(Box.x0, FBounds.x0), FBounds.x0, FCellW, FNx);
        const int x1 = cell(std::min(Box.x1, FBounds.x1), FBounds.x0, FCellW, FNx);
        const int y0 = cell(std::max(Box.y0, FBounds.y0), FBounds.y0, FCellH, FNy);
        const int y1 = cell(std::min(Box.y1, FBounds.y1), FBounds.y0, FCellH, FNy);
        for (int y = y0; y <= y1; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * FNx;
            for (std::size_t c = row + x0; c <= row + x1; ++c)
                Out.insert(Out.end(), FCells.begin() + FStart[c], FCells.begin() + FStart[c + 1]);
        }
    }
    Out.insert(Out.end(), FAlways.begin(), FAlways.end());
    Out.insert(Out.end(), FChanged.begin(), FChanged.end());
    std::sort(Out.begin(), Out.end());
    Out.erase(std::unique(Out.begin(), Out.end()), Out.end());
}
