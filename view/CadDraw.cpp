/*
 * Handles the sizing, canvas and scene plumbing of TCadDraw, plus property setters that store a
 * setting and then redraw. Scene brackets nest through FSceneDepth. Only the outermost end_scene
 * calls changed, which counts the change in FChanges and raises OnBitmapChanged. The bitmap is
 * never reallocated while a scene is open. Current-window properties read and write per-window
 * arrays of the settings at current_plot_window, guarded by valid_window.
 */
#include "CadDraw.h"

#include <algorithm>
#include <cmath>

#include "CadDrawFMXOps.h"
#include "QtCanvas.h"
#include "ViewMapping.h"

TCadDraw::TCadDraw()
    : FElements(this), FElementChain(this), FOwnCanvas(std::make_unique<QtCanvas>(&FBitmap)) {
    // Starts on the owned canvas over FBitmap; UseCanvas(nullptr) comes back to it.
    FCanvas = FOwnCanvas.get();
}

TCadDraw::~TCadDraw() = default;

void TCadDraw::SetSize(float Width, float Height) {
    FWidth = Width;
    FHeight = Height;
}

void TCadDraw::Resize(float Width, float Height) {
    SetSize(Width, Height);
    // Truncates a fractional size, so 640.9 gives 640, while FirstPaint rounds with nint.
    SetBitmapSize(static_cast<int>(std::trunc(Width)), static_cast<int>(std::trunc(Height)));
    ZoomAll();
}

void TCadDraw::FirstPaint() {
    // SetBitmapSize reallocates only when the size differs, so nulling the image first forces a
    // new transparent one.
    FBitmap = QImage(); // a fresh bitmap, even when the size did not change
    SetBitmapSize(static_cast<int>(nint(FWidth)), static_cast<int>(nint(FHeight)));
}

void TCadDraw::SetBitmapSize(int x, int y) {
    // Negative sizes clamp to 0, and a zero side leaves a null image.
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (FSceneDepth == 0 && (FBitmap.width() != x || FBitmap.height() != y)) {
        FBitmap = x > 0 && y > 0 ? QImage(x, y, QImage::Format_ARGB32_Premultiplied) : QImage();
        if (!FBitmap.isNull()) FBitmap.fill(Qt::transparent);
    }
    Redraw();
}

void TCadDraw::UseCanvas(Canvas* Value) {
    FCanvas = Value ? Value : FOwnCanvas.get();
    // Carries the last fill colour over, so fills look the same on the new canvas.
    FCanvas->SetFillColor(FFillColor);
}

void TCadDraw::begin_scene() {
    // Drawing outside a redraw leaves marks a shifted picture would carry along.
    if (!FInRender) FBitmapWhole = false;
    ++FSceneDepth;
    FCanvas->BeginScene();
}

void TCadDraw::end_scene() {
    FCanvas->EndScene();
    // The depth guard keeps an unmatched end_scene from going negative.
    if (FSceneDepth > 0 && --FSceneDepth == 0) changed();
}

void TCadDraw::changed() {
    ++FChanges;
    if (OnBitmapChanged) OnBitmapChanged(this);
}

void TCadDraw::clear_background() {
    if (!FInRender) FBitmapWhole = false;
    FCanvas->Clear(FBackgroundColor);
    // Outside a scene a clear is a finished change; inside one, the closing end_scene reports it.
    if (FSceneDepth == 0) changed();
}

void TCadDraw::raise_zoom() {
    const int w = window();
    if (!OnZoom || !valid_window(w)) return;
    OnZoom(this, FSettings.view_height[w], FSettings.screen_center_x[w],
           FSettings.screen_center_y[w]);
}

void TCadDraw::raise_change_view() {
    if (OnChangeView) OnChangeView(this, GetView());
}

// ---- Properties --------------------------------------------------------------

void TCadDraw::SetBackgroundColor(TAlphaColor Value) {
    FBackgroundColor = Value;
    Redraw();
}

void TCadDraw::SetMousePan(bool Value) {
    FSettings.mouse_pan = Value;
    Redraw();
}

void TCadDraw::SetShowAxis(bool Value) {
    FSettings.draw_axis_flag = Value;
    Redraw();
}

void TCadDraw::SetElements(const TElements& Value) {
    FElements.Assign(Value);
}

double TCadDraw::CenterX() const {
    return valid_window(window()) ? FSettings.screen_center_x[window()] : 0;
}

void TCadDraw::SetCenterX(double Value) {
    if (valid_window(window())) FSettings.screen_center_x[window()] = Value;
}

double TCadDraw::CenterY() const {
    return valid_window(window()) ? FSettings.screen_center_y[window()] : 0;
}

void TCadDraw::SetCenterY(double Value) {
    if (valid_window(window())) FSettings.screen_center_y[window()] = Value;
}

double TCadDraw::ViewSize() const {
    // Settings keep half the shown height, so SetViewSize(10) stores 5 and ViewSize gives 10 back.
    return valid_window(window()) ? 2 * FSettings.view_height[window()] : 0;
}

void TCadDraw::SetViewSize(double Value) {
    if (valid_window(window())) FSettings.view_height[window()] = Value / 2;
    // Rescales before raising OnChangeView, so listeners see the new mapping.
    set_scale(FSettings, -1, FWidth, FHeight);
    raise_change_view();
    Redraw();
}

TAlphaColor TCadDraw::RegisterImage(const QImage& Image) {
    FImages.push_back(Image);
    // The number is the size after the push, so the first image gets 1 and 0 names none.
    return static_cast<TAlphaColor>(FImages.size());
}

void TCadDraw::DrawSingleElement(const TElement& E) {
    // A deleted element returns before any scene opens, so nothing is reported to the host.
    if (E.Deleted()) return;
    begin_scene();
    draw_element(E, true);
    end_scene();
}
