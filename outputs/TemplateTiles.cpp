/*
 * Splits a pattern's outline into printable pages. The paper size less its margins gives each
 * page's cell, neighbouring cells share the overlap, and the grid of cells is centred on the
 * outline's extent. tile_pattern builds the grid and keeps only the cells the outline touches.
 * outline_touches decides this: first it looks for a line or arc that reaches the cell, otherwise
 * it asks whether the cell's centre lies inside the outline. Pages are labelled with row letters
 * and column numbers, rows counted from the top.
 */
#include "TemplateTiles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace {

constexpr double degrees_per_radian = 180 / std::numbers::pi;

// Where the arc's sweep holds the direction `angle` (degrees), with a little slack so that
// an end point computed from the other side still counts.
bool on_arc(const TVectorArc& a, double angle) {
    // The angle is measured from the start and brought into [0, 360): start 350 and angle 10 give
    // 20. The upper slack accepts an angle just before the start.
    double from_start = std::fmod(angle - a.start_angle, 360.0);
    if (from_start < 0) from_start += 360;
    const double slack = 1e-9;
    return from_start <= a.Sweep() + slack || from_start >= 360 - slack;
}

bool line_touches(const TVectorLine& l, const TVectorBox& b) {
    // Liang-Barsky: clip the parameter range [0, 1] against the four sides.
    double t0 = 0, t1 = 1;
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const std::array<std::pair<double, double>, 4> sides = {
        {{-dx, l.x1 - b.left}, {dx, b.right - l.x1}, {-dy, l.y1 - b.bottom}, {dy, b.top - l.y1}}};
    for (const auto& [p, q] : sides) {
        // A line parallel to this side lies wholly outside when its start is beyond it, otherwise
        // this side sets no limit.
        if (p == 0) {
            if (q < 0) return false;
            continue;
        }
        const double t = q / p;
        // p < 0 means the line enters through this side, so it raises the lower bound; otherwise
        // it leaves and lowers the upper bound. An empty range means no part lies in the box.
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// The arc meets the box when one of its ends is inside or it crosses a side; an arc that
// does neither lies wholly outside.
bool arc_touches(const TVectorArc& a, const TVectorBox& b) {
    // An arc lying wholly inside the box is caught here by its ends.
    if (b.Contains(a.StartX(), a.StartY()) || b.Contains(a.EndX(), a.EndY())) return true;
    const auto crosses = [&](bool vertical, double at, double from, double to) {
        // The circle against the line x = at (vertical) or y = at.
        const double d = at - (vertical ? a.cx : a.cy);
        // The line misses the circle altogether. A tangent point, with h of 0, is still tested.
        if (std::fabs(d) > a.radius) return false;
        const double h = std::sqrt(a.radius * a.radius - d * d);
        for (const double s : {h, -h}) {
            const double along = (vertical ? a.cy : a.cx) + s;
            if (along < from || along > to) continue;
            // The meeting point is (cx + d, cy + s) on a vertical side and (cx + s, cy + d) on a
            // horizontal one. atan2 takes its offsets from the centre in that order.
            const double angle = vertical ? std::atan2(s, d) : std::atan2(d, s);
            if (on_arc(a, angle * degrees_per_radian)) return true;
        }
        return false;
    };
    return crosses(true, b.left, b.bottom, b.top) || crosses(true, b.right, b.bottom, b.top) ||
           crosses(false, b.bottom, b.left, b.right) || crosses(false, b.top, b.left, b.right);
}

// Even-odd count of outline crossings on the ray from (x, y) to the right.
bool inside(const TVectorGroup& outline, double x, double y) {
    int crossings = 0;
    for (const TVectorItem& item : outline.items) {
        if (const auto* l = std::get_if<TVectorLine>(&item)) {
            // The half-open test counts a vertex shared by two lines once, and never counts a
            // horizontal line.
            if ((l->y1 > y) != (l->y2 > y)) {
                const double cx = l->x1 + (y - l->y1) * (l->x2 - l->x1) / (l->y2 - l->y1);
                crossings += cx > x;
            }
        } else if (const auto* a = std::get_if<TVectorArc>(&item)) {
            const double d = y - a->cy;
            // Rows at or beyond the circle's top or bottom are skipped, so a tangent point adds no
            // crossing.
            if (std::fabs(d) >= a->radius) continue;
            const double h = std::sqrt(a->radius * a->radius - d * d);
            for (const double s : {h, -h}) {
                if (a->cx + s > x && on_arc(*a, std::atan2(d, s) * degrees_per_radian)) ++crossings;
            }
        }
    }
    return crossings % 2 == 1;
}

} // namespace

TPaperSize paper_size(TPaper Paper, bool Landscape) {
    TPaperSize s;
    switch (Paper) {
    case TPaper::Letter:
        // Sizes are in millimetres. Any paper other than Letter and A3 is A4.
        s = {215.9, 279.4};
        break;
    case TPaper::A3:
        s = {297, 420};
        break;
    default:
        s = {210, 297};
    }
    if (Landscape) std::swap(s.width, s.height);
    return s;
}

std::optional<TPaper> paper_from_name(std::string_view Name) {
    std::string n;
    // Matching ignores case, so "A4", "a4" and "LETTER" are all accepted. Any other name gives no
    // paper.
    for (const char c : Name)
        n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n == "a4") return TPaper::A4;
    if (n == "letter") return TPaper::Letter;
    if (n == "a3") return TPaper::A3;
    return std::nullopt;
}

const char* paper_name(TPaper Paper) {
    switch (Paper) {
    case TPaper::Letter:
        return "Letter";
    case TPaper::A3:
        return "A3";
    default:
        return "A4";
    }
}

int tiles_per_axis(double Size, double Cell, double Overlap) {
    // The slack keeps a pattern that fits exactly from asking for one more page.
    const double n = std::ceil((Size - Overlap) / (Cell - Overlap) - 1e-9);
    // A NaN result or a size no larger than the overlap still gets one page.
    if (!(n >= 1)) return 1;
    // Capped one above the limit, so the int stays in range and tile_pattern's product check
    // refuses the tiling.
    return static_cast<int>(std::min(n, double{max_template_tiles + 1}));
}

std::string tile_label(int Row, int Column) {
    std::string letters;
    // Rows are counted in base 26 with no zero digit. Row 0 is "A" and row 25 is "Z". Row 26 gives
    // r = 27, which yields 'A' and then r = 1, another 'A', so "AA".
    for (int r = Row + 1; r > 0; r = (r - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (r - 1) % 26));
    return letters + std::to_string(Column + 1);
}

const TTile* TTiling::Find(int Row, int Column) const {
    // A cell that was dropped for not touching the outline gives null, just like an index outside
    // the grid.
    for (const TTile& t : tiles)
        if (t.row == Row && t.column == Column) return &t;
    return nullptr;
}

bool outline_crosses(const TVectorGroup& Outline, const TVectorBox& Box) {
    for (const TVectorItem& item : Outline.items) {
        if (const auto* l = std::get_if<TVectorLine>(&item)) {
            if (line_touches(*l, Box)) return true;
        } else if (const auto* a = std::get_if<TVectorArc>(&item)) {
            if (arc_touches(*a, Box)) return true;
        }
    }
    return false;
}

bool outline_touches(const TVectorGroup& Outline, const TVectorBox& Box) {
    if (outline_crosses(Outline, Box)) return true;
    // No piece of the outline reaches the box: it is wholly inside or wholly outside. The
    // point is nudged off the centre so the ray does not run through a corner of the outline.
    return inside(Outline, (Box.left + Box.right) / 2,
                  (Box.bottom + Box.top) / 2 + Box.Height() * 1e-7 * std::numbers::sqrt2);
}

std::optional<TTiling> tile_pattern(const TVectorGroup& Outline, const TTileSettings& Settings) {
    const std::optional<TVectorBox> extent = stroke_extent(Outline);
    // An empty outline or one with a non-finite extent cannot be tiled.
    if (!extent || !std::isfinite(extent->Width()) || !std::isfinite(extent->Height()))
        return std::nullopt;
    TTiling t;
    t.settings = Settings;
    const TPaperSize paper = paper_size(Settings.paper, Settings.landscape);
    t.paper_width = paper.width;
    t.paper_height = paper.height;
    t.cell_width = paper.width - 2 * Settings.margin;
    t.cell_height = paper.height - 2 * Settings.margin;
    const double o = Settings.overlap;
    // The cell must be wider and taller than the overlap, or the stride Cell - Overlap would be
    // zero or negative.
    if (!(Settings.margin >= 0 && o >= 0 && t.cell_width > o && t.cell_height > o))
        return std::nullopt;
    t.pattern = *extent;
    t.columns = tiles_per_axis(extent->Width(), t.cell_width, o);
    t.rows = tiles_per_axis(extent->Height(), t.cell_height, o);
    if (static_cast<long long>(t.rows) * t.columns > max_template_tiles) return std::nullopt;
    // The covered area can be larger than the pattern and is centred on it. An A4 portrait page
    // with margin 10 has a 190 × 277 cell; with overlap 10, a 500-wide pattern gets 3 columns
    // covering 550, starting 25 left of the pattern.
    const double width = t.columns * (t.cell_width - o) + o;
    const double height = t.rows * (t.cell_height - o) + o;
    t.covered.left = extent->left - (width - extent->Width()) / 2;
    t.covered.right = t.covered.left + width;
    t.covered.top = extent->top + (height - extent->Height()) / 2;
    t.covered.bottom = t.covered.top - height;
    for (int r = 0; r < t.rows; ++r) {
        for (int c = 0; c < t.columns; ++c) {
            TTile tile{r, c, tile_label(r, c), {}};
            // Columns step right from the left edge and rows step down from the top, each by the
            // cell size less the overlap.
            tile.area.left = t.covered.left + c * (t.cell_width - o);
            tile.area.right = tile.area.left + t.cell_width;
            tile.area.top = t.covered.top - r * (t.cell_height - o);
            tile.area.bottom = tile.area.top - t.cell_height;
            // Only cells the outline reaches become pages, so tiles can hold fewer than rows ×
            // columns.
            if (outline_touches(Outline, tile.area)) t.tiles.push_back(std::move(tile));
        }
    }
    return t;
}
