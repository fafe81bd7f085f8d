/*
 * Turns a vector drawing into SVG text. svg_text sizes the page from the stroke extent widened by
 * Margin, then write_group emits each group in order as an optional clipPath and a <g>, with its
 * lines and arcs as paths and its texts as <text>. Every y is negated, because the drawing has y
 * up and SVG has y down. write_svg sends that text through TAtomicFile and throws on failure.
 * elements_drawing builds the drawing from CAD elements, one group for each layer and colour pair.
 */
#include "SvgFile.h"

#include "AtomicFile.h"
#include "CadFile.h"
#include "CadTextFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <system_error>
#include <utility>

namespace {

// Locale-free and short: at most six decimals, trailing zeros dropped.
std::string num(double v) {
    if (std::fabs(v) < 5e-7) v = 0; // no "-0"
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    std::string s(buf, r.ptr);
    if (s.find('.') != std::string::npos) {
        // Worked: 1.5 prints as "1.500000", loses its zeros to "1.5"; 2 prints as "2.000000", then
        // "2.", then "2".
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

// Only the low 24 bits are used, six hex digits from shift 20 down to 0, so alpha is dropped:
// 0xFF000000 gives "#000000".
std::string color_text(std::uint32_t argb) {
    static const char hex[] = "0123456789abcdef";
    std::string s = "#";
    for (int shift = 20; shift >= 0; shift -= 4)
        s += hex[(argb >> shift) & 0xF];
    return s;
}

// Used on text content; attribute values are written with double quotes, so these four characters
// are enough for what is inserted here.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Ids are names in the document: letters, digits, '-' and '_' only.
std::string id_text(const std::string& id) {
    std::string out;
    for (const char c : id)
        out += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    // An id must not be empty or start with a digit, so "g" is put in front: "1 cut" becomes
    // "1_cut", then "g1_cut".
    if (out.empty() || std::isdigit(static_cast<unsigned char>(out[0]))) out.insert(0, "g");
    return out;
}

std::string point(double x, double y) {
    // The y flip of the whole document happens here for paths, and as -y, -top at the other call
    // sites.
    return num(x) + " " + num(-y);
}

// Counter-clockwise with y up is clockwise with y down: sweep flag 0. A full circle is two
// half arcs, since one arc command cannot close on its own start.
std::string arc_path(const TVectorArc& a) {
    const double sweep = a.Sweep();
    const std::string r = num(a.radius) + " " + num(a.radius);
    std::string d = "M " + point(a.StartX(), a.StartY());
    // Sweep() is in (0, 360], so this catches a full circle even with rounding in the angles.
    if (sweep >= 360 - 1e-9) {
        TVectorArc half = a;
        half.end_angle = a.start_angle + 180;
        d += " A " + r + " 0 0 0 " + point(half.EndX(), half.EndY());
        d += " A " + r + " 0 0 0 " + point(a.StartX(), a.StartY());
        return d;
    }
    // Large-arc flag 1 only above 180: start 0, end 270 gives sweep 270 and flag 1. At exactly 180
    // both arcs are the same length, and the sweep flag alone picks the side.
    d += " A " + r + " 0 " + (sweep > 180 ? "1" : "0") + " 0 " + point(a.EndX(), a.EndY());
    return d;
}

// Left, and any value not listed, maps to "start".
const char* anchor_text(TTextAnchor anchor) {
    switch (anchor) {
    case TTextAnchor::Centre:
        return "middle";
    case TTextAnchor::Right:
        return "end";
    default:
        return "start";
    }
}

void write_group(std::string& out, const TVectorGroup& g, int index) {
    if (g.clip) {
        // The clip id uses the group's 1-based index, the same one the clip-path reference below
        // uses. The rect's y is -top, since the top edge becomes the smallest SVG y.
        out += "<clipPath id=\"clip" + std::to_string(index) + "\"><rect x=\"" + num(g.clip->left) +
               "\" y=\"" + num(-g.clip->top) + "\" width=\"" + num(g.clip->Width()) +
               "\" height=\"" + num(g.clip->Height()) + "\"/></clipPath>\n";
    }
    const std::string color = color_text(g.color);
    out += "<g id=\"" + id_text(g.id) + "\" fill=\"none\" stroke=\"" + color +
           "\" stroke-width=\"" + num(g.stroke_width) + "\"";
    // Dash and gap scale with the stroke: width 0.25 gives "1.5 1".
    if (g.dashed)
        out +=
            " stroke-dasharray=\"" + num(6 * g.stroke_width) + " " + num(4 * g.stroke_width) + "\"";
    if (g.clip) out += " clip-path=\"url(#clip" + std::to_string(index) + ")\"";
    out += ">\n";
    for (const TVectorItem& item : g.items) {
        if (const auto* l = std::get_if<TVectorLine>(&item)) {
            out += "<path d=\"M " + point(l->x1, l->y1) + " L " + point(l->x2, l->y2) + "\"/>\n";
        } else if (const auto* a = std::get_if<TVectorArc>(&item)) {
            out += "<path d=\"" + arc_path(*a) + "\"/>\n";
        } else if (const auto* t = std::get_if<TVectorText>(&item)) {
            // Texts are filled with the group colour and not stroked, which overrides the group's
            // fill="none".
            out += "<text x=\"" + num(t->x) + "\" y=\"" + num(-t->y) + "\" font-size=\"" +
                   num(t->height) + "\" font-family=\"sans-serif\" text-anchor=\"" +
                   anchor_text(t->anchor) + "\" fill=\"" + color + "\" stroke=\"none\">" +
                   escaped(t->text) + "</text>\n";
        }
    }
    out += "</g>\n";
}

} // namespace

std::string svg_text(const TVectorDrawing& Drawing, double Margin) {
    // With no line or arc the box is a zero box at the origin, so the page is a 2*Margin square.
    // Texts are not in the extent and may fall outside the viewBox.
    TVectorBox box = stroke_extent(Drawing).value_or(TVectorBox{});
    box.left -= Margin;
    box.bottom -= Margin;
    box.right += Margin;
    box.top += Margin;
    const char* unit = unit_suffix(Drawing.unit);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The viewBox starts at (left, -top), the flipped upper left corner, and matches width and
    // height in real units, so one unit draws at 1:1.
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + num(box.Width()) +
           unit + "\" height=\"" + num(box.Height()) + unit + "\" viewBox=\"" + num(box.left) +
           " " + num(-box.top) + " " + num(box.Width()) + " " + num(box.Height()) + "\">\n";
    // Pre-incremented, so clip ids start at "clip1".
    int index = 0;
    for (const TVectorGroup& g : Drawing.groups)
        write_group(out, g, ++index);
    out += "</svg>\n";
    return out;
}

bool write_svg(const TVectorDrawing& Drawing, const std::string& FileName, double Margin) {
    TAtomicFile file;
    // A failure at Create or Commit is thrown with the file's errno-style code in the generic
    // category.
    if (!file.Create(FileName))
        throw std::system_error(file.Error(), std::generic_category(), "cannot create " + FileName);
    file.Write(svg_text(Drawing, Margin));
    if (!file.Commit())
        throw std::system_error(file.Error(), std::generic_category(), "cannot write " + FileName);
    return true;
}

TVectorDrawing elements_drawing(const TSettings& Settings, const TElements& Elements,
                                TLengthUnit Unit) {
    TVectorDrawing d;
    d.unit = Unit;
    // The group of each layer and colour, by its place in d.groups; looked up, not searched,
    // since a drawing may hold many colours.
    std::map<std::pair<int, TAlphaColor>, std::size_t> groups;
    // Counts the groups made so far for each layer, to number a second colour's id as "-2", and so
    // on.
    std::vector<int> colours_on_layer(Settings.visible_layer.size(), 0);
    for (const TElement& e : Elements) {
        if (e.Deleted() || !layer_visible(Settings, e.Layer())) continue;
        const coordsx& c = e.Coords();
        TVectorItem item;
        switch (e.Etype()) {
        // Coordinate 1 and 2 are x and y, and 3 (z) is never read. A point becomes a zero-length
        // line.
        case 1:
            item = TVectorLine{c[1], c[2], c[1], c[2]};
            break;
        case 2:
            item = TVectorLine{c[1], c[2], c[4], c[5]};
            break;
        case 3:
            // Arc: centre in 1 and 2, radius in 4, start and end angles in 5 and 6. A circle (type
            // 4) is an arc from 0 to 360.
            item = TVectorArc{c[1], c[2], c[4], c[5], c[6]};
            break;
        case 4:
            item = TVectorArc{c[1], c[2], c[4], 0, 360};
            break;
        default:
            continue;
        }
        // The next index is inserted only for a new layer and colour pair, so a repeated pair
        // returns its first group. Layer 1 red, then blue, then red gives "layer1", then
        // "layer1-2", and the third element joins "layer1".
        const auto [key, added] = groups.try_emplace({e.Layer(), e.LineColor()}, d.groups.size());
        if (added) {
            const int n = ++colours_on_layer[static_cast<std::size_t>(e.Layer())];
            TVectorGroup& g = d.groups.emplace_back();
            g.id = "layer" + std::to_string(e.Layer()) + (n > 1 ? "-" + std::to_string(n) : "");
            g.color = e.LineColor();
        }
        d.groups[key->second].items.push_back(std::move(item));
    }
    return d;
}
