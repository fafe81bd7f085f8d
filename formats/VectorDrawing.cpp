/*
 * Geometry for the vector drawing: the length unit helpers, arc points from centre, radius and
 * angles in degrees, the counter-clockwise sweep, and group lookup. stroke_extent folds each line
 * end and each arc extreme of every group into one optional box through the widen overloads, from
 * the drawing down to the point. A box stays empty until the first point, and becomes all NaN at
 * any point that is not finite.
 */
#include "VectorDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double radians_per_degree = std::numbers::pi / 180;

// A point that is not finite makes the whole box NaN, and NaN stays (std::min and std::max
// keep their first argument when a comparison fails), so a caller can tell.
void widen(std::optional<TVectorBox>& box, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        box = TVectorBox{nan, nan, nan, nan};
        return;
    }
    if (!box) {
        box = TVectorBox{x, y, x, y};
        return;
    }
    box->left = std::min(box->left, x);
    box->right = std::max(box->right, x);
    box->bottom = std::min(box->bottom, y);
    box->top = std::max(box->top, y);
}

// The arc's ends and every quarter point of the circle that the sweep passes.
void widen(std::optional<TVectorBox>& box, const TVectorArc& a) {
    widen(box, a.StartX(), a.StartY());
    widen(box, a.EndX(), a.EndY());
    const double sweep = a.Sweep();
    for (int q = 0; q < 4; ++q) {
        const double quarter = 90.0 * q;
        // Degrees from the start angle to this quarter point, in [0, 360). Start 350, quarter 0:
        // fmod(-350, 360) is -350, plus 360 is 10. With an end of 20 (sweep 30), 10 <= 30, so (cx
        // + r, cy) widens the box.
        double from_start = std::fmod(quarter - a.start_angle, 360.0);
        if (from_start < 0) from_start += 360;
        if (from_start <= sweep) {
            widen(box, a.cx + a.radius * std::cos(quarter * radians_per_degree),
                  a.cy + a.radius * std::sin(quarter * radians_per_degree));
        }
    }
}

void widen(std::optional<TVectorBox>& box, const TVectorGroup& g) {
    for (const TVectorItem& item : g.items) {
        if (const auto* l = std::get_if<TVectorLine>(&item)) {
            widen(box, l->x1, l->y1);
            widen(box, l->x2, l->y2);
        } else if (const auto* a = std::get_if<TVectorArc>(&item)) {
            widen(box, *a);
        }
    }
}

} // namespace

double millimetres_per_unit(TLengthUnit Unit) {
    return Unit == TLengthUnit::Inch ? 25.4 : 1.0;
}

const char* unit_suffix(TLengthUnit Unit) {
    return Unit == TLengthUnit::Inch ? "in" : "mm";
}

double TVectorArc::Sweep() const {
    // The result is in (0, 360]. Start 270, end 90: fmod(-180) is -180, plus 360 is 180. Equal
    // angles, or 0 and 360, give 0 and then 360, a full circle.
    double sweep = std::fmod(end_angle - start_angle, 360.0);
    if (sweep <= 0) sweep += 360;
    return sweep;
}

double TVectorArc::StartX() const {
    return cx + radius * std::cos(start_angle * radians_per_degree);
}
double TVectorArc::StartY() const {
    return cy + radius * std::sin(start_angle * radians_per_degree);
}
double TVectorArc::EndX() const {
    return cx + radius * std::cos(end_angle * radians_per_degree);
}
double TVectorArc::EndY() const {
    return cy + radius * std::sin(end_angle * radians_per_degree);
}

// A linear search by id; a missing id appends a new group that has only its id set.
TVectorGroup& TVectorDrawing::Group(const std::string& Id) {
    for (TVectorGroup& g : groups)
        if (g.id == Id) return g;
    groups.emplace_back();
    groups.back().id = Id;
    return groups.back();
}

// True both with no groups and with groups that have no items. Texts count as items here, though
// stroke_extent ignores them.
bool TVectorDrawing::Empty() const {
    return std::all_of(groups.begin(), groups.end(),
                       [](const TVectorGroup& g) { return g.items.empty(); });
}

std::optional<TVectorBox> stroke_extent(const TVectorGroup& Group) {
    std::optional<TVectorBox> box;
    widen(box, Group);
    return box;
}

// One box over all groups; it stays nullopt when no group has a line or arc.
std::optional<TVectorBox> stroke_extent(const TVectorDrawing& Drawing) {
    std::optional<TVectorBox> box;
    for (const TVectorGroup& g : Drawing.groups)
        widen(box, g);
    return box;
}
