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
double cos_deg(double a) {
    return std::cos(a / degrees_per_radian);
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

// A pointed sector past half a turn: its edges fall from the apex to the corners, so the row
// above must stand off until they clear the circle of radius reach about the apex below.
// Along an edge at start angle s (degrees) from an apex h higher, the distance to the lower
// apex is least at t = -h sin s, where it is h cos s.
double pointed_row_step(double reach, double s) {
    if (!(s < 0)) return reach;
    const double h = reach / cos_deg(s);
    return std::max(reach, h);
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

    const double s = 90 - Fa / 2;
    const TDPoint inner{r * cos_deg(s), r * sin_deg(s), 0};
    const TDPoint outer{R * cos_deg(s), R * sin_deg(s), 0};

    // The copy rests on its lowest points; the next row up touches it at P.
    double low = 0;
    TDPoint P;
    if (Fa <= 250) {
        P = inner;
        low = Fa <= 180 ? inner.y : outer.y;
    } else {
        low = outer.y;
        P = outer;
        if (Fa < 263) {
            TCadCalcFMX calc;
            P = calc.MidPoint(inner.x, inner.y, inner.z, outer.x, outer.y, outer.z);
        }
    }
    double step = get_stack_y(R + cl, P) - P.y;
    if (r == 0) step = std::max(step, pointed_row_step(R + cl, s));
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

TSheetLayout sheet_layout(const TSheetInput& in) {
    TSheetLayout layout;
    const double W = in.sheet_width, H = in.sheet_height;
    const double r = in.small_radius, R = in.large_radius, Fa = in.flat_angle;
    layout.size_missing = !(W > 0) || !(H > 0);
    layout.piece = piece_outline(r, R, Fa);
    layout.footprint = footprint(r, R, Fa, in.chord_x, in.height_y);
    layout.as_given = lay_out_sheet(W, H, r, R, Fa, layout.footprint, in.clearance, 0);
    layout.count_as_given = layout.as_given.count;
    if (W != H) {
        layout.turned = lay_out_sheet(H, W, r, R, Fa, layout.footprint, in.clearance, H);
        layout.count_turned = layout.turned->count;
    }
    return layout;
}
