// The view on paper: its points, lines and arcs as strokes at printer
// resolution in the screen's framing, or its bitmap as a picture. Either runs
// a job of its own or draws into the host's, and returns the page y below.
#include "CadDraw.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "CadDrawFMXOps.h"
#include "ElementRenderer.h"
#include "Printer.h"
#include "ViewMapping.h"

namespace {

// A start point of (0, 0) asks for a job of the call's own; anything else
// means the host has opened one and will close it.
bool own_job(TPointF StartPoint) {
    return !(StartPoint.x + StartPoint.y > 0);
}

// A scale arrives as a Single: 0.7 is taken as the decimal it was written as,
// not as 0.699999988, so that a view scaled to 0.7 of a 4800 pixel page is
// exactly 4.2 times its screen size.
double decimal_scale(float scale) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, scale);
    double value = scale;
    std::from_chars(text, written.ptr, value);
    return value;
}

// Trunc of a page position, with a hair short of a whole pixel counted as that
// pixel: products of decimal scales land a rounding error short of it.
int page_y(double y) {
    return static_cast<int>(std::trunc(y + std::copysign(1e-6, y)));
}

Printer& need_printer(Printer* p) {
    if (!p) throw std::logic_error("No printer was given to the view");
    return *p;
}

// While alive, window w prints at k times its screen scale with its top-left
// corner at the start point, on the printer's canvas; the screen mapping and
// the print canvas come back however the print ends.
class PrintMapping {
  public:
    PrintMapping(TSettings& s, int w, double k, TPointF StartPoint, Canvas*& PrintCanvas,
                 Canvas& Target)
        : FS(s), FW(w), FPrintCanvas(PrintCanvas), FOldCanvas(PrintCanvas), FXScale(s.xscale[w]),
          FYScale(s.yscale[w]), FXOrigin(s.x_plot_origin[w]), FYOrigin(s.y_plot_origin[w]) {
        s.xscale[w] *= k;
        s.yscale[w] *= k;
        s.x_plot_origin[w] = static_cast<float>(nint(FXOrigin * k) + StartPoint.x);
        s.y_plot_origin[w] = static_cast<float>(nint(FYOrigin * k) + StartPoint.y);
        PrintCanvas = &Target;
    }
    ~PrintMapping() {
        FS.xscale[FW] = FXScale;
        FS.yscale[FW] = FYScale;
        FS.x_plot_origin[FW] = FXOrigin;
        FS.y_plot_origin[FW] = FYOrigin;
        FPrintCanvas = FOldCanvas;
    }
    PrintMapping(const PrintMapping&) = delete;
    PrintMapping& operator=(const PrintMapping&) = delete;

  private:
    TSettings& FS;
    int FW;
    Canvas*& FPrintCanvas;
    Canvas* FOldCanvas;
    double FXScale, FYScale;
    float FXOrigin, FYOrigin;
};

} // namespace

void TCadDraw::PrintCad() {
    PrintCad(TPointF{0, 0}, 0);
}

int TCadDraw::PrintCad(TPointF StartPoint, float scale) {
    FSettings.print_on = true;
    int y = 0;
    try {
        y = print_cad_proc(StartPoint, scale);
    } catch (...) {
        FSettings.print_on = false;
        throw;
    }
    FSettings.print_on = false;
    return y;
}

namespace {

// Printer units per screen pixel of a view W pixels wide printed at scale of the page width.
double print_factor(double PageWidth, float W, float scale) {
    // A control never counts as narrower than the 4 pixels of the scale computation.
    double k = PageWidth / std::max(W, 4.0f);
    if (scale > 0) k *= decimal_scale(scale);
    return k;
}

} // namespace

double TCadDraw::PrintedTop(TPointF StartPoint, float scale) {
    return printed_edge(StartPoint, scale, false);
}

double TCadDraw::PrintedBottom(TPointF StartPoint, float scale) {
    return printed_edge(StartPoint, scale, true);
}

int TCadDraw::PrintedFoot(TPointF StartPoint, float scale) {
    return page_y(StartPoint.y +
                  print_factor(need_printer(FPrinter).PageWidth(), FWidth, scale) * FHeight);
}

double TCadDraw::printed_edge(TPointF StartPoint, float scale, bool bottom) {
    Printer& printer = need_printer(FPrinter);
    const int w = window();
    if (!valid_window(w)) return StartPoint.y; // nothing printed
    const double k = print_factor(printer.PageWidth(), FWidth, scale);
    const PrintMapping mapping(FSettings, w, k, StartPoint, FPrintCanvas, printer.GetCanvas());
    set_coefficiants(FSettings);
    // The elements' own boxes rather than the view's extents: those take a long arc's whole
    // circle, which reaches past the arc where it leaves a gap, and they stop at +-10000.
    constexpr double none = std::numeric_limits<double>::infinity();
    double edge = bottom ? -none : none;
    for (const TElement& E : FElements) {
        TDrawnBox box;
        if (E.Deleted() || !plot_mode_accepts(1, E, FSettings.visible_layer) || !drawn_box(E, box))
            continue;
        // A point prints as a cross reaching 5 units each way.
        const double reach = E.Etype() == 1 ? 5 : 0;
        for (const double x : {box.min_x, box.max_x})
            for (const double y : {box.min_y, box.max_y}) {
                TPixel p;
                map_point(x, y, 0, p);
                edge = bottom ? std::max(edge, p.y + reach) : std::min(edge, p.y - reach);
            }
    }
    return std::isfinite(edge) ? edge : StartPoint.y; // nothing shown
}

int TCadDraw::print_cad_proc(TPointF StartPoint, float scale) {
    Printer& printer = need_printer(FPrinter);
    const int w = window();
    printer.SetTitle(FSettings.cdl_filename);
    const double pw = printer.PageWidth();
    const double k = print_factor(pw, FWidth, scale);
    const bool own = own_job(StartPoint);
    if (own) printer.BeginDoc();
    try {
        if (valid_window(w)) {
            Canvas& canvas = printer.GetCanvas();
            const PrintMapping mapping(FSettings, w, k, StartPoint, FPrintCanvas, canvas);
            set_coefficiants(FSettings);
            canvas.SetStrokeThickness(nint(pw / 8) * 0.005);
            canvas.SetStrokeColor(0xFF000000);
            canvas.SetDash(DashKind::Solid);
            canvas.SetFont("ARIAL", 10);
            for (const TElement& E : FElements)
                if (!E.Deleted() && plot_mode_accepts(1, E, FSettings.visible_layer))
                    print_element(E);
        }
        if (own) printer.EndDoc();
    } catch (...) {
        // A job of our own must not stay open behind an error.
        if (own) printer.Abort();
        throw;
    }
    return PrintedFoot(StartPoint, scale);
}

void TCadDraw::print_element(const TElement& E) {
    FPrintGrey = FSettings.print_monochrome && FPrintGreyLayer >= 0 && E.Layer() == FPrintGreyLayer;
    TAlphaColor color = E.LineColor();
    // Highlight 7 and 8 keep the line colour on paper.
    switch (E.Highlight()) {
    case 1:
        color = 0xFFFFFF00;
        break;
    case 2:
        color = 0xFFFF0000;
        break;
    case 3:
        color = FBackgroundColor;
        break;
    case 5:
        color = 0xFFFF00FF;
        break;
    default:
        break;
    }
    // White on white paper would vanish.
    if (color == 0xFFFFFFFF) color = 0xFF000000;
    const coordsx& c = E.Coords();
    switch (E.Etype()) {
    case 1:
        DrawPoint2(c[1], c[2], c[3], color);
        break;
    case 2:
        DrawLine2(c[1], c[2], c[3], c[4], c[5], c[6], color, E.linetype());
        break;
    case 3:
        // Paper gets segments whatever the view draws on screen.
        draw_3d_arc(c[1], c[2], c[3], c[4], c[5], c[6], color, E.linetype(), E.view());
        break;
    case 5:
        // Only texts with a size of their own: the others are sized for the screen alone.
        if (c[4] > 0 && FPrintCanvas) {
            const int w = window();
            const TPixel p = to_pixel(FSettings, w, c[1], c[2]);
            FPrintCanvas->SetFillColor(!FSettings.print_monochrome
                                           ? (E.FillColor() != 0 ? E.FillColor() : color)
                                       : FPrintGrey ? print_grey
                                                    : 0xFF000000);
            fill_sized_text(*FPrintCanvas,
                            QRectF(p.x, p.y, std::abs(c[3] * FSettings.xscale[w]),
                                   std::abs(c[4] * FSettings.yscale[w])),
                            E.text());
            FPrintCanvas->SetFont("ARIAL", 10);
        }
        break;
    default:
        break;
    }
}

void TCadDraw::PrintBMP() {
    PrintBMP(TPointF{0, 0}, 0);
}

int TCadDraw::PrintBMP(TPointF StartPoint, float scale) {
    if (!FLevelOfDetail) return print_bmp(StartPoint, FWidth, FHeight, scale);
    // Paper gets the picture in full detail; the screen gets its own back afterwards.
    FLevelOfDetail = false;
    struct Restore {
        TCadDraw& View;
        ~Restore() {
            View.FLevelOfDetail = true;
            View.Redraw();
        }
    } restore{*this};
    Redraw();
    return print_bmp(StartPoint, FWidth, FHeight, scale);
}

int TCadDraw::print_bmp(TPointF StartPoint, float W, float H, float scale) {
    Printer& printer = need_printer(FPrinter);
    const bool own = own_job(StartPoint);
    try {
        // The title names the job only when given before it opens.
        printer.SetTitle(FSettings.cdl_filename);
        if (own) printer.BeginDoc();
        const QRectF source(0, 0, FBitmap.width(), FBitmap.height());
        const double s = std::min(printer.PageWidth(), printer.PageHeight());
        double width = s;
        double height = std::trunc(s * H / std::max(W, 4.0f));
        if (scale > 0) {
            width *= decimal_scale(scale);
            height *= decimal_scale(scale);
        }
        printer.GetCanvas().DrawBitmap(FBitmap, source,
                                       QRectF(StartPoint.x, StartPoint.y, width, height));
        if (own) printer.EndDoc();
        return page_y(height + StartPoint.y);
    } catch (...) {
        printer.Abort();
        throw;
    }
}
