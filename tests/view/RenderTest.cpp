// What a redraw puts on the canvas, read back from the recording canvas.
// Frame(2) maps world (x, y) to pixel (400 + 2x, 300 - 2y); strokes are
// shifted by half a pixel onto pixel centres.
#include "ViewFixture.h"

#include "CadDrawFMXOps.h"
#include "ElementRenderer.h"
#include "ViewMapping.h"

namespace {

using Lines = std::vector<std::string>;

// Fixture for tests that compare what a full redraw records on the canvas.
class Render : public ViewTest {
  protected:
    // Resets the recording first so that earlier drawing cannot leak in, redraws the whole view,
    // then returns only the recorded lines whose first word is `word`. For example, "polygon" does
    // not match "fillpolygon".
    Lines Redrawn(const std::string& word) {
        canvas.Reset();
        view.Redraw();
        return canvas.Lines(word);
    }
};

// The segment count is the arc's length in pixels, |r| * xscale * sweep in radians, divided by ten
// and kept within 10 to 360. For example, r 100 over 360 degrees at xscale 1 is 628 pixels, giving
// 62.
TEST(ArcSegments, OnePerTenPixelsBetweenTenAndThreeHundredSixty) {
    struct Case {
        double r, sweep, xscale;
        int count;
    };
    for (const Case& c : {
             Case{10, 90, 2, 10},     // 31 pixels long: 3, raised to 10
             Case{1000, 360, 1, 360}, // 6283 pixels: 628, lowered to 360
             Case{100, 360, 1, 62},   // 628 pixels
             Case{100, 180, 2, 62},   // the sweep counts, not the circle
             Case{-100, 360, 1, 62},  // the length is taken absolute
             Case{1e300, 360, 1e300, 360},
         })
        EXPECT_EQ(arc_segment_count(c.r, c.sweep, c.xscale), c.count)
            << c.r << " " << c.sweep << " " << c.xscale;
}

// The sweep always runs counter-clockwise and lies in (0, 360]. Equal angles, as in (0, 0) or (0,
// 360), give a full circle. A start of 720 is reduced, so (720, 90) sweeps 90.
TEST(ArcSweep, CounterClockwiseFromStartToEnd) {
    struct Case {
        double start, end, sweep;
    };
    for (const Case& c : {Case{0, 0, 360}, Case{0, 360, 360}, Case{30, 10, 340}, Case{10, 30, 20},
                          Case{-90, 90, 180}, Case{350, 10, 20}, Case{720, 90, 90}})
        EXPECT_DOUBLE_EQ(arc_sweep(c.start, c.end), c.sweep) << c.start << " " << c.end;
}

// Pixel y grows downward, so the canvas arc starts at the mirrored end angle and keeps the same
// sweep. For example, (30, 10) starts at 360 - 10 = 350 and sweeps 340. A world radius of 50 at
// Frame(2) is 100 pixels.
TEST_F(Render, ArcsInTheirOwnPlaneAreOneCanvasArcWithTheEndAngleMirrored) {
    Frame(2);
    struct Case {
        double start, end;
        std::string line;
    };
    for (const Case& c : {
             Case{0, 0, "arc 400.5 300.5 100 0 360 solid #ff32cd32"},
             Case{0, 360, "arc 400.5 300.5 100 0 360 solid #ff32cd32"},
             Case{30, 10, "arc 400.5 300.5 100 350 340 solid #ff32cd32"},
             Case{90, 180, "arc 400.5 300.5 100 180 90 solid #ff32cd32"},
             Case{-90, 0, "arc 400.5 300.5 100 0 90 solid #ff32cd32"},
         }) {
        // Each case is compared on its own, so the recording is cleared before drawing.
        canvas.Reset();
        view.DrawArc(0, 0, 0, 50, c.start, c.end, 1);
        EXPECT_EQ(canvas.Lines("arc"), Lines{c.line}) << c.start << " " << c.end;
    }
}

// With linearcs set, a quarter arc of radius 10 at xscale 2 is 31 pixels long, which is raised to
// 10 segments. It starts at world (10, 0), pixel (420.5, 300.5), and ends at (0, 10), pixel
// (400.5, 280.5). No canvas arc is recorded.
TEST_F(Render, ArcsAsSegmentsFollowTheSegmentRule) {
    S().linearcs = true;
    view.MakeArc(1, 0, 0, 0, 10, 0, 90);
    Frame(2);
    const Lines segments = Redrawn("line");
    ASSERT_EQ(segments.size(), 10u);
    EXPECT_EQ(segments.front().rfind("line 420.5 300.5 ", 0), 0u) << segments.front();
    EXPECT_EQ(segments.back().rfind("line ", 0), 0u);
    EXPECT_NE(segments.back().find(" 400.5 280.5 solid"), std::string::npos) << segments.back();
    EXPECT_EQ(canvas.Count("arc"), 0u);

    // The list is cleared so that only the full circle is counted: 100 * 2 * 2π is 1257 pixels,
    // giving 125 segments.
    view.Elements().Clear();
    view.MakeArc(1, 0, 0, 0, 100, 0, 360); // 1257 pixels round at xscale 2
    EXPECT_EQ(Redrawn("line").size(), 125u);
}

// Ten lines on top of one another, in the same order as the expected dashes. Linetypes 1 to 4 and
// 21 to 24 give solid, dot, dashdot and dashdotdot in turn. Linetype 7 shows the dash of the
// element drawn before it: dot after 22, solid after 1.
TEST_F(Render, LineTypesChooseTheDash) {
    Frame(2);
    for (int linetype : {22, 7, 3, 24, 1, 7, 2, 21, 4, 23}) {
        S().current_linetype = linetype;
        view.MakeLine(0, 0, 0, 10, 0, 0);
    }
    const Lines lines = Redrawn("line");
    const std::vector<std::string> dashes{"dot",   "dot", "dashdot", "dashdotdot", "solid",
                                          "solid", "dot", "solid",   "dashdotdot", "dashdot"};
    ASSERT_EQ(lines.size(), dashes.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], "line 400.5 300.5 420.5 300.5 " + dashes[i] + " #ff32cd32") << i;
}

// Linetype 20 makes every segment dotted, and the colour passed in reaches each segment unchanged.
TEST_F(Render, AnArcOfLineTypeTwentyDrawnAsSegmentsIsDotted) {
    Frame(2);
    view.DrawArc2(0, 0, 0, 10, 0, 90, 0xFFFF0000, 20, 2); // arc view 2: segments
    const Lines segments = canvas.Lines("line");
    ASSERT_EQ(segments.size(), 10u);
    for (const std::string& l : segments)
        EXPECT_NE(l.find(" dot #ffff0000"), std::string::npos);
}

// Each case rebuilds a line, a rectangle and a text, all carrying the same highlight. Only the
// line's colour changes with the highlight: 0 and 9 keep the draw colour, and 3 paints in the
// background colour set above. The rectangle and text records stay the same in every case.
TEST_F(Render, HighlightsColourPointsLinesArcsAndCirclesOnly) {
    view.SetBackgroundColor(0xFFEEF5FD);
    Frame(2);
    struct Case {
        int highlight;
        std::string color;
    };
    const std::vector<Case> cases{{0, "#ff32cd32"}, {1, "#ffffff00"}, {2, "#ffff0000"},
                                  {3, "#ffeef5fd"}, {5, "#ffff00ff"}, {7, "#00000063"},
                                  {8, "#ffffff00"}, {9, "#ff32cd32"}};
    for (const Case& c : cases) {
        view.Elements().Clear();
        view.MakeLine(0, 0, 0, 10, 0, 0);
        view.MakeRectangle(0, 0, 10, 10, 0xFF0000FF, 0xFF00FF00);
        view.MakeText(0, 0, "T");
        // The highlight is set on all three elements, so the unchanged rectangle and text records
        // show that these element kinds ignore it.
        for (TElement& E : view.Elements())
            E.SetHighlight(static_cast<std::uint8_t>(c.highlight));
        EXPECT_EQ(Redrawn("line"), Lines{"line 400.5 300.5 420.5 300.5 solid " + c.color})
            << c.highlight;
        // The rectangle is centred on its anchor: 10 x 10 units at 2 pixels a unit spans 390 to
        // 410.
        EXPECT_EQ(canvas.Lines("fillrect"), Lines{"fillrect 390 290 20 20 #ff0000ff"});
        EXPECT_EQ(canvas.Lines("text"), Lines{"text 400 300 6 12 leading center #ff0000ff T"});
    }
}

// Element 0 sits on layer 1, which is hidden below. Elements 1 to 300 sit on layer 3, and element
// 5 is deleted. With redraw_mode 4 the preview takes the first 200 drawable elements, 1 to 201
// without 5, and then the three axis lines. Afterwards redraw_mode is back at 1, and a full redraw
// gives 299 lines plus the axes.
TEST_F(Render, ThePreviewDrawsTheFirstTwoHundredVisibleElementsThenTheAxes) {
    view.MakeLine(0, -1, 0, 1, -1, 0);
    S().current_layer = 3;
    for (int i = 0; i < 300; ++i)
        view.MakeLine(0, i * 0.1, 0, 10, i * 0.1, 0);
    view.Elements()[5].SetDeleted(true);
    S().visible_layer[3] = true;
    S().current_layer = 1;
    view.CadSettings().draw_axis_flag = true;
    Frame(2);
    S().visible_layer[1] = false; // the first line is hidden
    S().redraw_mode = 4;
    const Lines preview = Redrawn("line");
    ASSERT_EQ(preview.size(), 203u);
    EXPECT_EQ(preview[0], "line 400.5 300.5 420.5 300.5 solid #ff32cd32");   // element 1
    // Element 6 is the line at y 0.5, which maps to pixel 299.5.
    EXPECT_EQ(preview[4], "line 400.5 299.5 420.5 299.5 solid #ff32cd32");   // 6: 5 is deleted
    EXPECT_EQ(preview[199], "line 400.5 260.5 420.5 260.5 solid #ff32cd32"); // element 201
    EXPECT_NE(preview[200].find("solid #ffff0000"), std::string::npos);      // the axes
    EXPECT_EQ(S().redraw_mode, 1);
    EXPECT_EQ(Redrawn("line").size(), 299u + 3u);
}

TEST_F(Render, PlotModesChooseTheElements) {
    Frame(2);
    for (int i = 0; i < 6; ++i)
        view.MakeLine(0, i, 0, 1, i, 0);
    view.Elements()[1].SetHighlight(2);
    view.Elements()[2].SetHighlight(5);
    view.Elements()[3].SetLayer(7);
    view.Elements()[4].SetLayer(300); // beyond the layer table
    S().visible_layer[7] = false;
    struct Case {
        int mode;
        std::size_t lines;
    };
    for (const Case& c : {Case{0, 6}, Case{1, 4}, Case{2, 1}, Case{3, 1}, Case{4, 4}, Case{5, 0}}) {
        S().redraw_mode = c.mode;
        EXPECT_EQ(Redrawn("line").size(), c.lines) << c.mode;
    }
}

// At Frame(1), world x 99601 maps to pixel 400 + 99601 = 100001. The point there records nothing,
// but the line reaching it keeps its far end unclipped. The point at the origin is recorded as a
// cross of two lines, each reaching 5 pixels either side.
TEST_F(Render, AFarPointIsSkippedButALineToItIsDrawn) {
    Frame(1);
    view.MakePoint(99601, 0, 0);         // pixel x 100001
    view.MakeLine(0, 0, 0, 99601, 0, 0); // not clipped away
    view.MakePoint(0, 0, 0);
    const Lines lines = Redrawn("line");
    EXPECT_EQ(lines, (Lines{"line 400.5 300.5 100001.5 300.5 solid #ff32cd32",
                            "line 405.5 300.5 395.5 300.5 solid #ff32cd32",
                            "line 400.5 305.5 400.5 295.5 solid #ff32cd32"}));
}

// Only the line crossing the view and the 125 segments of the circle reach the canvas. The
// crossing line is recorded whole, from x -1000 to pixel -1599.5, not cut at the bitmap edge. The
// circle's 200-pixel radius keeps all its segments within 800 x 600.
TEST_F(Render, ElementsWhollyOutsideTheBitmapAreNotSentToTheCanvas) {
    Frame(2);
    view.MakeLine(1000, 1000, 0, 1100, 1000, 0); // far up and right
    view.MakeArc(1, -1000, 0, 0, 50, 0, 360);    // far left
    view.MakeLine(-1000, 10, 0, 1000, 10, 0);    // crosses the view
    S().linearcs = true;
    view.MakeArc(1, 0, 0, 0, 100, 0, 360); // its segments: all inside
    const Lines lines = Redrawn("line");
    ASSERT_EQ(lines.size(), 1u + 125u);
    EXPECT_EQ(lines[0], "line -1599.5 280.5 2400.5 280.5 solid #ff32cd32");
}

// With no elements, a redraw only clears to the background, even with axes shown. A single line
// then brings the three axis lines with it, making 4.
TEST_F(Render, AnEmptyDrawingRedrawsToAClearedBitmapWithoutAxes) {
    view.SetBackgroundColor(0xFFEEF5FD);
    view.SetShowAxis(true);
    Frame(2);
    canvas.Reset();
    view.Redraw();
    EXPECT_EQ(canvas.Lines(), Lines{"clear #ffeef5fd"});
    view.MakeLine(0, 0, 0, 1, 0, 0);
    EXPECT_EQ(Redrawn("line").size(), 4u);
}

// A new text has fill 0 and the current line colour. Yet it is filled with whatever colour the
// brush holds when it is drawn: text A, drawn before the rectangle, comes out #ff000000, and text
// B takes the rectangle's fill. After an outlined rectangle the text fill is all zero, while the
// white passed to drawtext is left in the solid brush.
TEST_F(Render, TextsFillInWhateverColourTheLastRectangleLeft) {
    Frame(2);
    const int text = view.MakeText(0, 0, "A");
    EXPECT_EQ(view.Elements()[text].FillColor(), 0u);
    EXPECT_EQ(view.Elements()[text].LineColor(), S().CurrentColor);
    view.MakeRectangle(50, 50, 2, 2, 0xFFFF0000, 0xFF0000FF);
    view.MakeText(10, 0, "B");
    EXPECT_EQ(Redrawn("text"), (Lines{"text 400 300 6 12 leading center #ff000000 A",
                                      "text 420 300 6 12 leading center #ffff0000 B"}));
    // An outlined rectangle leaves no fill at all.
    canvas.Reset();
    view.DrawRectangle(0, 0, 4, 4, 0xFF0000FF, 0xFFFF0000, 0, 0);
    view.drawtext(0, 0, 0, 0, 0xFFFFFFFF, 0, 1, "C");
    // The rectangle is centred: 4 x 4 units becomes 8 x 8 pixels from (396, 296).
    EXPECT_EQ(canvas.Lines("rect"), Lines{"rect 396 296 8 8 solid #ff0000ff"});
    EXPECT_EQ(canvas.Lines("text"), Lines{"text 400 300 6 12 leading center #00000000 C"});
    EXPECT_EQ(S().solid_brush.Color, 0xFFFFFFFFu);
}

// A text hangs right of and below its anchor: it is drawn while any of its box (60 x 12
// pixels on the recording canvas) reaches into the bitmap, whichever side the anchor lies on.
TEST_F(Render, TextsAreSkippedOnlyWhenTheirWholeBoxIsOutside) {
    struct Case {
        double px, py; // anchor pixel; the view maps x to 400 + 2x and y to 300 - 2y
        bool drawn;
    };
    const Case Cases[] = {
        {-20, 100, true},  {-70, 100, false}, // left of the bitmap
        {100, -8, true},   {100, -20, false}, // above it
        {-50, -10, true},  {-70, -20, false}, // both
        {790, 590, true},  {804, 100, false}, // right and below, as before
        {100, 604, false},
    };
    for (const Case& c : Cases) {
        Frame(2);
        view.Elements().Clear();
        // Converts the anchor pixel back to world units under Frame(2). Ten characters give a
        // 60-pixel-wide box, so an anchor at x -70 ends at -10, fully left of the bitmap, while
        // -20 still reaches 40.
        view.MakeText((c.px - 400) / 2, (300 - c.py) / 2, "ABCDEFGHIJ");
        SCOPED_TRACE(::testing::Message() << c.px << ", " << c.py);
        EXPECT_EQ(Redrawn("text").size(), c.drawn ? 1u : 0u);
    }
}

// With the level of detail on, an arc at most two pixels across (a radius of 0 or 1 pixel after
// rounding) sets the pixels of its ends and the one between; larger arcs, and every arc with
// the level of detail off (the default), stay canvas arcs.
TEST_F(Render, LevelOfDetailDrawsTinyArcsAsTheSegmentBetweenTheirEnds) {
    struct Case {
        double radius; // at 2 pixels a unit
        double sa, ea;
        std::string pixels; // the pixels set with the level of detail on, '|' between them
    };
    const Case Cases[] = {
        {0.2, 0, 90, "pixel 400 300 #ff32cd32"},
        {0.5, 0, 180, "pixel 401 300 #ff32cd32|pixel 399 300 #ff32cd32|pixel 400 300 #ff32cd32"},
        {0.5, 90, 270, "pixel 400 299 #ff32cd32|pixel 400 301 #ff32cd32|pixel 400 300 #ff32cd32"},
        {0.7, 0, 360, ""}, // a radius of 1.4 pixels rounds to 1: still drawn as the segment
        {0.8, 0, 90, ""},  // rounds to 2 pixels: an arc
        {10, 0, 90, ""},
    };
    EXPECT_FALSE(view.LevelOfDetail());
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.radius);
        Frame(2);
        view.Elements().Clear();
        view.MakeArc(1, 0, 0, 0, c.radius, c.sa, c.ea);
        // With the level of detail off, even the smallest radius gives exactly one canvas arc.
        view.SetLevelOfDetail(false);
        EXPECT_EQ(Redrawn("arc").size(), 1u);
        view.SetLevelOfDetail(true);
        canvas.Reset();
        view.Redraw();
        // Radius 0.7 is 1.4 pixels, which nint rounds to 1, so it counts as tiny. Radius 0.8 is
        // 1.6 pixels, rounding to 2, so it stays an arc.
        const bool tiny = nint(c.radius * 2) <= 1;
        EXPECT_EQ(canvas.Count("arc"), tiny ? 0u : 1u);
        EXPECT_EQ(canvas.Count("pixel") > 0, tiny);
        // An empty string checks only the counts above. Otherwise the '|'-separated list is split
        // and compared in order: the two ends first, then the middle pixel.
        if (!c.pixels.empty()) {
            Lines expected;
            for (std::size_t from = 0;;) {
                const std::size_t bar = c.pixels.find('|', from);
                expected.push_back(c.pixels.substr(from, bar - from));
                if (bar == std::string::npos) break;
                from = bar + 1;
            }
            EXPECT_EQ(canvas.Lines("pixel"), expected);
        }
    }
    // Puts the level of detail back to its default of off.
    view.SetLevelOfDetail(false);
}

// A radius of 10 gives a 40-pixel box from (380, 280). The outline uses the pen colour and the
// fill uses #ff000000, without an outline. A circle of radius 0.2 is 0.8 pixels across and records
// nothing.
TEST_F(Render, DrawCircleStrokesOrFillsWithoutOutline) {
    Frame(2);
    view.DrawCircle(0, 0, 0, 10, false);
    view.DrawCircle(0, 0, 0, 10, true);
    view.DrawCircle(0, 0, 0, 0.2, false); // under 2 pixels across
    EXPECT_EQ(canvas.Lines("ellipse"), Lines{"ellipse 380 280 40 40 solid #ff32cd32"});
    EXPECT_EQ(canvas.Lines("fillellipse"), Lines{"fillellipse 380 280 40 40 #ff000000"});
}

// Under plane 5, the arc's start, local (10, 0), becomes world (0, 10, 0), which maps to pixel
// (400.5, 280.5). Its end, local (0, 10), becomes world (0, 0, 10), which a top view shows at the
// centre.
TEST_F(Render, TheDxfPlanesFiveAndSixAreDrawnWithTheirFixedMatrices) {
    Frame(2);
    // Plane 5 maps local (x, y, depth) to world (depth, x, y); 6 to (-depth, -x, y).
    view.DrawArc2(0, 0, 0, 10, 0, 90, 0xFF000000, 0, 5);
    Lines lines = canvas.Lines("line");
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front().rfind("line 400.5 280.5 400.5 ", 0), 0u) << lines.front();
    EXPECT_NE(lines.back().find(" 400.5 300.5 solid"), std::string::npos) << lines.back();
    canvas.Reset();
    // Under plane 6 the start becomes world (0, -10, 0), so it moves below the centre to pixel
    // 320.5.
    view.DrawArc2(0, 0, 0, 10, 0, 90, 0xFF000000, 0, 6);
    lines = canvas.Lines("line");
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front().rfind("line 400.5 320.5 400.5 ", 0), 0u) << lines.front();
}

TEST_F(Render, FrontViewArcsInTheirPlaneLookRound) {
    view.SetView(TDView::vFRONT);
    Frame(2);
    // Plane 2 maps local (x, y) onto world (x, z): seen from the front it is a circle.
    view.DrawArc(0, 0, 0, 10, 0, 90, 2);
    const Lines lines = canvas.Lines("line");
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front().rfind("line 420.5 300.5 ", 0), 0u) << lines.front();
    EXPECT_NE(lines.back().find(" 400.5 280.5 solid"), std::string::npos) << lines.back();
}

TEST_F(Render, ImagesAreDrawnFromTheHostTable) {
    Frame(2);
    // The first registered image gets id 1. An element whose id is not in the table, such as 7,
    // draws nothing.
    const TAlphaColor id = view.RegisterImage(QImage(4, 2, QImage::Format_ARGB32));
    EXPECT_EQ(id, 1u);
    make_element(view.Elements(), 10, 0, 10, 20, 30, -5, 0, 0, id, 0, 1, 0, 1);
    make_element(view.Elements(), 10, 0, 10, 20, 30, 5, 0, 0, 7, 0, 1, 0, 1); // unknown
    // The whole 4 x 2 source image is scaled into the target rectangle mapped from the element's
    // coordinates at Frame(2).
    EXPECT_EQ(Redrawn("bitmap"), Lines{"bitmap 4x2 0 0 4 2 -> 420 260 60 10"});
}

TEST_F(Render, CandlesDrawGreyWicksAndABody) {
    Frame(2);
    // The wicks are always grey. The body ignores the colour passed in and uses the draw colour: 8
    // pixels wide and 20 high, from world y 0 to 10.
    view.DrawCandle(0, 4, 10, 0, 6, 5, 0xFF123456); // an unusual colour: DrawColor
    EXPECT_EQ(canvas.Lines("line"), (Lines{"line 400.5 290.5 400.5 278.5 solid #ffc0c0c0",
                                           "line 400.5 290.5 400.5 300.5 solid #ffc0c0c0"}));
    EXPECT_EQ(canvas.Lines("fillrect"), Lines{"fillrect 396 280 8 20 #ff32cd32"});
}

// The pie is mapped from world units and filled in the draw colour: it starts at the centre and
// then at angle 0, pixel (420.5, 300.5), and ends at angle 90, pixel (400.5, 280.5). Both polygons
// take their points as pixels, unmapped. The text after them still fills with #ff000000, so none
// of these change the text fill.
TEST_F(Render, PiesAndPolygonsLeaveTheTextFillAlone) {
    Frame(2);
    view.DrawPie(0, 0, 10, 0, 90);
    view.DrawFilledPolygon({{0, 0}, {10, 0}, {10, 10}}, 0xFF00FF00);
    view.DrawPolygon({{0, 0}, {10, 0}, {10, 10}}, 0xFF0000FF);
    view.drawtext(0, 0, 0, 0, 0, 0, 1, "X");
    const Lines pies = canvas.Lines("fillpolygon");
    ASSERT_EQ(pies.size(), 2u);
    EXPECT_EQ(pies[0].rfind("fillpolygon 400.5,300.5 420.5,300.5 ", 0), 0u) << pies[0];
    EXPECT_NE(pies[0].find(" 400.5,280.5 #ff32cd32"), std::string::npos) << pies[0];
    EXPECT_EQ(pies[1], "fillpolygon 0,0 10,0 10,10 #ff00ff00");
    EXPECT_EQ(canvas.Lines("polygon"), Lines{"polygon 0,0 10,0 10,10 solid #ff0000ff"});
    EXPECT_EQ(canvas.Lines("text"), Lines{"text 400 300 6 12 leading center #ff000000 X"});
}

// Only the pie drawn on the view's own element list reaches the canvas. The pie on the detached
// list records nothing.
TEST_F(Render, DrawPieOfAListFillsOnItsView) {
    Frame(2);
    draw_pie(view.Elements(), 0, 0, 10, 0, 90);
    TElements alone;
    draw_pie(alone, 0, 0, 10, 0, 90);
    EXPECT_EQ(canvas.Count("fillpolygon"), 1u);
}

// Every element gets highlight 2, which marks the group. The line and point are made with linetype
// 0 and the arc with linetype 3.
TEST_F(Render, ShiftGroupMovesOrCopiesTheGroup) {
    view.MakeLine(0, 0, 0, 1, 0, 0);
    view.MakePoint(5, 5, 5);
    S().current_linetype = 3;
    view.MakeArc(1, 0, 0, 0, 2, 10, 20);
    view.MakeText(1, 1, "not copied");
    for (TElement& E : view.Elements())
        E.SetHighlight(2);

    // A single copy moves the whole group in place, the text included, without adding elements:
    // the line goes from (0, 0, 0)-(1, 0, 0) to (1, 2, 3)-(2, 2, 3).
    view.ShiftGroup(1, 2, 3, 1, false); // everything moves
    EXPECT_EQ(view.Elements()[0].Coords(), (coordsx{{1, 2, 3, 2, 2, 3}}));
    EXPECT_EQ(view.Elements().Count(), 4);

    // Two copies each of the line, point and arc are appended in that order, at one and two times
    // the offset. The originals are deleted. The text is neither copied nor deleted. An arc copy
    // moves only its centre: radius 2 and angles 10 and 20 stay, and so does linetype 3. Every
    // copy carries highlight 5.
    view.ShiftGroup(10, 0, 0, 2, false); // two copies of each point, line and arc
    ASSERT_EQ(view.Elements().Count(), 4 + 6);
    const TElements& e = view.Elements();
    EXPECT_TRUE(e[0].Deleted() && e[1].Deleted() && e[2].Deleted());
    EXPECT_FALSE(e[3].Deleted());
    EXPECT_EQ(e[4].Coords(), (coordsx{{11, 2, 3, 12, 2, 3}}));
    EXPECT_EQ(e[5].Coords(), (coordsx{{21, 2, 3, 22, 2, 3}}));
    EXPECT_EQ(e[7].Etype(), 1);
    EXPECT_EQ(e[7].linetype(), 0);
    EXPECT_EQ(e[9].Coords(), (coordsx{{21, 2, 3, 2, 10, 20}}));
    EXPECT_EQ(e[9].linetype(), 3);
    for (int i = 4; i < 10; ++i)
        EXPECT_EQ(e[i].Highlight(), 5);

    // No copies asked for: the group stays where it is.
    view.Elements()[3].SetHighlight(0);
    // Only element 4 is marked. With zero copies it is neither moved nor deleted, and no elements
    // are added.
    view.Elements()[4].SetHighlight(2);
    view.ShiftGroup(1, 0, 0, 0, false);
    EXPECT_FALSE(view.Elements()[4].Deleted());
    EXPECT_EQ(view.Elements().Count(), 10);
}

// DrawElement leaves the brush at the text's own fill colour, and an index past the end draws
// nothing. Calling Draw on the element leaves the brush at CurrentColor, which is the text's line
// colour. Two texts are recorded in all.
TEST_F(Render, OneElementDrawnAloneUsesItsLineColourForTexts) {
    Frame(2);
    const int t = view.MakeText(0, 0, "T");
    view.Elements()[t].SetFillColor(0xFF00FF00);
    view.DrawElement(t);
    view.DrawElement(5); // no such element
    EXPECT_EQ(S().solid_brush.Color, 0xFF00FF00u);
    view.Elements()[t].Draw();
    EXPECT_EQ(S().solid_brush.Color, S().CurrentColor);
    EXPECT_EQ(canvas.Count("text"), 2u);
}

TEST_F(Render, PenWidthReachesTheStroke) {
    Frame(2);
    S().SetPenWidth(3);
    view.DrawLine(0, 0, 0, 1, 0, 0);
    EXPECT_EQ(canvas.Lines("line"), Lines{"line 400.5 300.5 402.5 300.5 solid #ff32cd32 w3"});
}

} // namespace
