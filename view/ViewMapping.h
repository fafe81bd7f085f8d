#pragma once
// World to pixel and back for the four plot windows of a view: orientations,
// projection, scale and origins, fitting and window zoom. Free functions on the
// settings so that they can be tested without a view.

#include "CadDrawSettings.h"

#include <cmath>

// Degrees to radians: divide by this everywhere in the view.
inline constexpr double degrees_per_radian = 57.2957795131;
// No view is ever shown smaller than this height.
inline constexpr double minimum_view_height = 0.04;

// Nearest integer, halves to even (the current rounding mode is to nearest): nearbyint's
// result, without its library call, which costs more than the rest of mapping a point.
// Below 2^51, adding 1.5 * 2^52 leaves no fraction bits, so the sum rounds x to a whole
// number; the sign keeps -0.3 at -0 as nearbyint does. Larger values take the library.
inline double nint(double x) {
    constexpr double whole = 0x1.8p52;
    if (!(std::abs(x) < 0x1p51)) return std::nearbyint(x);
    return std::copysign((x + whole) - whole, x);
}

inline bool valid_window(int w) {
    return w >= 1 && w <= 4;
}

// A pixel position; whole numbers held in doubles so that far-away world points
// never overflow an int.
struct TPixel {
    double x = 0;
    double y = 0;
};

// The standard angles of the current plot window (top, front, side, iso).
void view_window_proc(TSettings& s);
// The projection coefficients from view_x, view_y, view_z.
void set_coefficiants(TSettings& s);

// View coordinates (u, v) of a world point in window w: the point itself in
// window 1, the first two rows of the projection elsewhere.
inline void project(const TSettings& s, int w, double x, double y, double z, double& u, double& v) {
    if (w == 1) {
        u = x;
        v = y;
        return;
    }
    u = s.coff_ax * x + s.coff_bx * y + s.coff_cx * z;
    v = s.coff_ay * x + s.coff_by * y + s.coff_cy * z;
}

// View coordinates to pixels in window w (1 to 4).
inline TPixel to_pixel(const TSettings& s, int w, double u, double v) {
    return {nint(u * s.xscale[w] + s.x_plot_origin[w]), nint(v * s.yscale[w] + s.y_plot_origin[w])};
}

// The pixel of a world point in window w (1 to 4).
inline TPixel map_pixel(const TSettings& s, int w, double x, double y, double z) {
    double u = 0, v = 0;
    project(s, w, x, y, z, u, v);
    return to_pixel(s, w, u, v);
}

// xscale and yscale of window w for a control H pixels high.
void set_scale_factor(TSettings& s, int w, double H);
// The scale computation of the current window: mode 0 fit to the extents,
// 2 swap with the last view, 3 half, 4 double; any mode then recomputes the
// scale factors and origins for a control of W x H.
void set_scale(TSettings& s, double mode, float W, float H);
// Origins after a pan: the centre kept, halves not truncated.
void pan_origins(TSettings& s, int w, float W, float H);
// Pixel to world point in window w; false (and a zero point) outside 1 to 4.
bool trans_pixel_coords(const TSettings& s, int w, int px, int py, TDPoint& out);
// Zoom window w to the pixel rectangle; false, and nothing changed, when the
// rectangle has no width or no height.
bool graphics_get_scale(TSettings& s, int w, int W, int H, int x1, int y1, int x2, int y2);
// The fixed isometric mapping used for the iso window's centre and picks.
TDPoint iso_point(double x, double y, double z);
