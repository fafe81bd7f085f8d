// Figure 4: a full redraw of the bench drawing into a 1920 x 1080 bitmap, fitted and zoomed in
// 100 times, beside a baseline that draws the same segments straight with a QPainter.
#include "BenchDrawing.h"
#include "BenchTiming.h"

#include "CadDraw.h"
#include "CadDrawFMXOps.h"
#include "ElementIndex.h"

#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstdlib>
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
    // Elements the redraw visited through the spatial index; -1 for the whole walk.
    state.counters["indexed"] = v.IndexedCandidates();
}

void BM_Redraw_Fitted(benchmark::State& state) {
    fit();
    redraw_bench(state);
}
BENCHMARK(BM_Redraw_Fitted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Redraw_Zoomed100(benchmark::State& state) {
    zoom_in_100();
    redraw_bench(state);
}
BENCHMARK(BM_Redraw_Zoomed100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The fitted redraw with the level of detail on, against the straight painting of the full
// detail; the pixels where the two pictures differ are counted.
void BM_Redraw_Fitted_LevelOfDetail(benchmark::State& state) {
    fit();
    TCadDraw& v = view();
    v.SetLevelOfDetail(false);
    const std::vector<TStroke> strokes = capture();
    v.SetLevelOfDetail(true);
    QImage image(bitmap_width, bitmap_height, QImage::Format_ARGB32_Premultiplied);
    run_paired(
        state, [&] { return time_once([&] { v.Redraw(); }); },
        [&] { return time_once([&] { paint_straight(image, strokes); }); });
    const QImage& ours = v.Bitmap();
    long differing = 0;
    for (int y = 0; y < bitmap_height; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(ours.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < bitmap_width; ++x)
            differing += a[x] != b[x];
    }
    TCaptureCanvas lod;
    v.UseCanvas(&lod);
    v.Redraw();
    v.UseCanvas(nullptr);
    long arcs = 0, lod_arcs = 0;
    for (const TStroke& s : strokes)
        arcs += s.arc;
    for (const TStroke& s : lod.Strokes)
        lod_arcs += s.arc;
    v.SetLevelOfDetail(false);
    state.counters["differing_pixels"] = static_cast<double>(differing);
    state.counters["arcs_as_segments"] = static_cast<double>(arcs - lod_arcs);
    state.counters["strokes"] = static_cast<double>(strokes.size());
}
// Its two sides are within a few per cent of each other, about what this machine's speed moves
// between turns: more turns give each side's best a fairer chance.
BENCHMARK(BM_Redraw_Fitted_LevelOfDetail)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

// Goal of smooth panning: a drag of 200 small moves over the fitted drawing, as the window
// sees it (its own bitmap, the level of detail on). Each frame is one MouseMove; the median
// frame in CPU time is the figure. The release and the full redraw it leaves owed (the window
// runs it once the pointer has rested for 150 ms) are timed apart.
void BM_Redraw_Drag(benchmark::State& state) {
    TCadDraw& v = view();
    // Zoomed in twice, so that the drawing fills the bitmap and every strip shows some of it.
    fit();
    v.SetViewSize(v.ViewSize() / 2);
    v.SetLevelOfDetail(true);
    std::vector<double> cpu, wall;
    long differing = 0;
    int largest_step = 0; // the largest difference of one channel of one pixel, of 255
    double release_cpu = 0, settle_cpu = 0;
    int frames = 0;
    for (auto _ : state) {
        v.Redraw();
        float x = bitmap_width / 2.0f, y = bitmap_height / 2.0f;
        v.MouseDown(TMouseButton::mbMiddle, ssMiddle, x, y);
        for (int i = 0; i < 200; ++i) {
            // Small moves along a wavering path: mostly right and down, now and then back.
            x += (i % 7 == 6) ? -2.0f : 3.0f;
            y += (i % 5 == 4) ? -1.0f : 2.0f;
            const TTimes t = time_once([&] { v.MouseMove(ssMiddle, x, y); });
            cpu.push_back(t.cpu);
            wall.push_back(t.wall);
            ++frames;
        }
        const QImage dragged = v.Bitmap().copy();
        const TTimes r = time_once([&] { v.MouseUp(TMouseButton::mbMiddle, ssMiddle, x, y); });
        const TTimes settle = time_once([&] { v.Settle(); });
        release_cpu = r.cpu;
        settle_cpu = settle.cpu;
        // The settle redraws in full: what the shifted frames left differs only where Qt's
        // rasteriser cut a stroke at the bitmap's edge at another place than it does now, and
        // where the strips were handed strokes cut short.
        differing = 0;
        largest_step = 0;
        for (int row = 0; row < bitmap_height; ++row) {
            const auto* a = reinterpret_cast<const QRgb*>(dragged.constScanLine(row));
            const auto* b = reinterpret_cast<const QRgb*>(v.Bitmap().constScanLine(row));
            for (int col = 0; col < bitmap_width; ++col) {
                differing += a[col] != b[col];
                for (const int shift : {0, 8, 16, 24}) {
                    const int da = static_cast<int>((a[col] >> shift) & 255);
                    const int db = static_cast<int>((b[col] >> shift) & 255);
                    largest_step = std::max(largest_step, std::abs(da - db));
                }
            }
        }
        state.SetIterationTime(r.wall + settle.wall);
    }
    v.SetLevelOfDetail(false);
    const auto median = [](std::vector<double> t) {
        std::nth_element(t.begin(), t.begin() + static_cast<long>(t.size() / 2), t.end());
        return t[t.size() / 2];
    };
    state.counters["frame_cpu_ms"] = median(cpu) * 1000;
    state.counters["frame_wall_ms"] = median(wall) * 1000;
    state.counters["frame_max_cpu_ms"] = *std::max_element(cpu.begin(), cpu.end()) * 1000;
    state.counters["frames"] = frames;
    state.counters["release_cpu_ms"] = release_cpu * 1000;
    state.counters["settle_cpu_ms"] = settle_cpu * 1000;
    state.counters["differing_pixels"] = static_cast<double>(differing);
    state.counters["largest_channel_step"] = largest_step;
}
BENCHMARK(BM_Redraw_Drag)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// What keeping the index costs the making of a drawing: the bench drawing added through the
// element factory and then filed in a fresh index, against the adds alone, in turns.
void BM_Index_AddThenBuild(benchmark::State& state) {
    double build_ms = 1e300;
    run_paired(
        state,
        [&] {
            TCadDraw d;
            TTimes build{};
            const TTimes all = time_once([&] {
                make_bench_drawing(d.Elements());
                TElementIndex index;
                build = time_once([&] { index.Update(d.Elements()); });
                if (index.Filed() != bench_element_count) bench_fail("the index missed elements");
            });
            build_ms = std::min(build_ms, build.cpu * 1000);
            return all;
        },
        [&] {
            TCadDraw d;
            return time_once([&] { make_bench_drawing(d.Elements()); });
        });
    state.counters["build_cpu_ms"] = build_ms;
}
// More turns for the same reason as the level of detail's: fresh pages cost what the machine
// has free at the moment.
BENCHMARK(BM_Index_AddThenBuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace
