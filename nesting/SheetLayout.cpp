#include "SheetLayout.h"

#include "CadCalcFMX.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double degrees_per_radian = 57.29577951308232;
constexpr std::int64_t count_max = std::numeric_limits<std::int64_t>::max();

double sin_deg(double a) {
    return std::sin(a / degrees_per_radian);
}

// A whole number of copies from a non-negative real; saturates instead of overflowing, so
// that an absurd sheet still gives a count that means "more than you will ever cut".
std::int64_t whole_count(double v) {
    v = std::floor(v);
    if (!(v >= 1)) return 0;
    if (v >= 9223372036854775807.0) return count_max;
    return static_cast<std::int64_t>(v);
}

std::int64_t saturating_product(std::int64_t a, std::int64_t b) {
    if (a == 0 || b == 0) return 0;
    return a > count_max / b ? count_max : a * b;
}

std::int64_t columns_on_sheet(double x_sheet, double cone_width, double cl) {
    const double pitch = cone_width + cl;
    return pitch > 0 ? whole_count(x_sheet / pitch) : 0;
}

// Rows stacked at `step`, the lowest point of the first row one clearance above the sheet's
// edge. A row goes as long as the top of the highest row (`top` above its lowest point) lies
// above the sheet, so no copy hangs over the edge.
std::int64_t rows_on_sheet(double y_sheet, double step, double cl, double top) {
    if (!(step > 0)) return 0;
    std::int64_t ny = whole_count(y_sheet / step);
    // The largest n with cl + (n - 1) * step + top <= y_sheet, found directly: counting down
    // one by one would never end on a huge sheet.
    const double room = y_sheet - cl - top;
    std::int64_t fit = 0;
    if (room >= 0) {
        fit = whole_count(room / step);
        if (fit < count_max) ++fit;
    }
    ny = std::min(ny, fit);
    // The direct answer may be one off through rounding; the plain test has the last word.
    for (int k = 0; k < 3 && ny >= 1 && cl + static_cast<double>(ny - 1) * step + top > y_sheet;
         ++k)
        --ny;
    return ny;
}

} // namespace

TSheetRect sheet_rect(double center_x, double center_y, double width, double height) {
    TSheetRect r;
    r.centre = {center_x, center_y};
    r.width = width;
    r.height = height;
    const double left = center_x - width / 2, right = center_x + width / 2;
    const double bottom = center_y - height / 2, top = center_y + height / 2;
    r.edges[0] = {{left, bottom}, {right, bottom}};
    r.edges[1] = {{left, bottom}, {left, top}};
    r.edges[2] = {{right, top}, {right, bottom}};
    r.edges[3] = {{right, top}, {left, top}};
    return r;
}

TSheetRect sheet_outline(double x_sheet, double y_sheet, double x_origin) {
    const double cx = x_origin > 0 ? x_sheet / 2 : -x_sheet / 2;
    return sheet_rect(cx, y_sheet / 2, x_sheet, y_sheet);
}

double get_stack_y(double big_rad, TDPoint old_point) {
    TCadCalcFMX calc;
    const TDPoint top{old_point.x, big_rad, 0};
    const TDLine line{old_point, top};
    TDArc circle;
    circle.r = big_rad;
    circle.sa = 0;
    circle.ea = 360;
    TDPoint p;
    calc.PointLineArc(line, circle, top, p);
    return p.y;
}

double stack_pitch(double small_radius, double large_radius, double flat_angle, double clearance) {
    // The upper copy's straight edges hold the points rho (cos s, sin s) above its apex; each
    // must stay R + cl from the lower copy's apex, so the pitch is the largest lift any of
    // them needs. The arcs never need more than the edges do.
    const double r = small_radius, R = large_radius, reach = large_radius + clearance;
    const double s = (90 - flat_angle / 2) / degrees_per_radian;
    const double c = std::cos(s), sn = std::sin(s);
    // The lift falls with rho when the edges rise; otherwise it peaks at |tan s| reach.
    const double rho = sn >= 0 ? r : std::clamp(std::fabs(std::tan(s)) * reach, r, R);
    return std::sqrt(std::max(0.0, reach * reach - rho * rho * c * c)) - rho * sn;
}

TFootprint footprint(double small_radius, double large_radius, double flat_angle, double chord_x,
                     double height_y) {
    const double r = small_radius, R = large_radius, Fa = flat_angle;
    const double e = std::sqrt(R * R - std::pow(r * sin_deg(Fa / 2), 2));
    if (Fa < 180) return {chord_x, height_y - (R - e)};
    if (Fa < 270) return {2 * R, height_y - std::fabs(sin_deg(Fa / 2 - 90)) * (R - r)};
    return {2 * R, height_y};
}

TSheet lay_out_sheet(double x_sheet, double y_sheet, double small_radius, double large_radius,
                     double flat_angle, TFootprint copy, double clearance, double x_origin) {
    const double r = small_radius, R = large_radius, Fa = flat_angle, cw = copy.width;
    const double cl = clearance;
    TSheet sheet;
    sheet.width = x_sheet;
    sheet.height = y_sheet;
    sheet.x_origin = x_origin;
    if (!(cw > 0) || !(copy.height > 0) || !(r >= 0) || !(R > 0) || !(Fa > 0)) {
        sheet.no_cones = true;
        sheet.message_at = {x_sheet / 2, y_sheet / 2};
        return sheet;
    }
    sheet.outline = sheet_outline(x_sheet, y_sheet, x_origin);
    // A negative clearance would push copies into each other and over the edge.
    if (!(cl >= 0)) return sheet;

    // The copy rests on its lowest points: the inner corners up to half a turn, the outer
    // ones beyond.
    const double s = 90 - Fa / 2;
    const double low = Fa <= 180 ? r * sin_deg(s) : R * sin_deg(s);
    const double step = stack_pitch(r, R, Fa, cl);
    sheet.pitch = step;

    const std::int64_t nx = columns_on_sheet(x_sheet, cw, cl);
    const std::int64_t ny = rows_on_sheet(y_sheet, step, cl, R - low);
    sheet.columns = nx;
    sheet.rows = ny;
    sheet.count = saturating_product(nx, ny);

    const std::int64_t placed = std::min(sheet.count, max_drawn_copies);
    sheet.placements.reserve(static_cast<std::size_t>(placed));
    for (std::int64_t i = 0; i < nx && std::ssize(sheet.placements) < max_drawn_copies; ++i) {
        const double x = x_origin - cw / 2 - ((cw + cl) * static_cast<double>(i) + cl);
        for (std::int64_t j = 0; j < ny && std::ssize(sheet.placements) < max_drawn_copies; ++j)
            sheet.placements.push_back({{x, static_cast<double>(j) * step - low + cl}});
    }
    return sheet;
}

TSheet inside_margin(double x_sheet, double y_sheet, double x_origin, double margin,
                     const std::function<TSheet(double, double, double)>& lay) {
    if (margin == 0) return lay(x_sheet, y_sheet, x_origin);
    const double inner_origin = x_origin > 0 ? x_origin - margin : -margin;
    TSheet sheet =
        lay(std::max(0.0, x_sheet - 2 * margin), std::max(0.0, y_sheet - 2 * margin), inner_origin);
    sheet.width = x_sheet;
    sheet.height = y_sheet;
    sheet.x_origin = x_origin;
    if (sheet.no_cones) {
        sheet.message_at = {x_sheet / 2, y_sheet / 2};
        return sheet;
    }
    sheet.outline = sheet_outline(x_sheet, y_sheet, x_origin);
    for (TPlacement& p : sheet.placements)
        p.apex.y += margin;
    return sheet;
}

namespace {

TSheet margined_sheet(double x_sheet, double y_sheet, double r, double R, double Fa,
                      TFootprint copy, double cl, double x_origin, double margin) {
    return inside_margin(x_sheet, y_sheet, x_origin, margin, [&](double w, double h, double o) {
        return lay_out_sheet(w, h, r, R, Fa, copy, cl, o);
    });
}

} // namespace

TSheetLayout sheet_layout(const TSheetInput& in) {
    TSheetLayout layout;
    const double W = in.sheet_width, H = in.sheet_height;
    const double r = in.small_radius, R = in.large_radius, Fa = in.flat_angle;
    layout.size_missing = !(W > 0) || !(H > 0);
    layout.piece = piece_outline(r, R, Fa);
    layout.footprint = footprint(r, R, Fa, in.chord_x, in.height_y);
    if (!(in.clearance >= 0)) layout.refusal = "Clearance Between must not be negative";
    if (!(in.margin >= 0)) layout.refusal = "Margin must not be negative";
    const double cl = layout.refusal.empty() ? in.clearance : -1;
    layout.as_given = margined_sheet(W, H, r, R, Fa, layout.footprint, cl, 0, in.margin);
    layout.count_as_given = layout.as_given.count;
    if (W != H) {
        layout.turned = margined_sheet(H, W, r, R, Fa, layout.footprint, cl, H, in.margin);
        layout.count_turned = layout.turned->count;
    }
    return layout;
}
