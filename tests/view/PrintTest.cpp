// The view on paper through a recording printer: the printer scale, the page y
// returned, the screen mapping left alone, the print pen, what is printed, own
// and host jobs, the picture print.
#include "PrintFixture.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace {

using Lines = std::vector<std::string>;

// A printer whose canvas fails at the first stroke or bitmap.
class FailingPrinter final : public Printer {
  public:
    int PageWidth() const override { return 4800; }
    int PageHeight() const override { return 6000; }
    Canvas& GetCanvas() override { return FCanvas; }
    void SetTitle(const std::string&) override {}
    std::string Title() const override { return {}; }
    void BeginDoc() override { Events.emplace_back("begindoc"); }
    void EndDoc() override { Events.emplace_back("enddoc"); }
    void Abort() override { Events.emplace_back("abort"); }
    bool Printing() const override { return false; }
    Lines Events;

  private:
    class Broken final : public Canvas {
        [[noreturn]] static void fail() { throw std::runtime_error("out of paper"); }
        void BeginScene() override {}
        void EndScene() override {}
        void Clear(std::uint32_t) override {}
        void SetStrokeColor(std::uint32_t) override {}
        void SetStrokeThickness(double) override {}
        void SetDash(DashKind) override {}
        void SetFillColor(std::uint32_t) override {}
        void SetFont(const std::string&, double) override {}
        void DrawLine(QPointF, QPointF) override { fail(); }
        void DrawArc(QPointF, QPointF, double, double) override { fail(); }
        void DrawEllipse(const QRectF&) override { fail(); }
        void FillEllipse(const QRectF&) override { fail(); }
        void DrawRect(const QRectF&) override { fail(); }
        void FillRect(const QRectF&) override { fail(); }
        void DrawPolygon(const std::vector<QPointF>&) override { fail(); }
        void FillPolygon(const std::vector<QPointF>&) override { fail(); }
        QSizeF TextSize(const std::string&) override { return {}; }
        void FillText(const QRectF&, const std::string&, TextAlign, TextAlign) override { fail(); }
        void DrawBitmap(const QImage&, const QRectF&, const QRectF&) override { fail(); }
    } FCanvas;
};

} // namespace

// Scale 0.7 of a 4800 pixel page on an 800 pixel view is k = 4.2: a 100 pixel
// line prints 420 long with the view's corner at the start point, and the page
// y below is start y + 4.2 x 600. A start of (0, 0) runs its own job.
TEST_F(PrintTest, PrinterScaleStartPointAndJobs) {
    view.MakeLine(0, 0, 0, 100, 0, 0);
    view.CadSettings().cdl_filename = "part.cdl";
    const struct {
        TPointF start;
        float scale;
        std::string line;
        int y;
        Lines events;
    } cases[] = {
        {{0, 0},
         0.7f,
         "line 1680 1260 2100 1260",
         2520,
         {"title part.cdl", "begindoc part.cdl", "enddoc"}},
        {{0, 1}, 0.7f, "line 1680 1261 2100 1261", 2521, {"title part.cdl"}},
        {{100, 50}, 0.5f, "line 1300 950 1600 950", 1850, {"title part.cdl"}},
        {{0, 0},
         0,
         "line 2400 1800 3000 1800",
         3600,
         {"title part.cdl", "begindoc part.cdl", "enddoc"}},
        {{0, 300}, -1, "line 2400 2100 3000 2100", 3900, {"title part.cdl"}},
    };
    for (const auto& c : cases) {
        printer.Reset();
        EXPECT_EQ(view.PrintCad(c.start, c.scale), c.y) << c.line;
        EXPECT_EQ(Printed("line"), Lines{c.line + " solid #ff32cd32"});
        EXPECT_EQ(printer.Events(), c.events) << c.line;
        EXPECT_FALSE(printer.Printing());
    }
    printer.Reset();
    view.PrintCad();
    EXPECT_EQ(Printed("line"), Lines{"line 2400 1800 3000 1800 solid #ff32cd32"});
    EXPECT_EQ(printer.Events(), (Lines{"title part.cdl", "begindoc part.cdl", "enddoc"}));
}

TEST_F(PrintTest, ScreenMappingIsPutBack) {
    view.MakeLine(-50, -20, 0, 120, 80, 0);
    view.MakeArc(1, 10, 10, 0, 40, 0, 270);
    view.MakePoint(-100, 50, 0);
    view.MakeText(20, -40, "note");
    view.CadSettings().linearcs = false;
    view.Redraw();
    const Lines before = screen.Lines();
    const TSettings& s = view.CadSettings();
    const double xscale = s.xscale[1], yscale = s.yscale[1];
    const float xo = s.x_plot_origin[1], yo = s.y_plot_origin[1];

    EXPECT_EQ(view.PrintCad(TPointF{30, 40}, 0.7f), 2560);
    ASSERT_FALSE(Printed("line").empty());
    EXPECT_FALSE(s.print_on);
    EXPECT_EQ(s.xscale[1], xscale);
    EXPECT_EQ(s.yscale[1], yscale);
    EXPECT_EQ(s.x_plot_origin[1], xo);
    EXPECT_EQ(s.y_plot_origin[1], yo);
    screen.Reset();
    view.Redraw();
    EXPECT_EQ(screen.Lines(), before);
}

// The print pen: highlight colours, white printed black, monochrome, the stroke
// width of the settings, no dash patterns.
TEST_F(PrintTest, PrintPen) {
    view.SetBackgroundColor(0xFFEEF5FD);
    const struct {
        TAlphaColor color;
        int highlight;
        bool monochrome;
        int linetype;
        std::string stroke;
    } cases[] = {
        {0xFFFFFFFF, 0, false, 0, "solid #ff000000"}, {0xFFFF0000, 0, false, 0, "solid #ffff0000"},
        {0xFF0000FF, 1, false, 0, "solid #ffffff00"}, {0xFF0000FF, 2, false, 0, "solid #ffff0000"},
        {0xFF0000FF, 3, false, 0, "solid #ffeef5fd"}, {0xFF0000FF, 5, false, 0, "solid #ffff00ff"},
        {0xFF0000FF, 7, false, 0, "solid #ff0000ff"}, {0xFF0000FF, 8, false, 0, "solid #ff0000ff"},
        {0xFF0000FF, 2, true, 0, "solid #ff000000"},  {0xFF123456, 0, true, 0, "solid #ff000000"},
        {0xFF123456, 0, false, 2, "solid #ff123456"}, // dotted on screen only
    };
    for (const auto& c : cases) {
        view.Elements().Clear();
        TElement& E = view.Elements()[view.MakeLine(0, 0, 0, 10, 0, 0)];
        E.SetLineColor(c.color);
        E.SetHighlight(static_cast<std::uint8_t>(c.highlight));
        E.SetLinetype(c.linetype);
        view.CadSettings().print_monochrome = c.monochrome;
        printer.Reset();
        view.PrintCad(TPointF{0, 1}, 0);
        EXPECT_EQ(Printed("line"), Lines{"line 2400 1801 2460 1801 " + c.stroke})
            << std::hex << c.color << " highlight " << c.highlight;
    }
    view.CadSettings().print_stroke_width = 2.5f;
    printer.Reset();
    view.PrintCad(TPointF{0, 1}, 0);
    EXPECT_EQ(Printed("line"), Lines{"line 2400 1801 2460 1801 solid #ff123456 w2.5"});
}

// Only points, lines and arcs reach paper; arcs always as segments, one per 10
// printer pixels; hidden layers and deleted elements stay off.
TEST_F(PrintTest, VectorPrintHoldsPointsLinesAndArcsOnly) {
    view.MakePoint(0, 0, 0);
    view.MakeArc(1, 0, 0, 0, 100, 0, 90);
    view.MakeText(10, 10, "text");
    view.MakeRectangle(50, 50, 20, 10, 0xFF00FF00, 0xFF0000FF);
    TElement& circle = view.Elements().Add();
    circle.SetEtype(4);
    circle.SetLayer(1);
    circle.SetCoord(4, 30);
    TElement& ellipse = view.Elements().Add();
    ellipse.SetEtype(12);
    ellipse.SetLayer(1);
    ellipse.SetCoord(5, 30);
    ellipse.SetCoord(6, 20);
    view.Elements()[view.MakeLine(0, 0, 0, 50, 50, 0)].SetLayer(7);
    view.CadSettings().visible_layer[7] = false;
    view.Elements().MarkDeleted(view.MakeLine(0, 0, 0, -50, 50, 0));

    view.PrintCad(TPointF{0, 0}, 0.7f);
    const Lines lines = Printed("line");
    // The point's 10 pixel cross, then 2 pi 100 / 4 x 4.2 = 659 pixels of arc
    // in 65 segments from (100, 0) to (0, 100).
    ASSERT_EQ(lines.size(), 2u + 65u);
    EXPECT_EQ(lines[0], "line 1685 1260 1675 1260 solid #ff32cd32");
    EXPECT_EQ(lines[1], "line 1680 1265 1680 1255 solid #ff32cd32");
    EXPECT_EQ(lines[2].rfind("line 2100 1260 ", 0), 0u) << lines[2];
    EXPECT_NE(lines.back().find(" 1680 840 solid"), std::string::npos) << lines.back();
    for (const char* word : {"arc", "text", "rect", "fillrect", "ellipse", "fillellipse", "polygon",
                             "fillpolygon", "bitmap"})
        EXPECT_EQ(printer.Recording().Count(word), 0u) << word;
}

// Paper never takes the screen's level of detail: tiny arcs print as the same segments.
TEST_F(PrintTest, LevelOfDetailNeverReachesPaper) {
    for (double r : {0.2, 0.5, 0.9, 3.0})
        view.MakeArc(1, r * 10, 0, 0, r, 0, 270);
    view.PrintCad(TPointF{0, 0}, 0.05f);
    const Lines plain = printer.Recording().Lines();
    ASSERT_FALSE(plain.empty());
    printer.Recording().Reset();
    view.SetLevelOfDetail(true);
    view.PrintCad(TPointF{0, 0}, 0.05f);
    EXPECT_EQ(printer.Recording().Lines(), plain);
}

// The picture print: the page's shorter side is the picture's width.
TEST_F(PrintTest, PictureOfTheBitmap) {
    view.CadSettings().cdl_filename = "sheet.cdl";
    RecordingPrinter landscape(6000, 4000);
    const struct {
        RecordingPrinter* page;
        TPointF start;
        float scale;
        std::string bitmap;
        int y;
        bool own;
    } cases[] = {
        {&landscape, {0, 0}, 0, "0 0 4000 3000", 3000, true},
        {&landscape, {100, 200}, 0.5f, "100 200 2000 1500", 1700, false},
        {&printer, {0, 0}, 0, "0 0 4800 3600", 3600, true},
        {&printer, {0, 0}, 0.7f, "0 0 3360 2520", 2520, true},
    };
    for (const auto& c : cases) {
        c.page->Reset();
        view.SetPrinter(c.page);
        EXPECT_EQ(view.PrintBMP(c.start, c.scale), c.y) << c.bitmap;
        EXPECT_EQ(c.page->Recording().Lines(), Lines{"bitmap 800x600 0 0 800 600 -> " + c.bitmap});
        const Lines own{"title sheet.cdl", "begindoc sheet.cdl", "enddoc"};
        EXPECT_EQ(c.page->Events(), c.own ? own : Lines{"title sheet.cdl"}) << c.bitmap;
    }
    landscape.Reset();
    view.SetPrinter(&landscape);
    view.PrintBMP();
    EXPECT_EQ(landscape.Recording().Lines(), Lines{"bitmap 800x600 0 0 800 600 -> 0 0 4000 3000"});
}

TEST_F(PrintTest, PrinterErrors) {
    view.MakeLine(0, 0, 0, 100, 0, 0);
    const TSettings& s = view.CadSettings();
    const double xscale = s.xscale[1];
    const float xo = s.x_plot_origin[1];
    FailingPrinter failing;
    view.SetPrinter(&failing);

    // The picture print aborts the job, its own or the host's, and passes the error on.
    EXPECT_THROW(view.PrintBMP(), std::runtime_error);
    EXPECT_EQ(failing.Events, (Lines{"begindoc", "abort"}));
    failing.Events.clear();
    EXPECT_THROW(view.PrintBMP(TPointF{0, 1}, 0), std::runtime_error);
    EXPECT_EQ(failing.Events, Lines{"abort"});

    // A vector print drops a job of its own, leaves the host's to the host, and
    // puts the screen mapping back either way.
    failing.Events.clear();
    EXPECT_THROW(view.PrintCad(), std::runtime_error);
    EXPECT_EQ(failing.Events, (Lines{"begindoc", "abort"}));
    failing.Events.clear();
    EXPECT_THROW(view.PrintCad(TPointF{0, 1}, 0.7f), std::runtime_error);
    EXPECT_TRUE(failing.Events.empty());
    EXPECT_FALSE(s.print_on);
    EXPECT_EQ(s.xscale[1], xscale);
    EXPECT_EQ(s.x_plot_origin[1], xo);

    view.SetPrinter(nullptr);
    EXPECT_THROW(view.PrintCad(), std::logic_error);
    EXPECT_THROW(view.PrintBMP(), std::logic_error);
    EXPECT_FALSE(s.print_on);
}

// What PrintCad prints reaches from PrintedTop down to PrintedBottom: the recorded strokes'
// highest and lowest page y, segments of arcs, crosses of points and all. A long arc whose gap
// faces down ends well above its circle's foot; a drawing may reach past the +-10000 the
// view's extents stop at; hidden and deleted elements print nothing.
TEST_F(PrintTest, PrintedTopAndBottomAreThoseOfThePrintedStrokes) {
    const auto gap_down = [](TCadDraw& v) { v.MakeArc(1, 0, 0, 0, 100, -37, 217); };
    const auto gap_up = [](TCadDraw& v) { v.MakeArc(1, 20, -30, 0, 80, 127, 53); };
    const auto point_lowest = [](TCadDraw& v) {
        v.MakeLine(-50, 40, 0, 60, -20, 0);
        v.MakePoint(10, -20, 0);
    };
    const auto far_down = [](TCadDraw& v) { v.MakeLine(0, 50, 0, 30, -12000, 0); };
    const auto hidden_and_deleted = [](TCadDraw& v) {
        v.MakeArc(1, 0, 0, 0, 50, 0, 180);
        v.Elements()[v.MakeLine(0, -200, 0, 10, 250, 0)].SetLayer(7);
        v.CadSettings().visible_layer[7] = false;
        v.Elements().MarkDeleted(v.MakeLine(0, -300, 0, 0, 300, 0));
    };
    const struct {
        const char* what;
        void (*make)(TCadDraw&);
    } cases[] = {{"gap down", gap_down},
                 {"gap up", gap_up},
                 {"point lowest", point_lowest},
                 {"far down", far_down},
                 {"hidden and deleted", hidden_and_deleted}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view.Elements().Clear();
        c.make(view);
        printer.Reset();
        const TPointF start{30, 40};
        const double top = view.PrintedTop(start, 0.7f), bottom = view.PrintedBottom(start, 0.7f);
        view.PrintCad(start, 0.7f);
        double highest = 1e300, lowest = -1e300;
        for (const std::string& line : Printed("line")) {
            std::istringstream in(line);
            std::string word;
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            in >> word >> x1 >> y1 >> x2 >> y2;
            highest = std::min({highest, y1, y2});
            lowest = std::max({lowest, y1, y2});
        }
        ASSERT_LT(highest, lowest);
        // An arc's extreme may fall between two segment ends, a fraction of a unit off.
        EXPECT_NEAR(top, highest, 1);
        EXPECT_NEAR(bottom, lowest, 1);
    }
}
