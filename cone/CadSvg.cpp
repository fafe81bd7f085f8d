/*
 * Turns a view's elements into a vector drawing for SVG output. A first pass collects the four
 * edges of every visible, undeleted rectangle (type 13). The second pass files visible lines (type
 * 2), arcs (3) and circles (4) into the cut, marking or sheet group, and a line goes to sheet when
 * it lies on any collected edge in either direction. Other types, rectangles included, add no item
 * of their own, and groups left empty are removed. The stroke width follows the unit: 0.01 for
 * inches, 0.25 otherwise.
 */
#include "CadSvg.h"

#include "CadFile.h"
#include "PatternGeometry.h"
#include "SheetLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace {

bool same(double a, double b) {
    // Relative tolerance of 1e-9, with a floor of 1 on the scale: 1000 and 1000.0000005 differ by
    // 5e-7, within 1e-6, so they count as the same.
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

bool same_segment(const TVectorLine& a, const TVectorLine& b) {
    return (same(a.x1, b.x1) && same(a.y1, b.y1) && same(a.x2, b.x2) && same(a.y2, b.y2)) ||
           (same(a.x1, b.x2) && same(a.y1, b.y2) && same(a.x2, b.x1) && same(a.y2, b.y1));
}

} // namespace

TVectorDrawing view_svg_drawing(const TSettings& Settings, const TElements& Elements,
                                TLengthUnit Unit) {
    // Rectangle elements are a filled sheet behind its four edge lines; their edges say which
    // lines belong to the sheet.
    std::vector<TVectorLine> sheet_edges;
    for (const TElement& e : Elements) {
        if (e.Deleted() || e.Etype() != 13 || !layer_visible(Settings, e.Layer())) continue;
        // Coordinates 1 and 2 are the centre, 4 and 5 the full width and height: centre (50, 100),
        // 100 by 200 gives corners (0, 0) to (100, 200).
        const double cx = e.Coord(1), cy = e.Coord(2), w = e.Coord(4) / 2, h = e.Coord(5) / 2;
        sheet_edges.push_back({cx - w, cy - h, cx + w, cy - h});
        sheet_edges.push_back({cx + w, cy - h, cx + w, cy + h});
        sheet_edges.push_back({cx + w, cy + h, cx - w, cy + h});
        sheet_edges.push_back({cx - w, cy + h, cx - w, cy - h});
    }

    TVectorDrawing d;
    d.unit = Unit;
    const double stroke = Unit == TLengthUnit::Inch ? 0.01 : 0.25;
    // Fixed order, so the cut contour always comes first.
    for (const auto& [id, color] : {std::pair<const char*, std::uint32_t>{"cut", 0xFF000000},
                                    {"marking", TPatternColors{}.dimension},
                                    {"sheet", sheet_line_color}}) {
        TVectorGroup& g = d.Group(id);
        g.color = color;
        g.stroke_width = stroke;
    }
    for (const TElement& e : Elements) {
        if (e.Deleted() || !layer_visible(Settings, e.Layer())) continue;
        TVectorGroup& to =
            e.Layer() == pattern_dimension_layer ? d.Group("marking") : d.Group("cut");
        if (e.Etype() == 2) {
            const TVectorLine l{e.Coord(1), e.Coord(2), e.Coord(4), e.Coord(5)};
            bool on_sheet = false;
            for (const TVectorLine& edge : sheet_edges)
                on_sheet = on_sheet || same_segment(l, edge);
            (on_sheet ? d.Group("sheet") : to).items.emplace_back(l);
        } else if (e.Etype() == 3) {
            to.items.emplace_back(
                TVectorArc{e.Coord(1), e.Coord(2), e.Coord(4), e.Coord(5), e.Coord(6)});
        } else if (e.Etype() == 4) {
            // A circle is written as an arc whose last two values are 0 and 360, with coordinate 4
            // as its third value.
            to.items.emplace_back(TVectorArc{e.Coord(1), e.Coord(2), e.Coord(4), 0, 360});
        }
    }
    // erase_if keeps the order of the groups that remain, so cut still comes first when present.
    std::erase_if(d.groups, [](const TVectorGroup& g) { return g.items.empty(); });
    return d;
}

bool is_svg_name(std::string_view FileName) {
    // A name of exactly ".svg" counts; anything shorter cannot.
    if (FileName.size() < 4) return false;
    std::string ext;
    for (const char c : FileName.substr(FileName.size() - 4))
        ext += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}
