// The full picture a pan or the wheel left owed, drawn once the pointer rests: in steps, so
// that on a large drawing the window answers the next gesture while it is drawn.
#include "CadDraw.h"

#include <limits>

#include "QtCanvas.h"
#include "ViewMapping.h"

void TCadDraw::Settle() {
    while (SettleStep(std::numeric_limits<double>::infinity())) {
    }
}

bool TCadDraw::SettleStep(double BudgetMs) {
    if (FSettings.pan_flag || FSettings.dynamic_rotate_flag) return false;
    // Anything drawn over a panned picture since its release stays; only its shades are owed.
    const bool owed = FWheelZoomFlag || (FPanSettle && FBitmapWhole);
    const int mode = FSettings.redraw_mode;
    // Drawing elsewhere than on our own bitmap, or a picture that is not a whole redraw of
    // the list: at once, as a redraw.
    if (!owed || FCanvas != FOwnCanvas.get() || FBitmap.isNull() || FElements.Count() == 0 ||
        mode == 4 || !valid_window(window())) {
        FWheelZoomFlag = false;
        FPanSettle = false;
        FSettling.reset();
        if (owed) Redraw();
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    const auto until = BudgetMs < 1e9
                           ? now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                       std::chrono::duration<double, std::milli>(BudgetMs))
                           : std::chrono::steady_clock::time_point::max();
    if (!FSettling || FSettling->Changes != FChanges || FSettling->Count != FElements.Count() ||
        FSettling->Layout != FElements.Layout() || FSettling->Mode != mode ||
        FSettling->Image.size() != FBitmap.size())
        start_settling(mode);
    TSettling& s = *FSettling;

    // The step draws on the settle's own image, with the redraw's own state; the screen's
    // is kept aside meanwhile.
    Canvas* const screen = FCanvas;
    const bool edge_cut = FEdgeCut;
    const TAlphaColor fill = FFillColor;
    const QRect cull = FCullArea;
    FCanvas = s.ImageCanvas.get();
    FEdgeCut = s.EdgeCut;
    FFillColor = s.Fill;
    FCullArea = QRect();
    FInRender = true;
    ++FSceneDepth;
    FCanvas->BeginScene();
    if (s.Next == 0) FCanvas->Clear(FBackgroundColor);
    set_coefficiants(FSettings);
    s.Next = plot_part(mode, s.Indexed ? &s.Order : nullptr, s.Next, until);
    const bool whole = s.Next >= (s.Indexed ? s.Order.size() : static_cast<std::size_t>(s.Count));
    if (whole && FSettings.draw_axis_flag) draw_axis();
    FCanvas->EndScene();
    --FSceneDepth;
    FInRender = false;
    s.EdgeCut = FEdgeCut;
    s.Fill = FFillColor;
    FCanvas = screen;
    FEdgeCut = edge_cut;
    FFillColor = fill;
    FCullArea = cull;
    if (!whole) return true;

    // Whole: the picture becomes the bitmap, as a redraw's does.
    FBitmap.swap(s.Image);
    FEdgeCut = s.EdgeCut;
    FIndexedCount = s.Indexed ? static_cast<int>(s.Order.size()) : -1;
    FSettings.redraw_mode = 1;
    FWheelZoomFlag = false;
    FPanSettle = false;
    picture_whole(mode);
    FSettling.reset();
    changed();
    return false;
}

void TCadDraw::start_settling(int Mode) {
    auto s = std::make_unique<TSettling>();
    // A copy, so that it is the same kind of device: its resolution sets the texts' size.
    s->Image = FBitmap.copy();
    s->ImageCanvas = std::make_unique<QtCanvas>(&s->Image);
    s->ImageCanvas->SetFont(FOwnCanvas->Font());
    s->Changes = FChanges;
    s->Count = FElements.Count();
    s->Layout = FElements.Layout();
    s->Mode = Mode;
    s->Fill = FFillColor;
    s->ImageCanvas->SetFillColor(FFillColor);
    s->Indexed = indexed_candidates(window());
    if (s->Indexed) s->Order = FVisible;
    FSettling = std::move(s);
}
