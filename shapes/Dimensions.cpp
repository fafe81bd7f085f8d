/*
 * Lays out dimension annotations (lines, arrows, arcs and texts) for a sector pattern, a rectangle
 * or a segment piece. Each layout function first gives a TLayout the piece's outline and marks as
 * obstacles, then calls linear, radius and angle. These draw their lines and arrows at once and
 * offer the text an ordered list of spots; TLayout puts each text at the first spot clear of
 * everything drawn so far, so the dimensions laid out earlier get the better places. dimensions_of
 * picks the layout from the variant the source holds.
 */
#include "Dimensions.h"

#include "SegmentClip.h"
#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace {

constexpr double radians_per_degree = std::numbers::pi / 180;

TPoint2 operator+(TPoint2 a, TPoint2 b) {
    return {a.x + b.x, a.y + b.y};
}
TPoint2 operator-(TPoint2 a, TPoint2 b) {
    return {a.x - b.x, a.y - b.y};
}
TPoint2 operator*(TPoint2 a, double k) {
    return {a.x * k, a.y * k};
}
double dot(TPoint2 a, TPoint2 b) {
    return a.x * b.x + a.y * b.y;
}
double length(TPoint2 a) {
    return std::hypot(a.x, a.y);
}
// A zero vector gets the direction +x, so an arrow or a spot still has a direction.
TPoint2 unit(TPoint2 a) {
    const double l = length(a);
    return l > 0 ? a * (1 / l) : TPoint2{1, 0};
}
TPoint2 polar(double degrees) {
    return {std::cos(degrees * radians_per_degree), std::sin(degrees * radians_per_degree)};
}

// Starts with inverted infinite bounds, so the first add sets both corners, and inside() on an
// empty box is false.
struct TBox {
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
    double x1 = -x0, y1 = -x0;
    void add(TPoint2 p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    bool inside(TPoint2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

TBox box_of(const TDimensionText& t, double margin) {
    TBox b;
    b.add({t.centre.x - t.width / 2 - margin, t.centre.y - t.height / 2 - margin});
    b.add({t.centre.x + t.width / 2 + margin, t.centre.y + t.height / 2 + margin});
    return b;
}

// Closed intervals: boxes that only touch count as meeting.
bool boxes_meet(const TBox& a, const TBox& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Whether any part of the segment lies in the box.
bool segment_meets(const TSegment& s, const TBox& b) {
    // The whole segment, parameters 0 to 1, is offered to the clip.
    double t0 = 0, t1 = 1;
    return clip_segment_to_box(s.from.x, s.from.y, s.to.x - s.from.x, s.to.y - s.from.y, b.x0, b.y0,
                               b.x1, b.y1, t0, t1);
}

double sweep_of(const TArcPiece& a) {
    // Folds the difference into (0, 360]: start 300 and end 60 give 120, and equal angles give a
    // full circle.
    double sweep = a.end_angle - a.start_angle;
    while (sweep <= 0)
        sweep += 360;
    return std::min(sweep, 360.0);
}

bool on_arc(const TArcPiece& a, double degrees) {
    // fmod keeps the dividend's sign: degrees 10 from start 300 gives -290, then 70, which lies on
    // the arc when the sweep is at least 70.
    double d = std::fmod(degrees - a.start_angle, 360.0);
    if (d < 0) d += 360;
    return d <= sweep_of(a) + 1e-9;
}

// Exact: an arc meets a box when an end lies in it or it crosses one of the box's edges.
bool arc_meets(const TArcPiece& a, const TBox& b) {
    // An arc lying wholly inside the box has both ends inside it, so this test catches it.
    if (b.inside(a.centre + polar(a.start_angle) * a.radius) ||
        b.inside(a.centre + polar(a.end_angle) * a.radius))
        return true;
    const TPoint2 corners[4] = {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}};
    for (int i = 0; i < 4; ++i) {
        const TPoint2 p = corners[i], d = corners[(i + 1) % 4] - p, f = p - a.centre;
        // Solves |f + d t|² = r² for t along the edge; a root in [0, 1] is a crossing, and q is
        // that point relative to the arc's centre.
        const double A = dot(d, d), B = 2 * dot(f, d), C = dot(f, f) - a.radius * a.radius;
        const double disc = B * B - 4 * A * C;
        if (A == 0 || disc < 0) continue;
        for (const double sign : {-1.0, 1.0}) {
            const double t = (-B + sign * std::sqrt(disc)) / (2 * A);
            if (t < 0 || t > 1) continue;
            const TPoint2 q = f + d * t;
            if (on_arc(a, std::atan2(q.y, q.x) / radians_per_degree)) return true;
        }
    }
    return false;
}

void add_arc_extent(TBox& box, const TArcPiece& a) {
    box.add(a.centre + polar(a.start_angle) * a.radius);
    box.add(a.centre + polar(a.end_angle) * a.radius);
    // Beyond its ends, an arc reaches furthest out at the quarter angles it passes through.
    for (const double q : {0.0, 90.0, 180.0, 270.0})
        if (on_arc(a, q)) box.add(a.centre + polar(q) * a.radius);
}

// A place a text may take, and the point its leader runs to when it needs one.
struct TSpot {
    TPoint2 centre;
    std::optional<TPoint2> leader_to;
};

// Lays the dimensions out: lines first, then each text at the first of its spots that keeps
// clear of every line drawn and text placed; when none does, in a column beside it all.
class TLayout {
  public:
    // Also records the text height in the output, for the texts placed.
    TLayout(const TDimensionStyle& style, TDimensions& out) : h(style.text_height), FOut(out) {
        FOut.text_height = h;
    }

    const double h;

    // shape registers an obstacle without drawing it; line and arc draw and register.
    void shape(const TSegment& s) {
        FSegments.push_back(s);
        FExtent.add(s.from);
        FExtent.add(s.to);
    }
    void shape(const TArcPiece& a) {
        FArcs.push_back(a);
        add_arc_extent(FExtent, a);
    }
    void line(const TSegment& s) {
        // A zero-length line is neither drawn nor an obstacle.
        if (length(s.to - s.from) <= 0) return;
        FOut.lines.push_back(s);
        shape(s);
    }
    void arc(const TArcPiece& a) {
        FOut.arcs.push_back(a);
        shape(a);
    }
    // An open arrow head, its tip at `tip`, pointing along `towards`.
    void arrow(TPoint2 tip, TPoint2 towards) {
        // Two strokes run back h along the direction, each h/4 to one side.
        const TPoint2 u = unit(towards), across{-u.y, u.x};
        line({tip - u * h + across * (h / 4), tip});
        line({tip - u * h - across * (h / 4), tip});
    }
    const TBox& extent() const { return FExtent; }

    void text(const std::string& text, const std::vector<TSpot>& spots) {
        TDimensionText t{{}, dimension_text_width(text, h), h, text};
        for (const TSpot& spot : spots) {
            t.centre = spot.centre;
            const std::optional<TSegment> leader = leader_of(t, spot.leader_to);
            if (clear(t, leader)) return place(t, leader);
        }
        // Beside everything, one under the other, with a leader to where the first spot was.
        if (!FColumn) FColumn = FExtent.y1 - h / 2;
        t.centre = {FExtent.x1 + 2 * h + t.width / 2, *FColumn};
        *FColumn -= 1.8 * h;
        // With no spots, the leader runs to the text's own centre, which leader_of turns into no
        // leader.
        const TPoint2 to =
            spots.empty() ? t.centre : spots.front().leader_to.value_or(spots.front().centre);
        place(t, leader_of(t, to));
    }

  private:
    // From `to` to the edge of the text's box facing it.
    static std::optional<TSegment> leader_of(const TDimensionText& t, std::optional<TPoint2> to) {
        if (!to) return std::nullopt;
        const TPoint2 d = t.centre - *to;
        // k shrinks the offset to the nearer side of the box. A text 40 wide and 10 high at the
        // origin, led from (-100, 0): kx = 0.2, so the leader ends at (-20, 0). A point inside the
        // box gives k = 1 and no leader.
        const double kx = d.x != 0 ? (t.width / 2) / std::fabs(d.x) : 1e300;
        const double ky = d.y != 0 ? (t.height / 2) / std::fabs(d.y) : 1e300;
        const double k = std::min({kx, ky, 1.0});
        const TPoint2 edge = t.centre - d * k;
        if (length(edge - *to) <= 0) return std::nullopt;
        return TSegment{*to, edge};
    }

    bool clear(const TDimensionText& t, const std::optional<TSegment>& leader) const {
        // Lines and arcs must keep h/5 off the text; other texts must not overlap it, and its
        // leader must keep h/10 off them.
        const TBox b = box_of(t, h / 5);
        for (const TSegment& s : FSegments)
            if (segment_meets(s, b)) return false;
        for (const TArcPiece& a : FArcs)
            if (arc_meets(a, b)) return false;
        for (const TDimensionText& other : FOut.texts) {
            if (boxes_meet(b, box_of(other, 0))) return false;
            if (leader && segment_meets(*leader, box_of(other, h / 10))) return false;
        }
        return true;
    }

    void place(const TDimensionText& t, const std::optional<TSegment>& leader) {
        FOut.texts.push_back(t);
        const TBox b = box_of(t, 0);
        // Growing the extent by the text puts later dimensions and the fallback column outside it.
        FExtent.add({b.x0, b.y0});
        FExtent.add({b.x1, b.y1});
        if (leader) line(*leader);
    }

    TDimensions& FOut;
    std::vector<TSegment> FSegments;
    std::vector<TArcPiece> FArcs;
    TBox FExtent;
    std::optional<double> FColumn;
};

// How far a text's box reaches from its centre in direction n.
double reach(const TDimensionText& t, TPoint2 n) {
    // The half-extent of the box projected on n: for n = (1, 0), half the width.
    return std::fabs(n.x) * t.width / 2 + std::fabs(n.y) * t.height / 2;
}

TDimensionText sized(const TLayout& L, const std::string& text) {
    return {{}, dimension_text_width(text, L.h), L.h, text};
}

// The distance between a and b measured along the unit vector d, dimensioned on a line at
// `line_at` along the unit normal n (dot(point, n) == line_at); extension lines when the line
// lies off the points.
void linear(TLayout& L, TPoint2 a, TPoint2 b, TPoint2 n, double line_at, const std::string& text) {
    const double h = L.h, g = h / 3;
    // The points projected onto the dimension line.
    const TPoint2 a2 = a + n * (line_at - dot(a, n)), b2 = b + n * (line_at - dot(b, n));
    for (const auto& [p, p2] : {std::pair{a, a2}, std::pair{b, b2}}) {
        const double off = line_at - dot(p, n);
        // Extension lines only when a point lies more than g off the line; each starts g from the
        // point and runs h/2 past the line.
        if (std::fabs(off) > g) {
            const double sign = off > 0 ? 1 : -1;
            L.line({p + n * (g * sign), p2 + n * (h / 2 * sign)});
        }
    }
    const double span = length(b2 - a2);
    // Zero span: no dimension line or text, though extension lines may already be drawn.
    if (!(span > 0)) return;
    L.line({a2, b2});
    L.arrow(a2, a2 - b2);
    L.arrow(b2, b2 - a2);

    const TPoint2 d = unit(b2 - a2), mid = (a2 + b2) * 0.5;
    const TDimensionText t = sized(L, text);
    std::vector<TSpot> spots;
    for (int out = 0; out < 4; ++out)
        for (const double side : {1.0, -1.0}) {
            // The first ring tries both sides of the line; the three further rings, 1.5h apart,
            // only the n side.
            if (out > 0 && side < 0) continue;
            const TPoint2 n2 = n * side;
            const TPoint2 base = mid + n2 * (g + reach(t, n2) + out * 1.5 * h);
            const double step = reach(t, d) + h;
            for (int k = 0; k <= 12; ++k) {
                // The integer (k+1)/2 gives offsets 0, +step, -step, +2step, and so on up to ±6
                // steps.
                const double along = (k + 1) / 2 * step * (k % 2 ? 1 : -1);
                const TPoint2 c = base + d * along;
                // Beside its line a text needs no leader.
                const bool beside = out == 0 && std::fabs(along) <= span / 2;
                spots.push_back({c, beside
                                        ? std::nullopt
                                        : std::optional<TPoint2>(
                                              mid + d * std::clamp(along, -span / 2, span / 2))});
            }
        }
    L.text(text, spots);
}

// A radius: an arrow on the arc at `degrees` from its centre, the text on a leader outside the
// arc or inside it.
void radius(TLayout& L, TPoint2 centre, double r, double degrees, bool outside,
            const std::string& text) {
    const double h = L.h;
    const TDimensionText t = sized(L, text);
    std::vector<TSpot> spots;
    // Five directions, 0 and ±6 and ±12 degrees off, each with 16 distances h apart; each leads to
    // the arc at its own direction, but the arrow stays at the first.
    for (const double turn : {0.0, 6.0, -6.0, 12.0, -12.0}) {
        const TPoint2 u = polar(degrees + turn), tip = centre + u * r;
        const double sign = outside ? 1 : -1;
        for (int k = 0; k < 16; ++k)
            spots.push_back({tip + u * (sign * (1.5 * h + reach(t, u) + k * h)), tip});
    }
    const TPoint2 u = polar(degrees);
    // Outside, the arrow points in towards the centre; inside, out to the arc.
    L.arrow(centre + u * r, u * (outside ? -1 : 1));
    L.text(text, spots);
}

// An angle: an arc of radius ra about the centre between two edges that end at radius
// `edges_to`, with extension lines along them and arrows at its ends.
void angle(TLayout& L, TPoint2 centre, double ra, double edges_to, double start, double end,
           const std::string& text) {
    const double h = L.h, g = h / 3;
    // Extension lines from g past the edges' ends to h/2 past the dimension arc.
    for (const double a : {start, end})
        L.line({centre + polar(a) * (edges_to + g), centre + polar(a) * (ra + h / 2)});
    L.arc({centre, ra, start, end});
    // The heads are tangent at the arc's ends, pointing away from its middle.
    L.arrow(centre + polar(start) * ra, polar(start - 90));
    L.arrow(centre + polar(end) * ra, polar(end + 90));
    const TDimensionText t = sized(L, text);
    const double middle = (start + end) / 2;
    // The angle in degrees that spans half the text's width plus h at radius ra.
    const double step = (t.width / 2 + h) / ra / radians_per_degree;
    std::vector<TSpot> spots;
    for (int out = 0; out < 4; ++out)
        for (int k = 0; k <= 12; ++k) {
            const double at = middle + (k + 1) / 2 * step * (k % 2 ? 1 : -1);
            const TPoint2 u = polar(at), on = centre + u * ra;
            // Spots past the arc's ends lead to the nearer end.
            const bool within = at >= start && at <= end;
            spots.push_back(
                {on + u * (g + reach(t, u) + out * 1.5 * h),
                 within && out == 0
                     ? std::nullopt
                     : std::optional<TPoint2>(centre + polar(std::clamp(at, start, end)) * ra)});
        }
    L.text(text, spots);
}

bool usable(const TDimensionStyle& style) {
    // A non-positive, NaN or infinite text height leaves every layout empty.
    return style.text_height > 0 && std::isfinite(style.text_height);
}

} // namespace

double dimension_text_width(const std::string& text, double height) {
    std::size_t characters = 0;
    for (const unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters;
    return height * (0.62 * static_cast<double>(characters) + 0.2);
}

std::string length_text(double value, const std::string& units) {
    // The units follow after a space, only when given.
    return myformat(value) + (units.empty() ? "" : " " + units);
}

std::string angle_text(double value) {
    return myformat(value) + "\u00B0";
}

TDimensions sector_dimensions(const TPieceOutline& o, const TDimensionStyle& style,
                              const std::vector<TSegment>& marks) {
    TDimensions out;
    if (!usable(style)) return out;
    TLayout L(style, out);
    const double h = L.h, R = o.large_radius, r = o.small_radius;
    const double Fa = o.end_angle - o.start_angle;
    L.shape(o.outer);
    if (r > 0) L.shape(o.inner);
    L.shape(o.right_edge);
    L.shape(o.left_edge);
    for (const TSegment& s : marks)
        L.shape(s);

    // Each edge's from is taken as its outer corner and its to as its inner one.
    const TPoint2 outer_right = o.right_edge.from, inner_right = o.right_edge.to;
    const TPoint2 outer_left = o.left_edge.from, inner_left = o.left_edge.to;
    angle(L, {0, 0}, R + 2 * h, R, o.start_angle, o.end_angle, "A " + angle_text(Fa));

    // Height Y from the lowest point to the top of the outer arc, right of everything.
    const TPoint2 low = Fa > 180 ? outer_right : inner_right;
    // Placed after the angle dimension, so x1 already lies beyond its text.
    linear(L, low, {0, R}, {1, 0}, L.extent().x1 + 2 * h,
           "Y " + length_text(R - low.y, style.units));
    // Width X over the outer corners, or across the circle when the ends hang below its centre.
    const bool across = Fa >= 180;
    const TPoint2 left = across ? TPoint2{-R, 0} : outer_left;
    const TPoint2 right = across ? TPoint2{R, 0} : outer_right;
    linear(L, left, right, {0, -1}, -(L.extent().y0 - 2 * h),
           "X " + length_text(right.x - left.x, style.units));
    if (r > 0)
        linear(L, inner_left, inner_right, {0, -1}, -inner_right.y,
               "chord " + length_text(inner_right.x - inner_left.x, style.units));

    // Radius arrows at a quarter of the angle either side of the top: the outer to the right, with
    // its text outside, the inner to the left, with its text inside.
    radius(L, {0, 0}, R, 90 - Fa / 4, true, "R " + length_text(R, style.units));
    if (r > 0) radius(L, {0, 0}, r, 90 + Fa / 4, false, "R " + length_text(r, style.units));
    return out;
}

TDimensions rectangle_dimensions(const TRectPiece& rect, const TDimensionStyle& style) {
    TDimensions out;
    if (!usable(style)) return out;
    TLayout L(style, out);
    for (const TSegment& s : rect.edges)
        L.shape(s);
    const double w = rect.width / 2, h = L.h;
    // line_at 2h along (0, -1): the X line lies 2h below the bottom edge.
    linear(L, {-w, 0}, {w, 0}, {0, -1}, 2 * h, "X " + length_text(rect.width, style.units));
    linear(L, {w, 0}, {w, rect.height}, {1, 0}, w + 2 * h,
           "Y " + length_text(rect.height, style.units));
    return out;
}

TDimensions piece_dimensions(const TSegmentPiece& p, const TDimensionStyle& style,
                             const std::vector<TSegment>& marks) {
    TDimensions out;
    if (!usable(style)) return out;
    TLayout L(style, out);
    const double h = L.h;
    for (const TOutlinePart& part : p.outline) {
        if (part.arc)
            L.shape(TArcPiece{{part.cx, part.cy},
                              part.r,
                              part.start / radians_per_degree,
                              (part.start + part.sweep) / radians_per_degree});
        else
            L.shape(TSegment{{part.x1, part.y1}, {part.x2, part.y2}});
    }
    for (const TSegment& s : marks)
        L.shape(s);
    const std::string& u = style.units;
    angle(L, {0, 0}, p.large_radius + 2 * h, p.large_radius, 90 - p.angle / 2, 90 + p.angle / 2,
          "A " + angle_text(p.angle));
    linear(L, p.outer_left, p.outer_right, {0, -1}, -p.outer_right.y,
           "chord " + length_text(p.chord_outer, u));
    // On the axis x = 0, from the outer chord's height up by the rise.
    linear(L, {0, p.outer_right.y}, {0, p.outer_right.y + p.rise_outer}, {1, 0}, 0,
           "rise " + length_text(p.rise_outer, u));
    if (p.small_radius > 0)
        linear(L, p.inner_left, p.inner_right, {0, -1}, -p.inner_right.y,
               "inner chord " + length_text(p.chord_inner, u));
    // n is normal to the diagonal, so both ends share dot(p, n) and the line lies on the diagonal
    // itself.
    const TPoint2 d = unit(p.inner_left - p.outer_right), n{d.y, -d.x};
    linear(L, p.outer_right, p.inner_left, n, dot(p.outer_right, n),
           "diagonal " + length_text(p.diagonal, u));
    return out;
}

TDimensions dimensions_of(const TDimensionSource& source, double text_height) {
    const TDimensionStyle style{text_height, source.units};
    // A variant holding none of the three layouts gives no dimensions.
    if (const auto* o = std::get_if<TPieceOutline>(&source.part))
        return sector_dimensions(*o, style, source.marks);
    if (const auto* r = std::get_if<TRectPiece>(&source.part))
        return rectangle_dimensions(*r, style);
    if (const auto* p = std::get_if<TSegmentPiece>(&source.part))
        return piece_dimensions(*p, style, source.marks);
    return {};
}

TDimensionSource pattern_dimension_source(const TFlatPattern& pattern, const std::string& units) {
    TDimensionSource source;
    // A rectangle, when there is one, is dimensioned in place of the outline.
    if (pattern.rectangle)
        source.part = *pattern.rectangle;
    else
        source.part = pattern.outline;
    source.units = units;
    return source;
}
