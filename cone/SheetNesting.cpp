/*
 * Nests copies of a cone's flat pattern, an annular sector drawn about its apex, in columns and
 * rows on a rectangular sheet, draws them in the Sheet view and counts them. sheet_stage reads the
 * size entries. do_sheet works out one copy's footprint, clears the view and calls draw_sheet
 * twice: once for the sheet as entered, laid left of x = 0, and once for the sheet turned, laid
 * from 0 across, so the two show side by side. Drawing stops at max_drawn_copies, while the counts
 * saturate instead of overflowing.
 */
#include "SheetNesting.h"

#include "CadCalcFMX.h"
#include "CadDraw.h"
#include "FlatPattern.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double degrees_per_radian = 57.29577951308232;
constexpr TAlphaColor sheet_fill_color = 0xFFF0F0F0;
constexpr TAlphaColor sheet_line_color = 0xFF0000FF;
constexpr std::int64_t count_max = std::numeric_limits<std::int64_t>::max();

double sin_deg(double a) {
    return std::sin(a / degrees_per_radian);
}
double cos_deg(double a) {
    return std::cos(a / degrees_per_radian);
}

// Messages are dropped when the job has no ShowMessage callback.
void show(const TConeJob& job, const std::string& text) {
    if (job.ShowMessage) job.ShowMessage(text);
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
    // Example: x_sheet 100, cw 20, cl 5 gives 4 columns; draw_sheet puts the last centre 10 + 75 +
    // 5 = 90 from the origin, so its edge lands exactly on the sheet's far side.
    const double pitch = cone_width + cl;
    return pitch > 0 ? whole_count(x_sheet / pitch) : 0;
}

// Rows stacked at `step`, the lowest point of the first row one clearance above the sheet's
// edge. A row goes as long as the top of the highest row (`top` above its lowest point) lies
// above the sheet, so no copy hangs over the edge.
std::int64_t rows_on_sheet(double y_sheet, double step, double cl, double top) {
    if (!(step > 0)) return 0;
    // Example: y_sheet 100, step 30, cl 5, top 40 gives ny 3, then room 55 and fit 2, so 2 rows: 5
    // + 30 + 40 = 75 fits, and a third row would reach 105.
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

double sheet_number(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // One leading plus is allowed, since from_chars refuses it.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return 0;
    return v;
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

void draw_sheet_up_down(TConeJob& job, double x_sheet, double y_sheet, double new_x_origin) {
    const double cx = new_x_origin > 0 ? x_sheet / 2 : -x_sheet / 2;
    rectangle2(job, sheet_fill_color, sheet_line_color, cx, y_sheet / 2, x_sheet, y_sheet, 2);
}

void draw_little_cone(TConeJob& job, double small_rad, double big_rad, double Angle, double centerx,
                      double centery) {
    // Nothing is drawn when the inner radius is not below the outer, or the angle is under one
    // degree or NaN.
    if (!(small_rad < big_rad) || !(Angle >= 1)) return;
    const TAlphaColor color = job.State.little_cone_color;
    // The sector is symmetric about the vertical: for Angle 120 it runs from 30 to 150 degrees,
    // and the two edges are mirror images in x.
    const double s = 90 - Angle / 2, e = 90 + Angle / 2;
    arc2(job, 1, color, centerx, centery, s, e, big_rad, 2);
    arc2(job, 3, color, centerx, centery, s, e, small_rad, 2);
    const double xi = small_rad * cos_deg(s), yi = small_rad * sin_deg(s);
    const double xo = big_rad * cos_deg(s), yo = big_rad * sin_deg(s);
    line2(job, color, centerx + xi, centery + yi, centerx + xo, centery + yo, 2);
    line2(job, color, centerx - xi, centery + yi, centerx - xo, centery + yo, 2);
}

std::int64_t draw_sheet(TConeJob& job, double x_sheet, double y_sheet, double small_rad,
                        double big_rad, double Angle, double cone_width, double cone_height,
                        double new_x_origin) {
    const double r = small_rad, R = big_rad, Fa = Angle, cw = cone_width;
    const double cl = job.State.clearance;
    // r must be positive here, so a pointed copy with r = 0 is reported as no cones.
    if (!(cw > 0) || !(cone_height > 0) || !(r > 0) || !(R > 0) || !(Fa > 0)) {
        if (job.SheetView) job.SheetView->MakeText(x_sheet / 2, y_sheet / 2, "No Cones Defined");
        show(job, "No Cones Defined");
        return 0;
    }
    draw_sheet_up_down(job, x_sheet, y_sheet, new_x_origin);

    const double s = 90 - Fa / 2;
    const TDPoint inner{r * cos_deg(s), r * sin_deg(s), 0};
    const TDPoint outer{R * cos_deg(s), R * sin_deg(s), 0};

    // The copy rests on its lowest points; the next row up touches it at P.
    double low = 0;
    TDPoint P;
    // low is the height of the lowest point relative to the apex: the inner edge ends up to 180
    // degrees, and past that the outer ends, where s turns negative. P is the point the next row
    // touches, chosen by the angle thresholds shown.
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
    // The row above's copy of P must sit on the circle of radius R + cl about this row's apex,
    // straight above P, so that it clears this row's outer arc by the clearance.
    const double step = get_stack_y(R + cl, P) - P.y;

    const std::int64_t nx = columns_on_sheet(x_sheet, cw, cl);
    const std::int64_t ny = rows_on_sheet(y_sheet, step, cl, R - low);

    if (job.SheetView) {
        std::int64_t drawn = 0;
        for (std::int64_t i = 0; i < nx && drawn < max_drawn_copies; ++i) {
            // Columns run leftward from the origin, and the first centre sits half a width plus
            // one clearance in.
            const double cx = new_x_origin - cw / 2 - ((cw + cl) * static_cast<double>(i) + cl);
            // An apex at j * step - low + cl puts the row's lowest point one clearance above y =
            // 0; drawn counts across both loops.
            for (std::int64_t j = 0; j < ny && drawn < max_drawn_copies; ++j, ++drawn)
                draw_little_cone(job, r, R, Fa, cx, static_cast<double>(j) * step - low + cl);
        }
    }
    return saturating_product(nx, ny);
}

std::int64_t do_sheet(TConeJob& job, double sheet_height, double sheet_width, double sr, double lr,
                      double b, double lg) {
    TWindowState& st = job.State;
    if (job.SheetView) job.SheetView->Elements().Clear();
    st.count_as_given = 0;
    st.count_turned = 0;

    const double W = sheet_width, H = sheet_height;
    // The message is shown, but nesting still runs; a zero size simply yields no columns or rows.
    if (!(W > 0) || !(H > 0)) show(job, "Sheet Size = 0");

    // The footprint of one copy: its width across and its height above its lowest points.
    const double r = sr, R = lr, Fa = b;
    // Example: R 100, r 50, Fa 90 gives e = sqrt(10000 - 1250) ≈ 93.54, so a copy under 180
    // degrees stands 6.46 less than height_y.
    const double e = std::sqrt(R * R - std::pow(r * sin_deg(Fa / 2), 2));
    double cone_width = 0, cone_height = 0;
    if (Fa < 180) {
        cone_width = lg;
        cone_height = st.height_y - (R - e);
    } else if (Fa < 270) {
        cone_width = 2 * R;
        cone_height = st.height_y - std::fabs(sin_deg(Fa / 2 - 90)) * (R - r);
    } else {
        cone_width = 2 * R;
        cone_height = st.height_y;
    }

    st.count_as_given = draw_sheet(job, W, H, r, R, Fa, cone_width, cone_height, 0);
    // The turned sheet takes origin H, so it is drawn from 0 to H beside the first.
    if (W != H) st.count_turned = draw_sheet(job, H, W, r, R, Fa, cone_width, cone_height, H);

    if (st.count_as_given > max_drawn_copies || st.count_turned > max_drawn_copies)
        show(job, "Sheet layout too large to draw every piece");
    return std::max(st.count_as_given, st.count_turned);
}

void sheet_stage(TConeJob& job) {
    TWindowControls& c = job.Controls;
    TWindowState& st = job.State;
    st.sheet_width = sheet_number(c.SheetWidth);
    st.sheet_height = sheet_number(c.SheetHeight);
    do_sheet(job, st.sheet_height, st.sheet_width, st.small_radius, st.large_radius, st.flat_angle,
             st.chord_x);
    if (st.sheet_height > 0 && st.sheet_width > 0) {
        // The label repeats the size entries as typed, not the parsed numbers; when a size is not
        // positive, the previous label stays.
        std::string text = "Sheet:\r\n" + c.SheetWidth + " X " + c.SheetHeight + " = " +
                           std::to_string(st.count_as_given) + " pcs." + "\r\n";
        if (st.sheet_height != st.sheet_width)
            text += "Sheet:\r\n" + c.SheetHeight + " X " + c.SheetWidth + " = " +
                    std::to_string(st.count_turned) + " pcs.";
        c.Label17 = text;
    }
}

void zoom_all(TConeJob& job, int view) {
    TCadDraw* v = view == 1 ? job.ResultView : view == 2 ? job.SheetView : nullptr;
    if (!v) return;
    v->SetExtents();
    v->ZoomAll();
}
