// The dimensions of the Result view as a shop reads them: their values are the labels', their
// texts keep clear of one another and of every line of the part at every zoom and on every
// cone, they keep their size on screen, and they print smaller than the sheet's own text, grey.

#include "JobSheetFixture.h"
#include "PatternDrawing.h"
#include "PieceDrawing.h"
#include "PiecesStage.h"
#include "RecordingCanvas.h"
#include "RecordingPrinter.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <sstream>

namespace {

constexpr double pi = std::numbers::pi;

struct TCase {
    const char* name;
    const char *a, *b, *h;
    bool half = false;
    const char* units = "";
    TPiecesRequest pieces{};
};

void PrintTo(const TCase& c, std::ostream* os) {
    *os << c.name;
}

TPiecesRequest cut_in(int segments, double weld_gap, int bends = 0) {
    TPiecesRequest r;
    r.segments = segments;
    r.weld_gap = weld_gap;
    r.bends = bends;
    return r;
}

TPiecesRequest bent(int bends) {
    TPiecesRequest r;
    r.bends = bends;
    return r;
}

// From very flat to very steep, half, pointed, a cylinder, inches, pieces and bend lines.
const TCase cases[] = {
    {"very flat", "1000", "990", "2"},
    {"flat", "1000", "900", "20"},
    {"usual", "20", "10", "5"},
    {"steep", "300", "100", "600"},
    {"very steep", "100", "90", "500"},
    {"half", "300", "120", "150", true},
    {"pointed", "200", "0", "150", false, "mm"},
    {"pointed steep", "10", "0", "400"},
    {"cylinder", "100", "100", "80", false, "mm"},
    {"inches", "24", "12", "10", false, "in"},
    {"bend lines", "300", "150", "200", false, "", bent(12)},
    {"pieces", "800", "400", "300", false, "mm", cut_in(4, 3)},
    {"narrow pieces", "1200", "600", "400", false, "", cut_in(12, 2, 3)},
    {"pointed pieces", "600", "0", "300", false, "", cut_in(3, 0)},
};

struct TBox {
    double x0, y0, x1, y1;
    std::string text;
};

struct TDrawn {
    std::vector<TBox> texts;
    std::vector<std::pair<double, double>> ink; // points along every line of the part
};

// Points every `step` along the view's outline and bend lines, read from its elements, with
// arcs walked by angle: a model of the part of its own, beside the placement's exact tests.
TDrawn drawn(const TCadDraw& view, double step) {
    TDrawn d;
    for (const TElement& e : view.Elements()) {
        if (e.Deleted()) continue;
        if (e.Layer() == pattern_dimension_layer) {
            if (e.Etype() == 5)
                d.texts.push_back({e.Coord(1), e.Coord(2) - e.Coord(4), e.Coord(1) + e.Coord(3),
                                   e.Coord(2), e.text()});
            continue;
        }
        if (e.Etype() == 2) {
            const double l = std::hypot(e.Coord(4) - e.Coord(1), e.Coord(5) - e.Coord(2));
            const int n = std::min(100000, static_cast<int>(l / step) + 1);
            for (int i = 0; i <= n; ++i)
                d.ink.push_back({e.Coord(1) + (e.Coord(4) - e.Coord(1)) * i / n,
                                 e.Coord(2) + (e.Coord(5) - e.Coord(2)) * i / n});
        } else if (e.Etype() == 3) {
            double sweep = e.Coord(6) - e.Coord(5);
            if (sweep <= 0) sweep += 360;
            const int n =
                std::min(100000, static_cast<int>(e.Coord(4) * sweep * pi / 180 / step) + 1);
            for (int i = 0; i <= n; ++i) {
                const double a = (e.Coord(5) + sweep * i / n) * pi / 180;
                d.ink.push_back(
                    {e.Coord(1) + e.Coord(4) * std::cos(a), e.Coord(2) + e.Coord(4) * std::sin(a)});
            }
        }
    }
    return d;
}

bool meet(const TBox& a, const TBox& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

class DimensionsTest : public ::testing::TestWithParam<TCase>, protected TJobFixture {
  protected:
    std::optional<TConePieces> pieces;

    void Calculate(const TCase& c) {
        controls.DiameterA = c.a;
        controls.DiameterB = c.b;
        controls.HeightF = c.h;
        controls.FullCone = !c.half;
        controls.Plate.Units = c.units;
        TConeJob job{controls, state, [this](const std::string& t) { messages.push_back(t); },
                     &result_view, &sheet_view};
        ASSERT_TRUE(CalculateClick(job)) << c.name;
        if (c.pieces.any()) {
            const TPiecesOutcome out = pieces_stage(job, c.pieces);
            ASSERT_TRUE(out.pieces) << c.name << ": " << out.refusal;
            pieces = out.pieces;
        }
        fit_dimensioned(result_view, state.dimensions, 0xFF1300DB, 0xFF00931F);
    }

    std::string length(const std::string& label) const {
        return label + (controls.Plate.Units.empty() ? "" : " " + controls.Plate.Units);
    }
};

// Every dimension a shop needs, with the labels' own numbers and the job's units.
TEST_P(DimensionsTest, TextsCarryTheLabelsValues) {
    const TCase& c = GetParam();
    Calculate(c);
    std::vector<std::string> texts;
    for (const TBox& b : drawn(result_view, 1).texts)
        texts.push_back(b.text);
    using ::testing::Contains;
    using ::testing::UnorderedElementsAreArray;
    std::vector<std::string> want;
    if (pieces && c.pieces.cuts()) {
        const TSegmentPiece& p = pieces->piece;
        want = {"A " + myformat(p.angle) + "\u00B0", "chord " + length(myformat(p.chord_outer)),
                "rise " + length(myformat(p.rise_outer)),
                "diagonal " + length(myformat(p.diagonal))};
        if (p.small_radius > 0) want.push_back("inner chord " + length(myformat(p.chord_inner)));
    } else if (state.shape == TConeShape::cylinder) {
        want = {"X " + length(controls.WidthX), "Y " + length(controls.HeightY)};
    } else {
        want = {"A " + controls.AngleA + "\u00B0", "X " + length(controls.WidthX),
                "Y " + length(controls.HeightY), "R " + length(controls.LargeRadius)};
        if (state.small_radius > 0) {
            want.push_back("R " + length(controls.SmallRadius));
            want.push_back("chord " + length(controls.Cord));
        }
    }
    EXPECT_THAT(texts, UnorderedElementsAreArray(want)) << c.name;
}

// At Zoom All and zoomed in and out, each text keeps its box clear of every other text and of
// the outline and bend lines, and its box is screen_text_pixels high on screen.
TEST_P(DimensionsTest, TextsKeepClearAndTheirSizeAtEveryZoom) {
    const TCase& c = GetParam();
    Calculate(c);
    for (const double zoom : {1.0, 4.0, 0.25}) {
        result_view.SetViewSize(result_view.ViewSize() / zoom);
        show_dimensions(result_view, state.dimensions, 1, 2);
        const double scale = std::fabs(result_view.CadSettings().yscale[1]);
        const double h = screen_text_pixels / scale;
        const TDrawn d = drawn(result_view, h / 20);
        ASSERT_FALSE(d.texts.empty()) << c.name;
        for (std::size_t i = 0; i < d.texts.size(); ++i) {
            const TBox& t = d.texts[i];
            EXPECT_NEAR((t.y1 - t.y0) * scale, screen_text_pixels, 1e-6) << c.name << t.text;
            for (std::size_t j = i + 1; j < d.texts.size(); ++j)
                EXPECT_FALSE(meet(t, d.texts[j]))
                    << c.name << " x" << zoom << ": " << t.text << " / " << d.texts[j].text;
            int touching = 0;
            for (const auto& [x, y] : d.ink)
                touching += x > t.x0 && x < t.x1 && y > t.y0 && y < t.y1;
            EXPECT_EQ(touching, 0) << c.name << " x" << zoom << ": " << t.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cones, DimensionsTest, ::testing::ValuesIn(cases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

// The view draws a sized text centred in its box, at the box's pixel height, in its own colour:
// what the screen shows is what the placement kept clear.
TEST(DimensionDrawing, TextsRenderInTheirBoxAtTheirHeight) {
    TJobFixture f;
    f.SetDefaultJob();
    ASSERT_TRUE(f.Calculate());
    fit_dimensioned(f.result_view, f.state.dimensions, 0xFF1300DB, 0xFF00931F);
    RecordingCanvas canvas;
    f.result_view.UseCanvas(&canvas);
    f.result_view.Redraw();
    f.result_view.UseCanvas(nullptr);
    int texts = 0;
    for (const std::string& line : canvas.Lines()) {
        if (!line.starts_with("text ")) continue;
        ++texts;
        std::istringstream in(line.substr(5));
        double x, y, w, h;
        std::string halign, valign, fill;
        in >> x >> y >> w >> h >> halign >> valign >> fill;
        EXPECT_DOUBLE_EQ(h, screen_text_pixels) << line;
        EXPECT_EQ(halign + " " + valign, "center center") << line;
        EXPECT_EQ(fill, "#ff1300db") << line;
    }
    EXPECT_EQ(texts, 6);
}

// On the job sheet the dimension lines and texts print grey with half the drawing's pen, so
// that none reads as a line to cut, and come back sized for the screen afterwards.
TEST(DimensionDrawing, JobSheetPrintsThemGreyAndThin) {
    TJobFixture f;
    f.SetDefaultJob();
    ASSERT_TRUE(f.Calculate());
    fit_dimensioned(f.result_view, f.state.dimensions, 0xFF1300DB, 0xFF00931F);
    const auto screen_texts = drawn(f.result_view, 1).texts;
    RecordingPrinter printer(4800, 6800);
    print_job_sheet(f.controls, f.state, f.result_view, f.sheet_view, printer, "1.1.2026");
    int grey_texts = 0, grey_lines = 0, black_lines = 0;
    for (const std::string& line : printer.Recording().Lines()) {
        if (line.starts_with("text ") && line.find("#ff808080") != std::string::npos) ++grey_texts;
        if (line.starts_with("line ") || line.starts_with("arc ")) {
            if (line.find("#ff808080 w3") != std::string::npos) ++grey_lines;
            if (line.find("#ff000000 w6") != std::string::npos) ++black_lines;
        }
    }
    EXPECT_EQ(grey_texts, 6);
    EXPECT_GT(grey_lines, 20);
    EXPECT_GT(black_lines, 4);
    const auto after = drawn(f.result_view, 1).texts;
    ASSERT_EQ(after.size(), screen_texts.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_DOUBLE_EQ(after[i].y1 - after[i].y0, screen_texts[i].y1 - screen_texts[i].y0);
}

} // namespace
