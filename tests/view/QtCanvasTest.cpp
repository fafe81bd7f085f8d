// The view's own canvas: what a redraw leaves in the bitmap.
#include "QtCanvas.h"
#include "ViewFixture.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr TAlphaColor background = 0xFFEEF5FD;

class Bitmap : public ::testing::Test {
  protected:
    void SetUp() override {
        gui_application();
        view.SetSize(200, 100);
        view.SetBitmapSize(200, 100);
        view.SetBackgroundColor(background);
        // One pixel per unit, the origin in the middle.
        view.CadSettings().view_height[1] = 50;
        view.ViewCenter(0, 0);
    }

    QRgb At(int x, int y) const { return view.Bitmap().pixel(x, y); }
    bool Background(int x, int y) const { return At(x, y) == background; }

    TCadDraw view;
};

TEST_F(Bitmap, ARedrawClearsAndStrokesThroughThePainter) {
    view.SetDrawColor(0xFFFF0000);
    view.MakeLine(-50, 0, 0, 50, 0, 0);
    view.MakeArc(1, 0, 0, 0, 20, 0, 0);
    view.Redraw();
    EXPECT_EQ(At(100, 50), 0xFFFF0000u);
    EXPECT_EQ(At(60, 50), 0xFFFF0000u);
    EXPECT_TRUE(Background(100, 20));
    EXPECT_TRUE(Background(160, 50));               // beyond the line's end
    EXPECT_NE(qRed(At(100, 30)), qRed(background)); // on the circle, top
    EXPECT_TRUE(Background(110, 40));               // inside it
}

TEST_F(Bitmap, DottedLinesLeaveGaps) {
    view.MakeLine(-80, 10, 0, 80, 10, 0);
    view.CadSettings().current_linetype = 2;
    view.MakeLine(-80, -10, 0, 80, -10, 0);
    view.Redraw();
    int solid_gaps = 0, dotted_gaps = 0;
    for (int x = 30; x < 170; ++x) {
        solid_gaps += Background(x, 40);
        dotted_gaps += Background(x, 60);
    }
    EXPECT_EQ(solid_gaps, 0);
    EXPECT_GT(dotted_gaps, 20);
}

TEST_F(Bitmap, TextsStartBlackAndTakeTheFillOfTheLastRectangle) {
    view.MakeText(-90, 40, "WWW"); // before any rectangle: black
    view.MakeRectangle(50, 25, 20, 20, 0xFF0000FF, 0xFF0000FF);
    view.MakeText(-90, -10, "WWW"); // after it: blue
    view.Redraw();
    EXPECT_EQ(At(150, 25), 0xFF0000FFu);
    // The darkest pixel of each text: grey for the first, blue for the second.
    auto darkest = [this](int top) {
        QRgb best = background;
        for (int y = top; y < top + 20; ++y)
            for (int x = 10; x < 45; ++x)
                if (qGray(At(x, y)) < qGray(best)) best = At(x, y);
        return best;
    };
    const QRgb black = darkest(8), blue = darkest(58);
    EXPECT_LT(qGray(black), 128);
    EXPECT_NEAR(qRed(black), qBlue(black), 40);
    EXPECT_GT(qBlue(blue) - qRed(blue), 80);
}

TEST_F(Bitmap, ImmediateDrawingOutsideAScene) {
    view.SetDrawColor(0xFF00FF00);
    view.DrawCircle(0, 0, 0, 10, false);
    EXPECT_TRUE(Background(100, 50));
    EXPECT_GT(qGreen(At(110, 50)), qRed(At(110, 50)) + 60); // on the outline
    view.DrawCircle(0, 0, 0, 10, true); // filled in the canvas fill: black at first
    EXPECT_EQ(At(100, 50), 0xFF000000u);
    view.Redraw(); // nothing drawn at once survives a redraw
    EXPECT_TRUE(Background(100, 50));
}

TEST_F(Bitmap, ABitmapWithoutSizeDrawsNothing) {
    view.SetBitmapSize(0, 0);
    view.MakeLine(0, 0, 0, 1, 1, 0);
    view.Redraw();
    view.DrawLine(0, 0, 0, 1, 1, 0);
    EXPECT_TRUE(view.Bitmap().isNull());
}

// A text cell places the text; it does not cut it. A printer counts 1200 units to the inch,
// so a cell sized for the screen ends in the middle of a page.
TEST(QtCanvasText, ATextRunsPastTheRightOfItsCell) {
    gui_application();
    QImage image(300, 40, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFF);
    QtCanvas canvas(&image);
    canvas.BeginScene();
    canvas.SetFont("ARIAL", 12);
    canvas.SetFillColor(0xFF000000);
    const std::string text = "WWWWWWWWWWWWWWWW";
    ASSERT_GT(canvas.TextSize(text).width(), 100);
    canvas.FillText(QRectF(5, 5, 40, 30), text, TextAlign::Leading, TextAlign::Leading);
    canvas.EndScene();
    bool inked_past_cell = false;
    for (int y = 0; y < 40; ++y)
        for (int x = 60; x < 300; ++x)
            inked_past_cell = inked_past_cell || qGray(image.pixel(x, y)) < 128;
    EXPECT_TRUE(inked_past_cell);
}

// The pen the canvas makes for a stroke, made here the plain way.
QPen plain_pen(std::uint32_t colour, double width, DashKind dash) {
    QPen pen(QColor::fromRgba(colour));
    pen.setWidthF(width);
    pen.setStyle(dash == DashKind::Solid ? Qt::SolidLine
                 : dash == DashKind::Dot ? Qt::DotLine
                                         : Qt::DashDotLine);
    pen.setCapStyle(dash == DashKind::Solid ? Qt::SquareCap : Qt::FlatCap);
    return pen;
}

// Our canvas and a plain antialiased painter, each over a white image of the same size.
struct TSideBySide {
    TSideBySide(int width, int height)
        : ours(width, height, QImage::Format_ARGB32_Premultiplied),
          straight(width, height, QImage::Format_ARGB32_Premultiplied) {
        gui_application();
        ours.fill(0xFFFFFFFF);
        straight.fill(0xFFFFFFFF);
        painter.begin(&straight);
        painter.setRenderHint(QPainter::Antialiasing, true);
    }
    QImage ours, straight;
    QtCanvas canvas{&ours};
    QPainter painter;
};

// Strokes that change colour, width and dash all the time, more kinds than the canvas keeps
// pens for, come out exactly as from a painter given a fresh pen for each.
TEST(QtCanvasPens, EveryStrokeGetsItsOwnColourWidthAndDash) {
    constexpr std::array<std::uint32_t, 11> colours{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000,
                                                    0x80FF00FF, 0xFF00FFFF, 0xFF808000, 0xFF008080,
                                                    0xFF800080, 0x40000000, 0xFFFFA500};
    constexpr std::array<DashKind, 3> dashes{DashKind::Solid, DashKind::Dot, DashKind::DashDot};
    constexpr std::array<double, 2> widths{1, 3};
    TSideBySide s(240, 240);
    QtCanvas& canvas = s.canvas;
    QPainter& painter = s.painter;
    canvas.BeginScene();
    for (int i = 0; i < 120; ++i) {
        // Three colours at a time, so that pens come back, and eleven in all, more than kept.
        const std::uint32_t colour = colours[(i % 3 + 3 * (i / 30)) % colours.size()];
        const DashKind dash = dashes[(i / 7) % dashes.size()];
        const double width = widths[(i / 2) % widths.size()];
        canvas.SetStrokeColor(colour);
        canvas.SetStrokeThickness(width);
        canvas.SetDash(dash);
        const QPointF from(2 * i, 5), to(240 - 2 * i, 235);
        painter.setPen(plain_pen(colour, width, dash));
        if (i % 4 == 3) {
            canvas.DrawArc({120, 120}, {i * 0.9, i * 0.9}, i * 3.0, 200);
            painter.drawArc(QRectF(120 - i * 0.9, 120 - i * 0.9, 1.8 * i, 1.8 * i),
                            qRound(-i * 48.0), -3200);
        } else {
            canvas.DrawLine(from, to);
            painter.drawLine(from, to);
        }
    }
    canvas.EndScene();
    painter.end();
    EXPECT_TRUE(s.ours == s.straight);
}

// The canvas strokes an arc through a path of its own that it keeps from one arc to the next;
// every kind of arc must come out exactly as QPainter::drawArc paints it: odd angles (rounded
// to sixteenths of a degree), sweeps of none, one turn, more and backwards, unequal and
// negative radii, none at all, and arcs over the image's edge.
TEST(QtCanvasPens, ArcsComeOutAsThePaintersOwn) {
    TSideBySide s(200, 160);
    struct TArc {
        QPointF centre, radii;
        double start, sweep;
    };
    std::vector<TArc> arcs{{{50, 50}, {20, 20}, 0, 360},      {{60, 40}, {30, 12}, 10.03, 95.97},
                           {{100, 80}, {-25, 25}, -30, 120},  {{120, 90}, {15, -40}, 400, -250},
                           {{20, 150}, {60, 60}, 200, 720},   {{150, 20}, {0, 0}, 0, 90},
                           {{190, 150}, {35, 35}, 45, 0},     {{80, 120}, {0.4, 0.4}, 12.5, 300},
                           {{100, 100}, {1, 1}, 0.031, -0.03}};
    // And many of every size, placed at random (a fixed seed: the same arcs every run).
    std::uint32_t seed = 12345;
    const auto next = [&seed](double scale) {
        seed = seed * 1664525u + 1013904223u;
        return scale * (seed >> 8) / 16777216.0;
    };
    for (int i = 0; i < 300; ++i)
        arcs.push_back({{next(220) - 10, next(180) - 10},
                        {next(50) - 5, next(50) - 5},
                        next(1440) - 720,
                        next(800) - 400});
    constexpr std::array<std::uint32_t, 3> colours{0xFFFF0000, 0x800000FF, 0xFF008000};
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        const TArc& a = arcs[i];
        const DashKind dash = i % 5 == 4 ? DashKind::Dot : DashKind::Solid;
        const double width = i % 7 == 6 ? 2.5 : 1;
        // Every other arc in a scene of its own, the rest through a painter opened for the
        // call alone.
        if (i % 2 == 0) s.canvas.BeginScene();
        s.canvas.SetStroke(colours[i % colours.size()], width, dash);
        s.canvas.DrawArc(a.centre, a.radii, a.start, a.sweep);
        if (i % 2 == 0) s.canvas.EndScene();
        s.painter.setPen(plain_pen(colours[i % colours.size()], width, dash));
        s.painter.drawArc(QRectF(a.centre.x() - a.radii.x(), a.centre.y() - a.radii.y(),
                                 2 * a.radii.x(), 2 * a.radii.y()),
                          qRound(-a.start * 16), qRound(-a.sweep * 16));
    }
    s.painter.end();
    EXPECT_TRUE(s.ours == s.straight);
}

} // namespace
