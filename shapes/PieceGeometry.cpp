#include "PieceGeometry.h"
#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

double rad(double degrees) {
    return degrees * pi / 180;
}
double deg(double radians) {
    return radians * 180 / pi;
}

TPoint2 polar(double r, double degrees) {
    return {r * std::cos(rad(degrees)), r * std::sin(rad(degrees))};
}

double dot(TPoint2 p, double ux, double uy) {
    return p.x * ux + p.y * uy;
}

// Whether the direction t (degrees) lies on the arc from a0 counter-clockwise to a1.
bool on_arc(double t, double a0, double a1) {
    const double span = a1 - a0;
    double d = std::fmod(t - a0, 360.0);
    if (d < 0) d += 360;
    return d <= span;
}

} // namespace

double piece_support(const TSegmentPiece& p, double t) {
    const double ux = std::cos(rad(t)), uy = std::sin(rad(t));
    double h = std::max({dot(p.outer_right, ux, uy), dot(p.outer_left, ux, uy),
                         dot(p.inner_left, ux, uy), dot(p.inner_right, ux, uy)});
    const double a0 = 90 - p.outer_span / 2, a1 = 90 + p.outer_span / 2;
    if (on_arc(t, a0, a1)) h = std::max(h, p.large_radius);
    return h;
}

namespace {

double extent(const TSegmentPiece& p, double t) {
    return piece_support(p, t) + piece_support(p, t + 180);
}

double box_area(const TSegmentPiece& p, double t) {
    return extent(p, t) * extent(p, t + 90);
}

} // namespace

std::optional<std::string> segment_refusal(const TSegmentInput& in) {
    const double r = in.small_radius, R = in.large_radius, g = in.weld_gap;
    if (!(r >= 0) || !(r < R)) return "The pattern has no ring or sector to cut pieces from";
    if (!(in.flat_angle > 0) || !(in.flat_angle <= 360)) return "The pattern has no sector angle";
    if (in.count < 1 || in.count > max_segments)
        return "Segments takes a whole number from 1 to " + std::to_string(max_segments);
    if (!(g >= 0)) return "The weld gap cannot be negative";
    const double phi = in.flat_angle / in.count;
    if (!(g < 2 * R) || !(phi - 2 * deg(std::asin(g / (2 * R))) > 0))
        return "The weld gap leaves nothing of the piece";
    if (r > 0) {
        if (!(g < 2 * r) || !(phi - 2 * deg(std::asin(g / (2 * r))) > 0))
            return "The weld gap leaves nothing of the piece";
    } else if (g > 0) {
        // A pointed piece's trimmed edges meet on its middle line, g / (2 sin(phi / 2)) out
        // from the apex; a whole turn in one piece has no such point.
        const double s = std::sin(rad(phi / 2));
        if (!(s > 0) || !(g / (2 * s) < R)) return "The weld gap leaves nothing of the piece";
    }
    if (in.count > 1) {
        const double length = R - r;
        const double width = R * rad(phi - 2 * deg(std::asin(g / (2 * R))));
        if (width * max_piece_slenderness < length)
            return "Segments: a piece would be " + number_text(width) +
                   " wide along its outer arc and " + number_text(length) +
                   " long, a sliver no shop cuts (at most " + number_text(max_piece_slenderness) +
                   " times longer than wide): take fewer";
    }
    return std::nullopt;
}

std::optional<TSegmentPiece> segment_piece(const TSegmentInput& in) {
    if (segment_refusal(in)) return std::nullopt;
    TSegmentPiece p;
    const double r = in.small_radius, R = in.large_radius, g = in.weld_gap;
    p.count = in.count;
    p.small_radius = r;
    p.large_radius = R;
    p.angle = in.flat_angle / in.count;
    // Each radial edge moves g/2 inwards, parallel to itself: it meets a circle of radius
    // rho asin(g / (2 rho)) further in.
    p.outer_span = p.angle - 2 * deg(std::asin(g / (2 * R)));
    const double ao = p.outer_span / 2;
    p.outer_right = polar(R, 90 - ao);
    p.outer_left = polar(R, 90 + ao);
    if (r > 0) {
        p.inner_span = p.angle - 2 * deg(std::asin(g / (2 * r)));
        const double ai = p.inner_span / 2;
        p.inner_left = polar(r, 90 + ai);
        p.inner_right = polar(r, 90 - ai);
        p.chord_inner = 2 * r * std::sin(rad(ai));
    } else {
        // The edges meet on the middle line: a plain sector's point, moved out by the gap.
        const double tip = g > 0 ? g / (2 * std::sin(rad(p.angle / 2))) : 0;
        p.inner_left = p.inner_right = {0, tip};
    }
    p.chord_outer = 2 * R * std::sin(rad(ao));
    p.rise_outer = R * (1 - std::cos(rad(ao)));
    p.diagonal = std::hypot(p.outer_right.x - p.inner_left.x, p.outer_right.y - p.inner_left.y);

    p.outline.push_back(outline_arc(0, 0, R, 90 - ao, p.outer_span));
    if (r > 0) p.outline.push_back(outline_arc(0, 0, r, 90 - p.inner_span / 2, p.inner_span));
    p.outline.push_back(
        outline_segment(p.inner_right.x, p.inner_right.y, p.outer_right.x, p.outer_right.y));
    p.outline.push_back(
        outline_segment(p.outer_left.x, p.outer_left.y, p.inner_left.x, p.inner_left.y));

    // Green's theorem around the loop: the arcs about the origin give their sectors, each
    // straight edge the triangle it makes with the origin.
    auto cross = [](TPoint2 a, TPoint2 b) { return a.x * b.y - a.y * b.x; };
    p.area = (R * R * rad(p.outer_span) - r * r * rad(p.inner_span) +
              cross(p.outer_left, p.inner_left) + cross(p.inner_right, p.outer_right)) /
             2;
    if (in.thickness > 0 && in.density > 0)
        p.weight = plate_weight(p.area, in.thickness, in.density, in.units);
    p.box = enclosing_box(p);
    return p;
}

TEnclosingBox enclosing_box(const TSegmentPiece& p) {
    // The area of the box turned by t repeats every 90 degrees and is smooth between the
    // turns where a side meets a new corner; scan it, then close in on the least.
    constexpr int samples = 1800;
    double best_t = 0, best = box_area(p, 0);
    for (int i = 1; i < samples; ++i) {
        const double t = 90.0 * i / samples;
        const double a = box_area(p, t);
        if (a < best) best = a, best_t = t;
    }
    double step = 90.0 / samples;
    for (int round = 0; round < 6; ++round) {
        const double from = best_t - step;
        constexpr int k = 40;
        for (int i = 0; i <= 2 * k; ++i) {
            const double t = from + step * i / k;
            const double a = box_area(p, t);
            if (a < best) best = a, best_t = t;
        }
        step /= k / 2.0;
    }
    TEnclosingBox b;
    const double w = extent(p, best_t), h = extent(p, best_t + 90);
    // Extent along direction t: the shape turned by -t lies along x with that extent.
    b.width = std::max(w, h);
    b.height = std::min(w, h);
    double turn = w >= h ? -best_t : 90 - best_t;
    turn = std::fmod(turn, 180.0);
    if (turn <= -90) turn += 180;
    if (turn > 90) turn -= 180;
    b.angle = turn;
    return b;
}

std::optional<int> proposed_count(TSegmentInput in, double sheet_width, double sheet_height,
                                  double margin) {
    const double m = std::max(margin, 0.0);
    const double L = std::max(sheet_width, sheet_height) - 2 * m;
    const double S = std::min(sheet_width, sheet_height) - 2 * m;
    if (!(S > 0)) return std::nullopt;
    for (int n = 1; n <= max_proposed_count; ++n) {
        in.count = n;
        const auto p = segment_piece(in);
        if (!p) return std::nullopt; // more pieces only leave less of each
        if (p->box.width <= L && p->box.height <= S) return n;
    }
    return std::nullopt;
}
