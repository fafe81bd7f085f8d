// Figure 4: a full redraw of the bench drawing into a 1920 x 1080 bitmap, fitted and zoomed in
// 100 times, beside a baseline that draws the same segments straight with a QPainter.
#include "BenchDrawing.h"
#include "BenchTiming.h"

#include "CadDraw.h"
#include "CadDrawFMXOps.h"

#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPen>

#include <memory>
#include <vector>

namespace {

constexpr int bitmap_width = 1920;
constexpr int bitmap_height = 1080;
constexpr TAlphaColor background = 0xFFFFFFFF;

// What the view sent to its canvas, kept so that the baseline can paint exactly that.
struct TStroke {
    bool arc = false;
    QPointF a, b;     // line ends, or arc centre and radii
    double start = 0; // arc start and sweep in degrees, clockwise on the screen
    double sweep = 0;
    std::uint32_t colour = 0;
    double width = 1;
    DashKind dash = DashKind::Solid;
};

class TCaptureCanvas final : public Canvas {
  public:
    std::vector<TStroke> Strokes;
    int Other = 0; // calls the baseline does not repeat (there should be none)

    void BeginScene() override {}
    void EndScene() override {}
    void Clear(std::uint32_t) override {}
    void SetStrokeColor(std::uint32_t c) override { FColour = c; }
    void SetStrokeThickness(double t) override { FWidth = t; }
    void SetDash(DashKind d) override { FDash = d; }
    void SetFillColor(std::uint32_t) override {}
    void SetFont(const std::string&, double) override {}
    void DrawLine(QPointF from, QPointF to) override {
        Strokes.push_back({false, from, to, 0, 0, FColour, FWidth, FDash});
    }
    void DrawArc(QPointF center, QPointF radii, double start, double sweep) override {
        Strokes.push_back({true, center, radii, start, sweep, FColour, FWidth, FDash});
    }
    void DrawEllipse(const QRectF&) override { ++Other; }
    void FillEllipse(const QRectF&) override { ++Other; }
    void DrawRect(const QRectF&) override { ++Other; }
    void FillRect(const QRectF&) override { ++Other; }
    void DrawPolygon(const std::vector<QPointF>&) override { ++Other; }
    void FillPolygon(const std::vector<QPointF>&) override { ++Other; }
    QSizeF TextSize(const std::string&) override { return {}; }
    void FillText(const QRectF&, const std::string&, TextAlign, TextAlign) override { ++Other; }
    void DrawBitmap(const QImage&, const QRectF&, const QRectF&) override { ++Other; }

  private:
    std::uint32_t FColour = 0xFF000000;
    double FWidth = 1;
    DashKind FDash = DashKind::Solid;
};

TCadDraw& view() {
    static const std::unique_ptr<TCadDraw> v = [] {
        auto d = std::make_unique<TCadDraw>();
        d->SetSize(bitmap_width, bitmap_height);
        d->SetBackgroundColor(background);
        make_bench_drawing(d->Elements());
        d->SetBitmapSize(bitmap_width, bitmap_height);
        d->SetExtents();
        return d;
    }();
    return *v;
}

void fit() {
    view().ZoomAll();
}

void zoom_in_100() {
    view().ZoomAll();
    view().SetViewSize(view().ViewSize() / 100);
}

std::vector<TStroke> capture() {
    TCaptureCanvas canvas;
    view().UseCanvas(&canvas);
    view().Redraw();
    view().UseCanvas(nullptr);
    if (canvas.Other != 0) bench_fail("the bench drawing drew something other than lines and arcs");
    return std::move(canvas.Strokes);
}

// The baseline: the captured segments painted straight on a QImage with the pen QtCanvas uses.
void paint_straight(QImage& image, const std::vector<TStroke>& strokes) {
    image.fill(QColor::fromRgba(background));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen;
    pen.setCapStyle(Qt::SquareCap);
    bool first = true;
    std::uint32_t colour = 0;
    double width = 0;
    for (const TStroke& s : strokes) {
        if (first || s.colour != colour || s.width != width) {
            colour = s.colour;
            width = s.width;
            pen.setColor(QColor::fromRgba(colour));
            pen.setWidthF(width);
            p.setPen(pen);
            first = false;
        }
        if (s.arc) {
            const QRectF box(s.a.x() - s.b.x(), s.a.y() - s.b.y(), 2 * s.b.x(), 2 * s.b.y());
            p.drawArc(box, qRound(-s.start * 16), qRound(-s.sweep * 16));
        } else {
            p.drawLine(s.a, s.b);
        }
    }
}

// The view's redraw against the straight painting of what it drew, in the same iterations.
void redraw_bench(benchmark::State& state) {
    TCadDraw& v = view();
    const std::vector<TStroke> strokes = capture();
    for (const TStroke& s : strokes)
        if (s.dash != DashKind::Solid) bench_fail("the baseline paints solid lines only");
    QImage image(bitmap_width, bitmap_height, QImage::Format_ARGB32_Premultiplied);
    run_paired(
        state, [&] { return time_once([&] { v.Redraw(); }); },
        [&] { return time_once([&] { paint_straight(image, strokes); }); });
    // Same pixels as the view, so both sides did the same work.
    state.counters["same_pixels"] = image == v.Bitmap() ? 1 : 0;
    state.counters["strokes"] = static_cast<double>(strokes.size());
    state.counters["elements"] = v.Elements().Count();
}

void BM_Redraw_Fitted(benchmark::State& state) {
    fit();
    redraw_bench(state);
}
BENCHMARK(BM_Redraw_Fitted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Redraw_Zoomed100(benchmark::State& state) {
    zoom_in_100();
    redraw_bench(state);
}
BENCHMARK(BM_Redraw_Zoomed100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
