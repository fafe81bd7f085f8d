// Zoom, pan, view selection and the pointer gestures of the view.
#include "CadDraw.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "CadDrawFMXOps.h"
#include "ElementRenderer.h"
#include "QtCanvas.h"
#include "ViewMapping.h"

namespace {

// Above this many elements a wheel step draws only the preview.
constexpr int wheel_full_redraw_limit = 1000;

// One notch of the wheel (120 eighths of a degree) zooms by a tenth; a finer wheel or a touch pad
// zooms by its share of a notch. One event counts as ten notches at most.
constexpr double wheel_step = 1.1;
constexpr int wheel_notch = 120;
constexpr int wheel_most_per_event = 10 * wheel_notch;
// Far beyond any drawing (elements stop at 1e9): the wheel zooms out no further.
constexpr double wheel_largest_view = 1e11;

} // namespace

void TCadDraw::SetScale(double x) {
    set_scale(FSettings, x, FWidth, FHeight);
}

void TCadDraw::ZoomAll() {
    // The second pass refines the fit made with the first pass's scale.
    set_scale(FSettings, 0, FWidth, FHeight);
    set_scale(FSettings, 0, FWidth, FHeight);
    Redraw();
    raise_zoom();
}

void TCadDraw::ZoomDouble() {
    set_scale(FSettings, 4, FWidth, FHeight);
    Redraw();
    raise_zoom();
}

void TCadDraw::ZoomHalf() {
    set_scale(FSettings, 3, FWidth, FHeight);
    Redraw();
    raise_zoom();
}

void TCadDraw::ZoomLast() {
    set_scale(FSettings, 2, FWidth, FHeight);
    Redraw();
    raise_zoom();
}

void TCadDraw::ZoomWindow(int x1, int y1, int x2, int y2) {
    graphics_get_scale(FSettings, window(), static_cast<int>(std::trunc(FWidth)),
                       static_cast<int>(std::trunc(FHeight)), x1, y1, x2, y2);
    Redraw();
    raise_zoom();
}

void TCadDraw::PickZoomWindow() {
    FSettings.zoom_window = true;
    FCursor = crZoomWindow;
    changed();
}

void TCadDraw::Pan(double x, double y) {
    const int w = window();
    if (valid_window(w)) {
        FSettings.screen_center_x[w] += x;
        FSettings.screen_center_y[w] += y;
        pan_origins(FSettings, w, FWidth, FHeight);
    }
    Redraw();
}

void TCadDraw::ViewCenter(double x, double y) {
    SetCenterX(x);
    SetCenterY(y);
    set_scale(FSettings, -1, FWidth, FHeight);
    Redraw();
}

TDView TCadDraw::GetView() const {
    switch (FSettings.current_plot_window) {
    case 2:
        return TDView::vFRONT;
    case 3:
        return TDView::vSIDE;
    case 4:
        return TDView::vISO;
    default:
        return TDView::vTOP;
    }
}

void TCadDraw::SetView(TDView Value) {
    TSettings& s = FSettings;
    if (Value == TDView::vISO) {
        if (s.current_plot_window == 4) {
            view_window_proc(s);
            s.old_view_x = s.view_x;
            s.old_view_y = s.view_y;
            s.old_view_z = s.view_z;
        } else {
            s.view_x = s.old_view_x;
            s.view_y = s.old_view_y;
            s.view_z = s.old_view_z;
        }
    }
    switch (Value) {
    case TDView::vFRONT:
        s.current_plot_window = 2;
        break;
    case TDView::vSIDE:
        s.current_plot_window = 3;
        break;
    case TDView::vISO:
        s.current_plot_window = 4;
        break;
    default:
        s.current_plot_window = 1;
        break;
    }
    if (Value != TDView::vISO) view_window_proc(s);
    raise_change_view();
    Redraw();
}

void TCadDraw::RotateView(double x, double y, double z) {
    FSettings.view_x = x;
    FSettings.view_y = y;
    FSettings.view_z = z;
    FSettings.current_plot_window = 4;
    raise_change_view();
    Redraw();
}

void TCadDraw::SetExtents() {
    TSettings& s = FSettings;
    s.max_x = s.max_y = -9000;
    s.min_x = s.min_y = 9000;
    for (const TElement& E : FElements) {
        if (E.Deleted() || E.Layer() < 0 || E.Layer() > 254 ||
            !s.visible_layer[static_cast<std::size_t>(E.Layer())])
            continue;
        set_max_min(s, E);
    }
}

TDPoint TCadDraw::PixelToCoord(float x, float y) const {
    TDPoint p;
    trans_pixel_coords(FSettings, window(), static_cast<int>(std::trunc(x)),
                       static_cast<int>(std::trunc(y)), p);
    return p;
}

void TCadDraw::NewOrigin(double x, double y, double z) {
    for (TElement& E : FElements)
        if (!E.Deleted()) shift_element(E, 0, x, y, z);
    Redraw();
}

// ---- Pointer gestures ------------------------------------------------------------

void TCadDraw::MouseDown(TMouseButton, TShiftState, float X, float Y) {
    TSettings& s = FSettings;
    s.pan_flag = false;
    if (s.zoom_window) {
        FZoomBox = {X, Y, 1, 1, true};
        changed();
    }
    s.Mouse_x = X;
    s.Mouse_y = Y;
    s.begin_point = {X, Y};
}

void TCadDraw::MouseMove(TShiftState Shift, float X, float Y) {
    TSettings& s = FSettings;
    const int w = window();
    if (s.zoom_window && Shift == ssLeft) {
        s.Mouse_x = X;
        s.Mouse_y = Y;
        FZoomBox.Width = X - s.begin_point.x;
        FZoomBox.Height = Y - s.begin_point.y;
        changed();
        return;
    }
    if ((Shift == ssMiddle || Shift == (ssCtrl | ssLeft)) && s.mouse_pan) {
        bool shifted = false;
        if (valid_window(w)) {
            const double x0 = s.x_plot_origin[w], y0 = s.y_plot_origin[w];
            s.screen_center_x[w] += (s.Mouse_x - std::trunc(X)) / s.xscale[w];
            s.screen_center_y[w] += (s.Mouse_y - std::trunc(Y)) / s.yscale[w];
            pan_origins(s, w, FWidth, FHeight);
            // The origins move by whole pixels; the picture moves with them.
            const double dx = s.x_plot_origin[w] - x0, dy = s.y_plot_origin[w] - y0;
            if (std::abs(dx) < 1e6 && std::abs(dy) < 1e6)
                shifted = shift_pan(static_cast<int>(dx), static_cast<int>(dy));
        }
        s.pan_flag = true;
        if (!shifted) draw_preview();
    } else if (Shift == (ssAlt | ssLeft)) {
        s.dynamic_rotate_flag = true;
        s.view_x = normalise_degrees(s.view_x - (s.Mouse_y - Y) / 8);
        s.view_y = normalise_degrees(s.view_y - (s.Mouse_x - X) / 8);
        if (w == 4) {
            s.old_view_x = s.view_x;
            s.old_view_y = s.view_y;
            s.old_view_z = s.view_z;
        }
        if (w != 1) {
            set_coefficiants(s);
            draw_preview();
        }
        raise_change_view();
    } else {
        s.pan_flag = false;
    }
    s.Mouse_x = X;
    s.Mouse_y = Y;
}

void TCadDraw::MouseUp(TMouseButton, TShiftState, float X, float Y) {
    TSettings& s = FSettings;
    s.end_point = {X, Y};
    if (s.zoom_window) {
        s.zoom_window = false;
        FCursor = crDefault;
        FZoomBox.Visible = false;
        changed();
        raise_zoom();
        return;
    }
    // A drag left only the preview on the bitmap, or a shifted picture that may differ from the
    // full one: redraw in full, also when a pick is armed. The redraw comes first so that what
    // the pick handler draws stays on screen. A pan whose every frame shifted a picture that
    // nothing crossed the edge of is already the full picture; one whose shifted picture is
    // whole but shaded a little off is redrawn when the view settles, unless a pick follows.
    if (s.dynamic_rotate_flag || s.pan_flag) {
        const bool whole = !s.dynamic_rotate_flag && FBitmapWhole;
        s.dynamic_rotate_flag = false;
        s.pan_flag = false;
        if (whole && FEdgeCut && !s.pick_flag)
            FPanSettle = true;
        else if (!whole || FEdgeCut)
            Redraw();
    }
    if (s.pick_flag) {
        s.pick_flag = false;
        main_pick(static_cast<int>(std::trunc(X)), static_cast<int>(std::trunc(Y)));
    }
    if (FWheelZoomFlag) {
        FWheelZoomFlag = false;
        Redraw();
    }
}

void TCadDraw::MouseWheel(TShiftState, int WheelDelta) {
    const int w = window();
    if (!valid_window(w)) return;
    TSettings& s = FSettings;
    const TDPoint m = PixelToCoord(s.Mouse_x, s.Mouse_y);
    // Turned forward, away from the user, the wheel zooms in, as in every CAD program: the view
    // shows less of the drawing. Backward zooms out by the same step.
    const int delta = std::clamp(WheelDelta, -wheel_most_per_event, wheel_most_per_event);
    if (delta == 0 || !(s.view_height[w] > 0)) return;
    double f = std::pow(wheel_step, -static_cast<double>(delta) / wheel_notch);
    // At either limit the step goes only as far as the limit, so that the point under the
    // pointer stays put.
    f = std::clamp(f, minimum_view_height / s.view_height[w],
                   wheel_largest_view / 2 / s.view_height[w]);
    if ((delta > 0) != (f < 1)) return;
    s.screen_center_x[w] = m.x + (s.screen_center_x[w] - m.x) * f;
    s.screen_center_y[w] = m.y + (s.screen_center_y[w] - m.y) * f;
    s.view_height[w] = ViewSize() * f / 2;
    set_scale(s, -1, FWidth, FHeight);
    if (FElements.Count() <= wheel_full_redraw_limit) {
        Redraw();
    } else {
        FWheelZoomFlag = true;
        if (!scale_picture(1 / f, s.Mouse_x, s.Mouse_y)) draw_preview();
    }
    raise_zoom();
}

bool TCadDraw::scale_picture(double k, double x, double y) {
    if (FCanvas != FOwnCanvas.get() || FBitmap.isNull() || FSceneDepth != 0) return false;
    const QImage last = FBitmap.copy();
    {
        QPainter p(&FBitmap);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(FBitmap.rect(), QColor::fromRgba(FBackgroundColor));
        // The point under the pointer stays where it is.
        p.drawImage(QRectF(x - x * k, y - y * k, FBitmap.width() * k, FBitmap.height() * k), last);
    }
    FBitmapWhole = false;
    changed();
    return true;
}
