// Rendering of the drawing: the full redraw, one element, the primitives and
// the pens. Every primitive maps world to pixels with the current window and,
// while printing, sends its strokes to the printer canvas instead.
#include "CadDraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ElementRenderer.h"
#include "QtCanvas.h"
#include "StrokeCut.h"
#include "ViewMapping.h"

namespace {

// Points, circles and images farther out than this many pixels are skipped.
constexpr double pixel_limit = 100000;
// Lines are cut to this band before they reach the canvas: far beyond any
// bitmap, well inside what a rasteriser handles.
constexpr double guard_band = 1.0e6;
// Drags draw at most this many elements.
constexpr int preview_limit = 200;

// Cuts the segment a-b to the square [-guard_band, guard_band]; false when
// nothing of it lies inside.
bool clip_to_guard_band(TPixel& a, TPixel& b) {
    return cut_segment(a, b, {-guard_band, -guard_band, guard_band, guard_band});
}

// The plane of arcs with views 5 and 6, which the drawing readers give to arcs
// whose plane faces along +x or -x; they are not kept in the settings.
constexpr std::array<double, 9> arc_view_5{0, 1, 0, 0, 0, 1, 1, 0, 0};
constexpr std::array<double, 9> arc_view_6{0, -1, 0, 0, 0, 1, -1, 0, 0};
constexpr std::array<double, 9> no_plane{};

} // namespace

// ---- Redraw --------------------------------------------------------------------

void TCadDraw::Redraw() {
    const int mode = FSettings.redraw_mode;
    FInRender = true;
    FEdgeCut = false;
    // A full picture pays what a pan or the wheel left owed.
    FPanSettle = false;
    FWheelZoomFlag = false;
    clear_background();
    // Kept current even for an empty drawing: the immediate drawing methods
    // project with them too.
    set_coefficiants(FSettings);
    if (FElements.Count() != 0) {
        plot_elements(window(), mode);
        FSettings.redraw_mode = 1;
    }
    FInRender = false;
    picture_whole(mode);
}

void TCadDraw::picture_whole(int mode) {
    FBitmapWhole = FCanvas == FOwnCanvas.get() && !FBitmap.isNull() && mode != 4;
    FWholeCount = FElements.Count();
    FWholeLayout = FElements.Layout();
    FWholeMode = mode;
}

void TCadDraw::draw_preview() {
    clear_background();
    plot_elements(window(), 4);
    FBitmapWhole = false;
}

bool TCadDraw::shift_pan(int dx, int dy) {
    const int w = window();
    // Only a whole picture on our own bitmap can be moved.
    if (!FBitmapWhole || FCanvas != FOwnCanvas.get() || FSceneDepth != 0 ||
        FElements.Count() != FWholeCount || FElements.Layout() != FWholeLayout)
        return false;
    const int W = FBitmap.width(), H = FBitmap.height();
    // A long jump shows mostly new ground: a full redraw is as quick.
    if (std::abs(dx) * 2 > W || std::abs(dy) * 2 > H) return false;
    if (!index_serves(w)) return false;
    if (dx != 0 || dy != 0) {
        // Rows move up or down and within themselves; the order keeps unread rows intact.
        uchar* bits = FBitmap.bits();
        const qsizetype stride = FBitmap.bytesPerLine();
        const int keep = W - std::abs(dx);
        const std::size_t bytes = static_cast<std::size_t>(keep) * 4;
        const int from_x = dx > 0 ? 0 : -dx, to_x = dx > 0 ? dx : 0;
        const auto move_row = [&](int y) {
            const int src = y - dy;
            std::memmove(bits + y * stride + to_x * 4, bits + src * stride + from_x * 4, bytes);
        };
        if (dy > 0)
            for (int y = H - 1; y >= dy; --y)
                move_row(y);
        else
            for (int y = 0; y < H + dy; ++y)
                move_row(y);
    }
    FInRender = true;
    set_coefficiants(FSettings);
    if (dx > 0) redraw_area(w, QRect(0, 0, dx, H));
    if (dx < 0) redraw_area(w, QRect(W + dx, 0, -dx, H));
    const int x0 = dx > 0 ? dx : 0, strip_w = W - std::abs(dx);
    if (dy > 0) redraw_area(w, QRect(x0, 0, strip_w, dy));
    if (dy < 0) redraw_area(w, QRect(x0, H + dy, strip_w, -dy));
    FInRender = false;
    changed();
    return true;
}

void TCadDraw::redraw_area(int w, const QRect& Area) {
    if (Area.isEmpty()) return;
    FOwnCanvas->SetClip(Area);
    FCullArea = Area;
    begin_scene();
    FCanvas->Clear(FBackgroundColor);
    query_index(w, Area);
    const auto first = FElements.begin();
    for (const int i : FVisible) {
        const TElement& E = first[i];
        if (E.Deleted() || !plot_mode_accepts(FWholeMode, E, FSettings.visible_layer)) continue;
        draw_element(E, false);
    }
    end_scene();
    if (FSettings.draw_axis_flag) draw_axis();
    FCullArea = QRect();
    FOwnCanvas->SetClip(QRect());
}

void TCadDraw::plot_elements(int w, int mode) {
    if (!valid_window(w)) return;
    begin_scene();
    FIndexedCount = -1;
    if (mode != 4 && indexed_candidates(w)) {
        FIndexedCount = static_cast<int>(FVisible.size());
        // The same elements in the same order as the full walk, less those that cannot
        // reach the bitmap.
        plot_part(mode, &FVisible, 0, std::chrono::steady_clock::time_point::max());
    } else {
        plot_part(mode, nullptr, 0, std::chrono::steady_clock::time_point::max());
    }
    end_scene();
    if (FSettings.draw_axis_flag) draw_axis();
}

std::size_t TCadDraw::plot_part(int mode, const std::vector<int>* Order, std::size_t From,
                                std::chrono::steady_clock::time_point Until) {
    const std::size_t n = Order ? Order->size() : static_cast<std::size_t>(FElements.Count());
    const bool timed = Until != std::chrono::steady_clock::time_point::max();
    const auto first = FElements.begin();
    int drawn = 0;
    for (std::size_t k = From; k < n; ++k) {
        // The clock is read now and then: each element alone takes well under a microsecond.
        if (timed && k != From && k % 256 == 0 && std::chrono::steady_clock::now() >= Until)
            return k;
        const TElement& E = first[Order ? (*Order)[k] : static_cast<int>(k)];
        if (E.Deleted() || !plot_mode_accepts(mode, E, FSettings.visible_layer)) continue;
        draw_element(E, false);
        if (mode == 4 && ++drawn >= preview_limit) break;
    }
    return n;
}

bool TCadDraw::index_applies(int w) const {
    // The index knows the top view's x and y only, and only the screen bitmap
    // has an edge to cull at.
    if (!FUseIndex || w != 1 || FSettings.print_on || FBitmap.isNull() || FSettings.linearcs)
        return false;
    // Arcs drawn as segments go through the plane of arc view 1.
    static constexpr std::array<double, 9> identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (FSettings.arc_view[1].m != identity) return false;
    const double xs = FSettings.xscale[w], ys = FSettings.yscale[w];
    return xs > 0 && ys < 0 && std::isfinite(xs) && std::isfinite(ys);
}

bool TCadDraw::index_serves(int w) {
    if (!index_applies(w)) return false;
    FIndex.Update(FElements);
    return FIndex.Usable();
}

double TCadDraw::stroke_reach() const {
    // The pen, the cull's margin and rounding.
    return FSettings.PenWidth() + 2 + 2;
}

void TCadDraw::query_index(int w, const QRect& Area) {
    FIndex.Query(world_box(w, Area, stroke_reach()), world_box(w, Area, marker_reach()), FVisible);
}

TWorldBox TCadDraw::world_box(int w, const QRect& Area, double m) const {
    const double xs = FSettings.xscale[w], ys = FSettings.yscale[w];
    const double xo = FSettings.x_plot_origin[w], yo = FSettings.y_plot_origin[w];
    return {(Area.left() - m - xo) / xs, (Area.top() + Area.height() + m - yo) / ys,
            (Area.left() + Area.width() + m - xo) / xs, (Area.top() - m - yo) / ys};
}

bool TCadDraw::indexed_candidates(int w) {
    if (!index_applies(w)) return false;
    const TWorldBox view = world_box(w, FBitmap.rect(), marker_reach());
    // Showing most of the drawing, the plain walk is as quick.
    const auto most_seen = [&view](const TWorldBox& all) {
        const double all_area = (all.x1 - all.x0) * (all.y1 - all.y0);
        const double seen = std::max(0.0, std::min(view.x1, all.x1) - std::max(view.x0, all.x0)) *
                            std::max(0.0, std::min(view.y1, all.y1) - std::max(view.y0, all.y0));
        return !(seen < 0.25 * all_area);
    };
    // The extents of the last fit tell as much before the index is (re)built for nothing,
    // as after a Calculate that fits a new drawing.
    const TSettings& s = FSettings;
    if (s.max_x > s.min_x && s.max_y > s.min_y && most_seen({s.min_x, s.min_y, s.max_x, s.max_y}))
        return false;
    FIndex.Update(FElements);
    if (!FIndex.Usable() || most_seen(FIndex.Bounds())) return false;
    query_index(w, FBitmap.rect());
    return true;
}

void TCadDraw::draw_element(const TElement& E, bool alone) {
    if (E.Deleted()) return;
    const TAlphaColor color =
        FSettings.clipboard_on ? E.LineColor() : highlight_color(E, FBackgroundColor);
    const coordsx& c = E.Coords();
    switch (E.Etype()) {
    case 1:
        DrawPoint2(c[1], c[2], c[3], color);
        break;
    case 2:
        // One bad element must not stop a redraw.
        try {
            DrawLine2(c[1], c[2], c[3], c[4], c[5], c[6], color, E.linetype());
        } catch (...) {
        }
        break;
    case 3:
        DrawArc2(c[1], c[2], c[3], c[4], c[5], c[6], color, E.linetype(), E.view());
        break;
    case 4:
        drawcircle2(c[1], c[2], c[3], c[4], color, E.linetype(), E.view());
        break;
    case 5:
        drawtext(c[1], c[2], c[3], c[4], alone ? E.LineColor() : E.FillColor(), E.linetype(),
                 E.view(), E.text());
        break;
    case 10:
        drawimage(c[1], c[2], c[3], c[4], E.FillColor());
        break;
    case 12:
        drawellipse(alone ? c[1] - c[4] / 2 : c[1], c[2], c[5], c[6], E.LineColor(), E.linetype());
        break;
    case 13:
        DrawRectangle(c[1], c[2], c[4], c[5], E.LineColor(), E.FillColor(), E.linetype(), 100);
        break;
    case 15:
        DrawCandle(c[1], E.Highlight(), c[2], c[3], c[4], c[5], E.FillColor());
        break;
    default:
        break;
    }
}

// ---- Pens ----------------------------------------------------------------------

void TCadDraw::set_color(TAlphaColor Color, int linetype) {
    if (FSettings.clipboard_on) return;
    if (FSettings.print_on) {
        if (FPrintCanvas) FPrintCanvas->SetStrokeColor(Color);
        return;
    }
    FCanvas->SetStroke(Color, FSettings.PenWidth(), dash_for_linetype(linetype));
}

void TCadDraw::set_draw_dc(TAlphaColor Color, int linetype) {
    if (!FSettings.print_on) set_color(Color, linetype);
}

void TCadDraw::set_print_color(TAlphaColor Color) {
    if (!FSettings.print_on || !FPrintCanvas) return;
    FPrintCanvas->SetStrokeColor(!FSettings.print_monochrome ? Color
                                 : FPrintGrey                ? print_grey
                                                             : 0xFF000000);
    FPrintCanvas->SetStrokeThickness(FSettings.print_stroke_width * (FPrintGrey ? 0.5f : 1.0f));
}

void TCadDraw::set_fill(TAlphaColor Color) {
    FFillColor = Color;
    FCanvas->SetFillColor(Color);
}

void fill_sized_text(Canvas& canvas, const QRectF& box, const std::string& text) {
    // A text too small to read, or past any page, is left out rather than drawn as a smudge.
    if (!(box.height() >= 2) || box.height() > pixel_limit || box.width() > pixel_limit) return;
    // The font whose line height fills the box: measured, since points are pixels only on
    // the screen.
    canvas.SetFont(sized_text_font, 10);
    const double line = canvas.TextSize("M").height();
    if (!(line > 0)) return;
    canvas.SetFont(sized_text_font, 10 * box.height() / line);
    canvas.FillText(box, text, TextAlign::Center, TextAlign::Center);
}

// ---- Mapping helpers -----------------------------------------------------------

bool TCadDraw::map_point(double x, double y, double z, TPixel& p) const {
    const int w = window();
    if (!valid_window(w)) return false;
    p = map_pixel(FSettings, w, x, y, z);
    return true;
}

bool TCadDraw::outside_view(double left, double top, double right, double bottom) const {
    // Only the screen bitmap has a known extent; printing draws everything.
    if (FSettings.print_on) return false;
    // Asked for every element of a redraw: the bitmap's size once, not at each comparison.
    const int W = FBitmap.width(), H = FBitmap.height();
    if (W == 0) return false;
    const double margin = FSettings.PenWidth() + 2;
    const bool outside =
        FCullArea.isNull()
            ? right < -margin || bottom < -margin || left > W + margin || top > H + margin
            : right < FCullArea.left() - margin || bottom < FCullArea.top() - margin ||
                  left > FCullArea.left() + FCullArea.width() + margin ||
                  top > FCullArea.top() + FCullArea.height() + margin;
    // Qt's rasteriser cuts a stroke that crosses the bitmap's edge before it strokes it, which
    // shades all of the stroke a little differently: such a picture cannot be shifted exactly.
    if (!outside && (left < 2 || top < 2 || right > W - 3 || bottom > H - 3)) FEdgeCut = true;
    return outside;
}

bool TCadDraw::strip_area(int linetype, TPixelArea& Area) const {
    // A dash pattern starts afresh where a stroke starts: only solid strokes may be cut.
    if (FCullArea.isNull() || dash_for_linetype(linetype) != DashKind::Solid) return false;
    // Past the pen's width and its antialiasing a cut end leaves the strip's pixels as they
    // were, save the rasteriser's shading of the shorter stroke.
    const double m = FSettings.PenWidth() + 3;
    Area = {FCullArea.left() - m, FCullArea.top() - m, FCullArea.left() + FCullArea.width() + m,
            FCullArea.top() + FCullArea.height() + m};
    return true;
}

// ---- Primitives ----------------------------------------------------------------

void TCadDraw::draw_line_pixels(const TPixel& s, const TPixel& e) {
    TPixel a = s, b = e;
    if (!clip_to_guard_band(a, b)) return;
    try {
        FCanvas->DrawLine({a.x + 0.5, a.y + 0.5}, {b.x + 0.5, b.y + 0.5});
    } catch (...) {
    }
}

void TCadDraw::draw_tiny(const TPixel& a, const TPixel& b) {
    // The ends, and the pixel between them when they are two apart.
    QPoint points[3];
    int n = 0;
    const auto at = [](double x, double y) {
        return QPoint(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    };
    if (std::abs(a.x) > guard_band || std::abs(a.y) > guard_band || std::abs(b.x) > guard_band ||
        std::abs(b.y) > guard_band)
        return;
    points[n++] = at(a.x, a.y);
    if (b.x != a.x || b.y != a.y) points[n++] = at(b.x, b.y);
    if (std::abs(b.x - a.x) > 1 || std::abs(b.y - a.y) > 1)
        points[n++] = at(std::floor((a.x + b.x) / 2), std::floor((a.y + b.y) / 2));
    FCanvas->DrawPixels(points, n);
}

void TCadDraw::DrawLine2(double x1, double y1, double z1, double x2, double y2, double z2,
                         TAlphaColor Color, int linetype) {
    // Every line of a redraw comes through here: the mapping is worked out in place.
    const int w = window();
    if (!valid_window(w)) return;
    TPixel s = map_pixel(FSettings, w, x1, y1, z1), e = map_pixel(FSettings, w, x2, y2, z2);
    if (FSettings.clipboard_on) return;
    if (FSettings.print_on) {
        set_print_color(Color);
        if (FPrintCanvas && clip_to_guard_band(s, e))
            FPrintCanvas->DrawLine({s.x, s.y}, {e.x, e.y});
    } else {
        set_draw_dc(Color, linetype);
        if (!outside_view(std::min(s.x, e.x), std::min(s.y, e.y), std::max(s.x, e.x),
                          std::max(s.y, e.y))) {
            TPixelArea strip;
            if (tiny_strokes() && std::abs(e.x - s.x) <= 1 && std::abs(e.y - s.y) <= 1) {
                draw_tiny(s, e);
            } else if (strip_area(linetype, strip)) {
                const TPixel s0 = s, e0 = e;
                if (cut_segment(s, e, strip)) draw_line_pixels(s, e);
                if (s.x != s0.x || s.y != s0.y || e.x != e0.x || e.y != e0.y) FEdgeCut = true;
            } else {
                draw_line_pixels(s, e);
            }
        }
    }
    FSettings.flash_flag = false;
}

void TCadDraw::DrawArc2(double CenterX, double CenterY, double CenterZ, double radius,
                        double StartAngle, double EndAngle, TAlphaColor Color, int linetype,
                        int view) {
    const int w = window();
    if (w != 1) {
        if (valid_window(w))
            draw_3d_arc(CenterX, CenterY, CenterZ, radius, StartAngle, EndAngle, Color, linetype,
                        view);
        return;
    }
    set_draw_dc(Color, linetype);
    if (FSettings.linearcs || view != 1) {
        draw_3d_arc(CenterX, CenterY, CenterZ, radius, StartAngle, EndAngle, Color, linetype, view);
        return;
    }
    const double end = normalise_degrees(EndAngle);
    const double sweep = arc_sweep(StartAngle, EndAngle);
    // The canvas counts clockwise on the screen, so the end angle is mirrored.
    const double screen_start = end == 0 ? 0 : 360 - end;
    TPixel c;
    map_point(CenterX, CenterY, 0, c);
    const double rp = nint(radius * FSettings.xscale[w]);
    if (std::abs(c.x) > guard_band || std::abs(c.y) > guard_band || std::abs(rp) > guard_band) {
        // Too big for one canvas arc; segments are cut to the guard band.
        draw_3d_arc(CenterX, CenterY, CenterZ, radius, StartAngle, EndAngle, Color, linetype, view);
        return;
    }
    if (outside_view(c.x - std::abs(rp), c.y - std::abs(rp), c.x + std::abs(rp),
                     c.y + std::abs(rp)))
        return;
    if (tiny_strokes() && std::abs(rp) <= 1) {
        // Two pixels across at most: the pixels between its ends show all there is.
        TPixel a, b;
        const double s = StartAngle / degrees_per_radian, e = EndAngle / degrees_per_radian;
        map_point(CenterX + radius * std::cos(s), CenterY + radius * std::sin(s), 0, a);
        map_point(CenterX + radius * std::cos(e), CenterY + radius * std::sin(e), 0, b);
        draw_tiny(a, b);
        return;
    }
    const TPixel at{c.x + 0.5, c.y + 0.5};
    TPixelArea strip;
    if (rp > 0 && strip_area(linetype, strip)) {
        std::array<TSweep, 9> parts;
        const int n = arc_parts_inside(at, rp, screen_start, sweep, strip, parts);
        for (int i = 0; i < n; ++i)
            FCanvas->DrawArc({at.x, at.y}, {rp, rp}, parts[i].start, parts[i].sweep);
        if (n != 1 || parts[0].sweep != sweep) FEdgeCut = true;
        return;
    }
    FCanvas->DrawArc({at.x, at.y}, {rp, rp}, screen_start, sweep);
}

void TCadDraw::draw_3d_arc(double cx, double cy, double cz, double r, double start, double end,
                           TAlphaColor Color, int linetype, int view) {
    const int w = window();
    if (!valid_window(w)) return;
    if (linetype == 10)
        linetype = 1;
    else if (linetype == 20)
        linetype = 2;

    // World point of the arc at angle a (degrees).
    const std::array<double, 9>* m = &no_plane;
    if (view >= 1 && view <= 4)
        m = &FSettings.arc_view[static_cast<std::size_t>(view)].m;
    else if (view == 5)
        m = &arc_view_5;
    else if (view == 6)
        m = &arc_view_6;
    auto point = [&](double a) -> TDPoint {
        const double t = a / degrees_per_radian;
        const double ca = r * std::cos(t), sa = r * std::sin(t);
        switch (view) {
        case -1:
            return {cx + ca, cy + sa, cz};
        case -2:
            return {cx + ca, cy, cz + sa};
        case -3:
            return {cx, cy + ca, cz + sa};
        default:
            break;
        }
        const double px = cx + ca, py = cy + sa, pz = cz;
        const auto& k = *m;
        return {k[0] * px + k[3] * py + k[6] * pz, k[1] * px + k[4] * py + k[7] * pz,
                k[2] * px + k[5] * py + k[8] * pz};
    };

    // Skip arcs wholly outside the bitmap before cutting them into segments.
    if (!FSettings.print_on && !FBitmap.isNull()) {
        double bound = std::abs(r);
        TDPoint centre{cx, cy, cz};
        if (view < -3 || view > -1) {
            const auto& k = *m;
            const double c1 = std::sqrt(k[0] * k[0] + k[1] * k[1] + k[2] * k[2]);
            const double c2 = std::sqrt(k[3] * k[3] + k[4] * k[4] + k[5] * k[5]);
            bound = std::abs(r) * (c1 + c2);
            centre = {k[0] * cx + k[3] * cy + k[6] * cz, k[1] * cx + k[4] * cy + k[7] * cz,
                      k[2] * cx + k[5] * cy + k[8] * cz};
        }
        TPixel pc;
        map_point(centre.x, centre.y, centre.z, pc);
        const double bp = bound * FSettings.xscale[w] + 1;
        set_draw_dc(Color, linetype);
        if (outside_view(pc.x - bp, pc.y - bp, pc.x + bp, pc.y + bp)) return;
    }

    const double sweep = arc_sweep(start, end);
    const int count = arc_segment_count(r, sweep, FSettings.xscale[w]);
    TDPoint a = point(start);
    for (int i = 1; i <= count; ++i) {
        const TDPoint b = point(start + i * sweep / count);
        DrawLine2(a.x, a.y, a.z, b.x, b.y, b.z, Color, linetype);
        a = b;
    }
}

void TCadDraw::DrawPoint2(double x, double y, double z, TAlphaColor Color) {
    TPixel p;
    if (!map_point(x, y, z, p)) return;
    if (std::abs(p.x) > pixel_limit || std::abs(p.y) > pixel_limit) return;
    if (FSettings.clipboard_on) return;
    if (FSettings.print_on) {
        set_print_color(Color);
        if (!FPrintCanvas) return;
        FPrintCanvas->DrawLine({p.x + 5, p.y}, {p.x - 5, p.y});
        FPrintCanvas->DrawLine({p.x, p.y + 5}, {p.x, p.y - 5});
        return;
    }
    set_draw_dc(Color, 0);
    if (outside_view(p.x - 5, p.y - 5, p.x + 5, p.y + 5)) return;
    draw_line_pixels({p.x + 5, p.y}, {p.x - 5, p.y});
    draw_line_pixels({p.x, p.y + 5}, {p.x, p.y - 5});
}

void TCadDraw::drawcircle2(double x, double y, double, double radius, TAlphaColor Color,
                           int linetype, int view) {
    const int w = window();
    if (!valid_window(w)) return;
    const TPixel c = to_pixel(FSettings, w, x, y);
    const double rp = nint(radius * FSettings.xscale[w]);
    const double left = c.x - rp, top = c.y - rp, right = c.x + rp, bottom = c.y + rp;
    for (double edge : {left, top, right, bottom})
        if (std::abs(edge) > pixel_limit) return;
    if (right - left < 2 && bottom - top < 2) return;
    if (FSettings.clipboard_on) return;
    const QRectF box(left, top, right - left, bottom - top);
    if (FSettings.print_on) {
        set_print_color(Color);
        if (FPrintCanvas) FPrintCanvas->DrawEllipse(box);
        return;
    }
    set_draw_dc(Color, linetype);
    if (outside_view(left, top, right, bottom)) return;
    if (view == 100)
        FCanvas->FillEllipse(box);
    else if (view == 101 || (view >= 200 && view <= 560) || (view >= 600 && view <= 961))
        return;
    else
        FCanvas->DrawEllipse(box);
}

void TCadDraw::drawellipse(double x, double y, double width, double height, TAlphaColor Color,
                           int linetype) {
    const int w = window();
    if (!valid_window(w)) return;
    const TPixel c = to_pixel(FSettings, w, x, y);
    const double wp = nint(width * FSettings.xscale[w]);
    const double hp = -nint(height * FSettings.yscale[w]);
    const double left = c.x - std::trunc(wp / 2), top = c.y - std::trunc(hp / 2);
    set_draw_dc(Color, linetype);
    if (outside_view(std::min(left, left + wp), std::min(top, top + hp), std::max(left, left + wp),
                     std::max(top, top + hp)))
        return;
    FCanvas->DrawEllipse(QRectF(left, top, wp, hp));
}

void TCadDraw::DrawRectangle(double center_x, double center_y, double width, double height,
                             TAlphaColor LineColor, TAlphaColor FillColor, int linetype, int mode) {
    const int w = window();
    if (!valid_window(w)) return;
    const TPixel c = to_pixel(FSettings, w, center_x, center_y);
    const double wp = nint(width * FSettings.xscale[w]);
    const double hp = -nint(height * FSettings.yscale[w]);
    const QRectF box(c.x - std::trunc(wp / 2), c.y - std::trunc(hp / 2), wp, hp);
    set_draw_dc(LineColor, linetype);
    // The fill colour stays on the canvas for the texts that follow.
    set_fill(mode == 100 ? FillColor : 0);
    const QRectF n = box.normalized();
    if (outside_view(n.left(), n.top(), n.right(), n.bottom())) return;
    if (mode == 100)
        FCanvas->FillRect(box);
    else
        FCanvas->DrawRect(box);
}

void TCadDraw::drawtext(double x, double y, double width, double height, TAlphaColor Color, int,
                        int, const std::string& text) {
    const int w = window();
    if (!valid_window(w)) return;
    const TPixel p = to_pixel(FSettings, w, x, y);
    // The colour only reaches the brush; the canvas fills texts in its own
    // current fill colour.
    FSettings.solid_brush.Color = Color;
    if (p.x < -guard_band || p.y < -guard_band) return;
    if (height > 0) {
        const QRectF box(p.x, p.y, std::abs(width * FSettings.xscale[w]),
                         std::abs(height * FSettings.yscale[w]));
        if (outside_view(box.left(), box.top(), box.right(), box.bottom())) return;
        if (!FCullArea.isNull()) FEdgeCut = true;
        FCanvas->SetFillColor(Color);
        fill_sized_text(*FCanvas, box, text);
        FCanvas->SetFillColor(FFillColor);
        return;
    }
    const QSizeF size = FCanvas->TextSize(text);
    // The text hangs right of and below its anchor: skip it only when all of it is outside.
    if (outside_view(p.x, p.y, p.x + size.width(), p.y + size.height())) return;
    // A text cut by a pan strip's edge does not always come out as the whole one did.
    if (!FCullArea.isNull()) FEdgeCut = true;
    FCanvas->FillText(QRectF(p.x, p.y, size.width(), size.height()), text, TextAlign::Leading,
                      TextAlign::Center);
}

void TCadDraw::drawimage(double x, double y, double width, double height, TAlphaColor Image) {
    const int w = window();
    if (!valid_window(w)) return;
    const TPixel p = to_pixel(FSettings, w, x, y);
    if (std::abs(p.x) > pixel_limit || std::abs(p.y) > pixel_limit) return;
    if (Image < 1 || Image > FImages.size()) return;
    const double wp = std::abs(nint(width * FSettings.xscale[w]));
    const double hp = std::abs(nint(height * FSettings.yscale[w]));
    if (outside_view(p.x, p.y, p.x + wp, p.y + hp)) return;
    if (!FCullArea.isNull()) FEdgeCut = true; // a scaled image cut by a strip: not proven equal
    const QImage& image = FImages[Image - 1];
    FCanvas->DrawBitmap(image, QRectF(image.rect()), QRectF(p.x, p.y, wp, hp));
}

void TCadDraw::DrawCandle(double x, double BodyWidth, double Top, double Bottom, double TopWick,
                          double BottomWick, TAlphaColor Color) {
    const double h = Top - Bottom;
    const double m = Bottom + h / 2;
    DrawLine2(x, m, 0, x, m + TopWick, 0, 0xFFC0C0C0, 0);
    DrawLine2(x, m, 0, x, m - BottomWick, 0, 0xFFC0C0C0, 0);
    if (Color != 0xFFFF0000 && Color != 0xFF008000) Color = FSettings.CurrentColor;
    DrawRectangle(x, m, BodyWidth, h, Color, Color, FSettings.current_linetype, 100);
}

void TCadDraw::draw_axis() {
    const int w = window();
    if (!valid_window(w)) return;
    const double cx = FSettings.screen_center_x[w], cy = FSettings.screen_center_y[w];
    const double a = std::abs(cx) > std::abs(cy) ? cx : cy;
    const double L = FSettings.view_height[w] + std::abs(a);
    begin_scene();
    DrawLine2(-L, 0, 0, L, 0, 0, 0xFFFF0000, 0);
    DrawLine2(0, -L, 0, 0, L, 0, 0xFFFF0000, 0);
    DrawLine2(0, 0, -L, 0, 0, L, 0xFFFF0000, 0);
    end_scene();
}
