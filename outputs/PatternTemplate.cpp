/*
 * Builds a printable full-size paper template of a piece outline. The outline is scaled to
 * millimetres, tile_pattern splits it into page-sized tiles, and each page is a vector drawing
 * made of named groups. The first page is a map: the job's text lines, a check square and every
 * grid cell drawn at one scale. Each tile page shows its slice of the outline clipped to the
 * printable cell, plus glue and cut lines, registration crosses and a check square. Page numbers
 * count the map as page 1.
 */
#include "PatternTemplate.h"

#include "PartNumber.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::uint32_t black = 0xFF000000, grey = 0xFF808080, blue = 0xFF1040C0;
constexpr double cross_arm = 4, cross_ring = 2.5; // registration cross, mm
// Text heights in millimetres: label_height for the tile's large label, text_height for ordinary
// lines, small_height for marks and notes.
constexpr double label_height = 12, text_height = 3.5, small_height = 2.8;

// Scales the centre and radius by k about the origin, then shifts the centre; the angles stay as
// they are. Example: centre (10, 5), radius 3, k = 2, dx = 1, dy = 0 gives centre (21, 10) and
// radius 6.
TVectorArc moved(TVectorArc a, double dx, double dy, double k = 1) {
    a.cx = a.cx * k + dx;
    a.cy = a.cy * k + dy;
    a.radius *= k;
    return a;
}

// The same transform applied to both endpoints: scale first, then move.
TVectorLine moved(TVectorLine l, double dx, double dy, double k = 1) {
    return {l.x1 * k + dx, l.y1 * k + dy, l.x2 * k + dx, l.y2 * k + dy};
}

// The strokes of Outline scaled by k, then moved by (dx, dy).
void add_outline(TVectorGroup& to, const TVectorGroup& outline, double dx, double dy,
                 double k = 1) {
    // Only lines and arcs are carried over; any other kind of item, such as text, is not copied.
    for (const TVectorItem& item : outline.items) {
        if (const auto* l = std::get_if<TVectorLine>(&item))
            to.items.emplace_back(moved(*l, dx, dy, k));
        else if (const auto* a = std::get_if<TVectorArc>(&item))
            to.items.emplace_back(moved(*a, dx, dy, k));
    }
}

// Four lines going round from the lower-left corner (bottom, right, top, left), with top above
// bottom.
void add_box(TVectorGroup& to, const TVectorBox& b) {
    to.items.emplace_back(TVectorLine{b.left, b.bottom, b.right, b.bottom});
    to.items.emplace_back(TVectorLine{b.right, b.bottom, b.right, b.top});
    to.items.emplace_back(TVectorLine{b.right, b.top, b.left, b.top});
    to.items.emplace_back(TVectorLine{b.left, b.top, b.left, b.bottom});
}

void add_text(TVectorGroup& to, double x, double y, double height, std::string text,
              TTextAnchor anchor = TTextAnchor::Left) {
    to.items.emplace_back(TVectorText{x, y, height, std::move(text), anchor});
}

// A registration cross: two arms of 2 × cross_arm through (x, y), and a full circle of radius
// cross_ring around that point.
void add_cross(TVectorGroup& to, double x, double y) {
    to.items.emplace_back(TVectorLine{x - cross_arm, y, x + cross_arm, y});
    to.items.emplace_back(TVectorLine{x, y - cross_arm, x, y + cross_arm});
    to.items.emplace_back(TVectorArc{x, y, cross_ring, 0, 360});
}

// Locale-free: the page texts never take the user's decimal comma by accident.
std::string mm_text(double v) {
    char buf[32];
    // std::to_chars with no format gives the shortest text that reads back to the same double,
    // e.g. 10 gives "10" and 12.5 gives "12.5"; 32 characters hold any double.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The check square with its lower left corner at (x, y), its words below it.
void add_check_square(TVectorDrawing& d, TLengthUnit unit, double x, double y) {
    TVectorGroup& g = d.Group("check-square");
    g.color = blue;
    g.stroke_width = 0.2;
    // Page drawings are in millimetres, so the side is 100 mm, or 101.6 mm for an inch job.
    const double side = check_square_side(unit);
    add_box(g, {x, y, x + side, y + side});
    add_text(g, x + side / 2, y + side / 2, text_height,
             unit == TLengthUnit::Inch ? "4 in" : "100 mm", TTextAnchor::Centre);
    add_text(g, x, y - 5, small_height, check_square_words);
}

// Page sizes in millimetres: W × H of paper, m the margin on every side, o the overlap band shared
// with neighbours. cell() is the printable area inside the margins.
struct TPageFrame {
    double W, H, m, o;
    TVectorBox cell() const { return {m, m, W - m, H - m}; }
};

TVectorPage tile_page(const TTiling& t, const TTile& tile, const TVectorGroup& outline_mm,
                      TLengthUnit unit, const TTemplateJob& job, int number, int count) {
    const TPageFrame f{t.paper_width, t.paper_height, t.settings.margin, t.settings.overlap};
    TVectorPage page{f.W, f.H, {}};
    TVectorDrawing& d = page.drawing;
    d.unit = TLengthUnit::Millimetre;

    TVectorGroup& cut = d.Group("cut");
    cut.stroke_width = 0.3;
    cut.clip = f.cell();
    // The shift puts the tile's lower-left corner on the pattern at the margin corner (m, m), and
    // the clip keeps strokes outside the cell off the page. Example: tile left 180, bottom 270,
    // margin 10 moves pattern point (200, 300) to (30, 40).
    add_outline(cut, outline_mm, f.m - tile.area.left, f.m - tile.area.bottom);

    // This page is trimmed along the edges that lie over a neighbour, and the neighbours
    // below and to the right are laid over its glue bands, trimmed edge on the dashed line.
    TVectorGroup& glue = d.Group("glue");
    glue.color = grey;
    glue.stroke_width = 0.2;
    glue.dashed = true;
    TVectorGroup& marks = d.Group("marks");
    marks.color = grey;
    marks.stroke_width = 0.2;
    const TVectorBox c = f.cell();
    const double mid_x = (c.left + c.right) / 2, mid_y = (c.bottom + c.top) / 2;
    const double qx = c.Width() / 4, qy = c.Height() / 4;
    // Right neighbour: a dashed glue line one overlap inside the right edge, the neighbour's label
    // centred in that band, and crosses a quarter of the cell height above and below the middle.
    if (const TTile* right = t.Find(tile.row, tile.column + 1)) {
        glue.items.emplace_back(TVectorLine{c.right - f.o, c.bottom, c.right - f.o, c.top});
        add_text(marks, c.right - f.o / 2, mid_y, small_height, right->label, TTextAnchor::Centre);
        add_cross(marks, c.right - f.o / 2, mid_y - qy);
        add_cross(marks, c.right - f.o / 2, mid_y + qy);
    }
    // Neighbour below: the glue line is one overlap above the bottom edge, and the label is
    // lowered by a third of small_height within the band.
    if (const TTile* below = t.Find(tile.row + 1, tile.column)) {
        glue.items.emplace_back(TVectorLine{c.left, c.bottom + f.o, c.right, c.bottom + f.o});
        add_text(marks, mid_x, c.bottom + f.o / 2 - small_height / 3, small_height, below->label,
                 TTextAnchor::Centre);
        add_cross(marks, mid_x - qx, c.bottom + f.o / 2);
        add_cross(marks, mid_x + qx, c.bottom + f.o / 2);
    }
    // Left neighbour: this page's left edge is drawn solid as its trim line and marked "cut". Its
    // crosses sit where the left neighbour's right-band crosses fall once the bands are overlaid.
    if (t.Find(tile.row, tile.column - 1)) {
        marks.items.emplace_back(TVectorLine{c.left, c.bottom, c.left, c.top});
        add_text(marks, c.left + 1, mid_y + qy / 2, small_height, "cut");
        add_cross(marks, c.left + f.o / 2, mid_y - qy);
        add_cross(marks, c.left + f.o / 2, mid_y + qy);
    }
    // Neighbour above: the same pattern along the top edge, with "cut" written just below it.
    if (t.Find(tile.row - 1, tile.column)) {
        marks.items.emplace_back(TVectorLine{c.left, c.top, c.right, c.top});
        add_text(marks, mid_x + qx / 2, c.top - small_height - 1, small_height, "cut");
        add_cross(marks, mid_x - qx, c.top - f.o / 2);
        add_cross(marks, mid_x + qx, c.top - f.o / 2);
    }

    TVectorGroup& label = d.Group("label");
    // The label sits 3 mm in from the left band and label_height below the top band, so it stays
    // clear of both; the detail line is 6 mm lower.
    const double lx = c.left + f.o + 3, ly = c.top - f.o - label_height;
    add_text(label, lx, ly, label_height, tile.label);
    add_text(label, lx, ly - 6, text_height,
             "Part " + job.part_number + "  page " + std::to_string(number) + " of " +
                 std::to_string(count) + "  (" + std::to_string(t.rows) + " rows x " +
                 std::to_string(t.columns) + " columns)");

    // The square goes in a corner clear of the outline where there is one, so that nobody
    // traces it by mistake; its words take 8 mm under it.
    const double side = check_square_side(unit);
    // Candidate corners are tried lower-left, then lower-right, then upper-right. low leaves 10 mm
    // above the bottom band for the words under the square; high keeps the square 3 mm under the
    // top band.
    const double low = c.bottom + f.o + 10, high = c.top - f.o - side - 3;
    const double left = c.left + f.o + 3, right = c.right - f.o - 3 - side;
    const std::pair<double, double> corners[] = {{left, low}, {right, low}, {right, high}};
    // When the outline crosses all three candidates, the square still goes at the first one.
    std::pair<double, double> at = corners[0];
    for (const auto& [x, y] : corners) {
        // The candidate square plus its 8 mm of words, taken back to pattern coordinates by
        // undoing the cut group's shift (subtract m, add the tile's corner).
        const TVectorBox on_pattern{x - f.m + tile.area.left, y - 8 - f.m + tile.area.bottom,
                                    x + side - f.m + tile.area.left,
                                    y + side - f.m + tile.area.bottom};
        if (!outline_crosses(outline_mm, on_pattern)) {
            at = {x, y};
            break;
        }
    }
    add_check_square(d, unit, at.first, at.second);
    return page;
}

TVectorPage map_page(const TTiling& t, const TVectorGroup& outline_mm, TLengthUnit unit,
                     const TTemplateJob& job, int count) {
    const TPageFrame f{t.paper_width, t.paper_height, t.settings.margin, t.settings.overlap};
    TVectorPage page{f.W, f.H, {}};
    TVectorDrawing& d = page.drawing;
    const TVectorBox c = f.cell();

    TVectorGroup& text = d.Group("job");
    add_text(text, c.left + 2, c.top - 8, 6, "Template, part " + job.part_number);
    double y = c.top - 16;
    const TTileSettings& s = t.settings;
    // The job's own lines come first, then the page count and paper, then margin and overlap; each
    // line steps 5.2 mm down.
    std::vector<std::string> lines = job.numbers;
    lines.push_back(std::to_string(count) + " pages, " + paper_name(s.paper) +
                    (s.landscape ? " landscape" : " portrait"));
    lines.push_back("margin " + mm_text(s.margin) + " mm, overlap " + mm_text(s.overlap) + " mm");
    for (const std::string& line : lines) {
        add_text(text, c.left + 2, y, text_height, line);
        y -= 5.2;
    }

    const double side = check_square_side(unit);
    const double square_bottom = c.top - 14 - side;
    add_check_square(d, unit, c.right - side - 2, square_bottom);
    // The instruction line goes under whichever is lower, the text list or a point 10 mm below the
    // check square, so it overlaps neither.
    y = std::min(y, square_bottom - 10);
    add_text(text, c.left + 2, y, small_height,
             "Trim each page along its cut edges and lay it over its neighbour's glue band, "
             "edge on the dashed line, crosses on crosses.");

    // The map: every tile of the grid at one scale, the printed ones solid and named.
    const TVectorBox room{c.left + 2, c.bottom + 2, c.right - 2, y - 6};
    // When the text leaves no room, the page goes out without a map.
    if (room.Width() <= 0 || room.Height() <= 0) return page;
    // One scale for both axes, taken as the smaller of the two fits, so the whole covered area
    // fits the room. Example: a 180 × 120 room and a 600 × 300 covered area give k = min(0.3, 0.4)
    // = 0.3.
    const double k = std::min(room.Width() / t.covered.Width(), room.Height() / t.covered.Height());
    // The map is centred across the room and hung from its top: covered.top maps onto room.top.
    const double dx = room.left - t.covered.left * k + (room.Width() - t.covered.Width() * k) / 2;
    const double dy = room.top - t.covered.top * k;
    const auto mapped = [&](const TVectorBox& b) {
        return TVectorBox{b.left * k + dx, b.bottom * k + dy, b.right * k + dx, b.top * k + dy};
    };
    TVectorGroup& absent = d.Group("map-absent");
    absent.color = grey;
    absent.stroke_width = 0.15;
    absent.dashed = true;
    TVectorGroup& printed = d.Group("map-tiles");
    printed.stroke_width = 0.3;
    for (int r = 0; r < t.rows; ++r) {
        for (int col = 0; col < t.columns; ++col) {
            TVectorBox area;
            // Each cell is rebuilt from covered's top-left corner, stepping by the cell size less
            // the overlap, with rows going down. Example: cell_width 190 and overlap 10 put column
            // 2 at 360 right of covered.left.
            area.left = t.covered.left + col * (t.cell_width - s.overlap);
            area.right = area.left + t.cell_width;
            area.top = t.covered.top - r * (t.cell_height - s.overlap);
            area.bottom = area.top - t.cell_height;
            const TVectorBox b = mapped(area);
            if (const TTile* tile = t.Find(r, col)) {
                add_box(printed, b);
                // A name no wider than its box, or the names of a crowded map run together;
                // the page's sans serif sets capitals and digits some 0.65 of its height wide.
                const double fits =
                    0.9 * b.Width() / (0.8 * static_cast<double>(tile->label.size()));
                add_text(printed, (b.left + b.right) / 2, (b.bottom + b.top) / 2,
                         std::min(std::clamp(b.Height() / 5, 2.0, 8.0), fits), tile->label,
                         TTextAnchor::Centre);
            } else {
                add_box(absent, b);
            }
        }
    }
    TVectorGroup& shape = d.Group("map-pattern");
    shape.color = blue;
    shape.stroke_width = 0.3;
    // The outline gets the same k, dx and dy as the cells, so it lies over the map's tiles.
    add_outline(shape, outline_mm, dx, dy, k);
    return page;
}

} // namespace

double check_square_side(TLengthUnit Unit) {
    return Unit == TLengthUnit::Inch ? 4 * 25.4 : 100;
}

TVectorGroup outline_in_millimetres(const TVectorGroup& Outline, TLengthUnit Unit) {
    // Copying the whole group keeps its other fields; only its items are cleared and refilled with
    // the scaled lines and arcs.
    TVectorGroup out = Outline;
    out.items.clear();
    add_outline(out, Outline, 0, 0, millimetres_per_unit(Unit));
    return out;
}

std::optional<TPatternTemplate> pattern_template(const TVectorGroup& Outline, TLengthUnit Unit,
                                                 const TTileSettings& Settings,
                                                 const TTemplateJob& Whole) {
    TTemplateJob Job = Whole;
    Job.part_number = shown_part_number(Whole.part_number);
    const TVectorGroup outline_mm = outline_in_millimetres(Outline, Unit);
    std::optional<TTiling> tiling = tile_pattern(outline_mm, Settings);
    // No template is made when tile_pattern refuses the outline.
    if (!tiling) return std::nullopt;
    TPatternTemplate out{std::move(*tiling), {}};
    // The count includes the map page: three tiles make four pages, numbered 1 for the map and 2–4
    // for the tiles.
    const int count = static_cast<int>(out.tiling.tiles.size()) + 1;
    out.pages.push_back(map_page(out.tiling, outline_mm, Unit, Job, count));
    int number = 1;
    for (const TTile& tile : out.tiling.tiles)
        out.pages.push_back(tile_page(out.tiling, tile, outline_mm, Unit, Job, ++number, count));
    return out;
}
