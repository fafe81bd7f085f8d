/*
 * Maps world points to pixels for plot windows 1 to 4, whose state is kept per window in
 * TSettings. view_height sets the scale, and the screen centre and the plot origins place the
 * view. set_scale_factor has to run before the origins are recomputed, because they are derived
 * from xscale and yscale. Fitting and window zoom copy the height and centre into the last_ fields
 * before changing them, which lets mode 2 swap back.
 */
#include "ViewMapping.h"

#include <algorithm>
#include <cstdlib>

#include "CadDrawFMXOps.h"

void view_window_proc(TSettings& s) {
    // Window numbers outside 1 to 4 leave the three angles unchanged.
    switch (s.current_plot_window) {
    case 1:
        s.view_x = 0;
        s.view_y = 0;
        s.view_z = 0;
        break;
    case 2:
        s.view_x = -90;
        s.view_y = 0;
        s.view_z = 0;
        break;
    case 3:
        s.view_x = -90;
        s.view_y = 0;
        s.view_z = -90;
        break;
    case 4:
        s.view_x = -70;
        s.view_y = 0;
        s.view_z = -20;
        break;
    default:
        break;
    }
}

void set_coefficiants(TSettings& s) {
    const double rx = s.view_x / degrees_per_radian;
    const double ry = s.view_y / degrees_per_radian;
    const double rz = s.view_z / degrees_per_radian;
    const double sx = std::sin(rx), cx = std::cos(rx);
    const double sy = std::sin(ry), cy = std::cos(ry);
    const double sz = std::sin(rz), cz = std::cos(rz);
    // The nine coefficients are the rows of the rotation Rx(view_x)·Ry(view_y)·Rz(view_z). With
    // all three angles at 0 they form the identity.
    s.coff_ax = cy * cz;
    s.coff_bx = -cy * sz;
    s.coff_cx = sy;
    s.coff_ay = sx * sy * cz + cx * sz;
    s.coff_by = -sx * sy * sz + cx * cz;
    s.coff_cy = -sx * cy;
    s.coff_az = -cx * sy * cz + sx * sz;
    s.coff_bz = cx * sy * sz + sx * cz;
    s.coff_cz = cx * cy;
}

void set_scale_factor(TSettings& s, int w, double H) {
    if (!valid_window(w)) return;
    // Half the control height spans half the view height: with H = 600 and view_height 30, there
    // are 300 / 15 = 20 pixels per unit. y is negated so that world y grows upward on the screen.
    s.xscale[w] = (H / 2) / s.view_height[w];
    s.yscale[w] = -s.xscale[w];
}

namespace {

void fit_to_extents(TSettings& s, int w, float W, float H) {
    s.last_view_height[w] = s.view_height[w];
    s.last_screen_center_x[w] = s.screen_center_x[w];
    s.last_screen_center_y[w] = s.screen_center_y[w];

    // The extents are measured in pixels with the current scale and origin, so the new height
    // below is the old one scaled by their ratio.
    const double pxw = std::abs(nint(s.min_x * s.xscale[w] + s.x_plot_origin[w]) -
                                nint(s.max_x * s.xscale[w] + s.x_plot_origin[w]));
    const double pxh = std::abs(nint(s.min_y * s.yscale[w] + s.y_plot_origin[w]) -
                                nint(s.max_y * s.yscale[w] + s.y_plot_origin[w]));
    if (pxw == 0) {
        // No width on screen: fit the height; a drawing without size gets the
        // smallest view, centred where the drawing is.
        s.view_height[w] = s.max_y - s.min_y;
        if (s.view_height[w] < minimum_view_height) {
            s.view_height[w] = minimum_view_height;
            const double cx = (s.max_x - s.min_x) / 2 + s.min_x;
            const double cy = (s.max_y - s.min_y) / 2 + s.min_y;
            s.min_x = cx - minimum_view_height;
            s.max_x = cx + minimum_view_height;
            s.min_y = cy - minimum_view_height;
            s.max_y = cy + minimum_view_height;
        }
    } else {
        // The larger pixel extent fills the smaller control side less a tenth;
        // a drawing without height (one horizontal line) is fitted by its width.
        const double side = std::min(W, H);
        const double margin = nint(0.1 * side);
        const double P = std::max(pxw, pxh);
        // For example, with view_height 10, extents of 400 x 200 pixels and an 800 x 600 control:
        // side 600, margin 60, new height 10 * 400 / 540 ≈ 7.41, so the 400 pixels grow to 540.
        s.view_height[w] = s.view_height[w] * P / (side - margin);
    }
    if (s.view_height[w] < minimum_view_height) s.view_height[w] = minimum_view_height;
    s.screen_center_x[w] = (s.max_x - s.min_x) / 2 + s.min_x;
    s.screen_center_y[w] = (s.max_y - s.min_y) / 2 + s.min_y;
    // In the iso window the centre is taken through the isometric mapping, so it lies in that
    // window's view coordinates.
    if (w == 4) {
        const TDPoint iso = iso_point(s.screen_center_x[w], s.screen_center_y[w], 0);
        s.screen_center_x[w] = iso.x;
        s.screen_center_y[w] = iso.y;
    }
}

} // namespace

void set_scale(TSettings& s, double mode, float W, float H) {
    const int w = s.current_plot_window;
    if (!valid_window(w)) return;
    // Sizes are clamped to at least 4 pixels, which keeps side minus margin positive and the
    // halves above zero.
    W = std::max(W, 4.0f);
    H = std::max(H, 4.0f);
    // mode is compared exactly. Mode 4 halves the height and records the result as the last
    // height, mode 3 doubles it, and any other value only recomputes the scale and origins.
    if (mode == 0) {
        fit_to_extents(s, w, W, H);
    } else if (mode == 2) {
        std::swap(s.view_height[w], s.last_view_height[w]);
        std::swap(s.screen_center_x[w], s.last_screen_center_x[w]);
        std::swap(s.screen_center_y[w], s.last_screen_center_y[w]);
    } else if (mode == 4) {
        s.view_height[w] /= 2;
        s.last_view_height[w] = s.view_height[w];
    } else if (mode == 3) {
        s.view_height[w] *= 2;
    }
    if (s.view_height[w] < minimum_view_height) s.view_height[w] = minimum_view_height;
    set_scale_factor(s, w, H);
    // The halves are truncated here, so a width of 801 puts the centre at pixel 400.
    s.x_plot_origin[w] =
        static_cast<float>(std::trunc(W / 2) - nint(s.screen_center_x[w] * s.xscale[w]));
    s.y_plot_origin[w] =
        static_cast<float>(std::trunc(H / 2) - nint(s.screen_center_y[w] * s.yscale[w]));
}

void pan_origins(TSettings& s, int w, float W, float H) {
    if (!valid_window(w)) return;
    set_scale_factor(s, w, H);
    // Unlike set_scale, the halves are not truncated: a width of 801 gives 400.5.
    s.x_plot_origin[w] = static_cast<float>(W / 2.0 - nint(s.screen_center_x[w] * s.xscale[w]));
    s.y_plot_origin[w] = static_cast<float>(H / 2.0 - nint(s.screen_center_y[w] * s.yscale[w]));
}

TDPoint iso_point(double x, double y, double z) {
    double sx = 0, sy = 0, sz = 0;
    get_3d_point(sx, sy, sz, x, y, z);
    return {sx, sy, sz};
}

bool trans_pixel_coords(const TSettings& s, int w, int px, int py, TDPoint& out) {
    out = {};
    if (!valid_window(w)) return false;
    // Undoes to_pixel (px = u * xscale + origin) without its rounding.
    const double u = (px - s.x_plot_origin[w]) / s.xscale[w];
    const double v = (py - s.y_plot_origin[w]) / s.yscale[w];
    switch (w) {
    case 1:
        out = {u, v, 0};
        break;
    case 2:
        out = {u, 0, v};
        break;
    case 3:
        out = {0, u, v};
        break;
    default: {
        const TDPoint iso = iso_point(u, v, 0);
        out = {-iso.y, iso.x, 0};
        break;
    }
    }
    return true;
}

bool graphics_get_scale(TSettings& s, int w, int W, int H, int x1, int y1, int x2, int y2) {
    if (!valid_window(w) || x1 == x2 || y1 == y2) return false;
    // A control smaller than 4 x 4 counts as 4 x 4, as in the scale computation.
    W = std::max(W, 4);
    H = std::max(H, 4);
    s.last_view_height[w] = s.view_height[w];
    s.last_screen_center_x[w] = s.screen_center_x[w];
    s.last_screen_center_y[w] = s.screen_center_y[w];

    // The rectangle's longer side decides the zoom. A 200 x 100 rectangle in an 800 x 600 control
    // divides the height by 800 / 200 = 4.
    const double dx = std::abs(x1 - x2);
    const double dy = std::abs(y1 - y2);
    if (dy < dx)
        s.view_height[w] /= (W / dx);
    else
        s.view_height[w] /= (H / dy);
    if (s.view_height[w] < minimum_view_height) s.view_height[w] = minimum_view_height;

    // The centre moves by the rectangle's pixel offset from the middle of the control. The offset
    // is converted with the old scale, because set_scale_factor only runs afterwards. W / 2 is
    // integer division here.
    const double bx = nint(x2 + (x1 - x2) / 2.0);
    const double by = nint(y2 + (y1 - y2) / 2.0);
    s.screen_center_x[w] += (bx - W / 2) / s.xscale[w];
    s.screen_center_y[w] += (by - H / 2) / s.yscale[w];

    set_scale_factor(s, w, H);
    s.x_plot_origin[w] = static_cast<float>(W / 2 - nint(s.screen_center_x[w] * s.xscale[w]));
    s.y_plot_origin[w] = static_cast<float>(H / 2 - nint(s.screen_center_y[w] * s.yscale[w]));
    return true;
}
