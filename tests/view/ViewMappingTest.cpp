// Fitting, zooming, panning, view selection and the pointer gestures of the view.
#include "ViewFixture.h"

#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "ViewMapping.h"

namespace {

// Pixels are rounded by nint on every point drawn; it must give nearbyint's result exactly,
// sign of zero included, at halves, near and beyond 2^52, and for infinities and NaN.
TEST(PixelRounding, NintIsNearbyint) {
    // Covers the edge cases: ties at halves, values just under 0.5, the ranges where doubles lose
    // their fractions or become spaced 2 or more apart, the smallest denormal, and both
    // infinities.
    std::vector<double> values{0.0,
                               -0.0,
                               0.5,
                               1.5,
                               2.5,
                               -0.5,
                               -1.5,
                               -2.5,
                               0.3,
                               -0.3,
                               0.49999999999999994,
                               -0.7,
                               1e15 + 0.5,
                               0x1p51,
                               0x1p51 + 0.5,
                               0x1p52 - 0.5,
                               -(0x1p52 - 0.5),
                               0x1p52,
                               0x1p52 + 1,
                               0x1p53 + 2,
                               -0x1p60,
                               1e300,
                               -1e300,
                               4.9e-324,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()};
    // The seed is fixed so that failures repeat. Every other value is forced onto an exact half,
    // so that ties to even are tested across the whole pixel range.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> pixels(-1e7, 1e7);
    for (int i = 0; i < 10000; ++i)
        values.push_back(i % 2 ? pixels(random) : std::round(pixels(random)) + 0.5);
    for (const double x : values) {
        const double expected = std::nearbyint(x);
        EXPECT_EQ(nint(x), expected) << x;
        // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign of zero is checked on its own.
        EXPECT_EQ(std::signbit(nint(x)), std::signbit(expected)) << x;
    }
    // NaN never compares equal, so only its NaN-ness is checked.
    EXPECT_TRUE(std::isnan(nint(std::nan(""))));
}

// Records how many times OnZoom has fired and the arguments of its latest call.
struct ZoomEvent {
    int count = 0;
    double size = 0, cx = 0, cy = 0;
};

class Mapping : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Every zoom report must come from this view, and each call replaces the stored values
        // while counting up.
        view.OnZoom = [this](TCadDraw* sender, double size, double cx, double cy) {
            EXPECT_EQ(sender, &view);
            zoom = {zoom.count + 1, size, cx, cy};
        };
    }

    // A closed box of four lines.
    void Box(double x0, double y0, double x1, double y1) {
        view.MakeLine(x0, y0, 0, x1, y0, 0);
        view.MakeLine(x1, y0, 0, x1, y1, 0);
        view.MakeLine(x1, y1, 0, x0, y1, 0);
        view.MakeLine(x0, y1, 0, x0, y0, 0);
    }

    // SetExtents must run before ZoomAll, because ZoomAll fits the extents it leaves in the
    // settings.
    void Fit() {
        view.SetExtents();
        view.ZoomAll();
    }

    // Pixel of a world point in the current window.
    TPixel Pixel(double x, double y, double z = 0) {
        // Recomputes the coefficients before projecting, so the pixel follows the view and scale
        // currently in the settings.
        set_coefficiants(S());
        double u = 0, v = 0;
        project(S(), W(), x, y, z, u, v);
        return to_pixel(S(), W(), u, v);
    }

    ZoomEvent zoom;
};

TEST_F(Mapping, ZoomAllOnAnEmptyDrawingCentresOnTheOrigin) {
    S().screen_center_x[1] = 55;
    S().screen_center_y[1] = -12;
    // With no elements the extents are left at max_x -9000. ZoomAll still ignores the old centre,
    // centres on the origin and reports exactly once.
    Fit();
    EXPECT_DOUBLE_EQ(S().max_x, -9000);
    EXPECT_NEAR(view.CenterX(), 0, 1e-9);
    EXPECT_NEAR(view.CenterY(), 0, 1e-9);
    EXPECT_EQ(zoom.count, 1);
}

TEST_F(Mapping, ZoomAllFitsTheLargerPixelExtentIntoTheSmallerSideLessATenth) {
    // The smaller side, 600 pixels, less a tenth is 540 pixels. The larger extent, the width of
    // 200, fills that, so the height of 100 takes 270 pixels.
    Box(0, 0, 200, 100); // twice as wide as high, in an 800 x 600 view
    Fit();
    const TPixel a = Pixel(0, 0), b = Pixel(200, 100);
    EXPECT_NEAR(b.x - a.x, 540, 1);
    EXPECT_NEAR(a.y - b.y, 270, 1);
    EXPECT_NEAR(view.CenterX(), 100, 1e-9);
    EXPECT_NEAR(view.CenterY(), 50, 1e-9);
    // The middle of the drawing sits in the middle of the control.
    EXPECT_NEAR(Pixel(100, 50).x, 400, 1);
    EXPECT_NEAR(Pixel(100, 50).y, 300, 1);
}

// A drawing without height used to be shown as a 0.08 square around the origin,
// wherever it lay; it is fitted by its width now.
TEST_F(Mapping, ZoomAllFitsAHorizontalLineByItsWidth) {
    view.MakeLine(100, 50, 0, 300, 50, 0);
    Fit();
    EXPECT_NEAR(view.CenterX(), 200, 1e-9);
    EXPECT_NEAR(view.CenterY(), 50, 1e-9);
    // A line with zero height is fitted by its width, so its 200 units span the same 540 pixels.
    EXPECT_NEAR(Pixel(300, 50).x - Pixel(100, 50).x, 540, 1);
}

TEST_F(Mapping, ZoomAllFitsAVerticalLineByItsHeight) {
    view.MakeLine(100, 0, 0, 100, 80, 0);
    Fit();
    EXPECT_DOUBLE_EQ(view.ViewSize(), 160);
    EXPECT_NEAR(view.CenterX(), 100, 1e-9);
    EXPECT_NEAR(view.CenterY(), 40, 1e-9);
}

TEST_F(Mapping, ZoomAllOnASinglePointGivesTheSmallestViewAroundIt) {
    view.MakePoint(5, 7, 0);
    Fit();
    // The smallest square, 0.08 across, is what the second pass fits.
    EXPECT_NEAR(S().max_x - S().min_x, 2 * minimum_view_height, 1e-12);
    // The extents are widened to 2 * minimum_view_height around the point, and that span fills 540
    // pixels.
    EXPECT_NEAR(Pixel(5.04, 7).x - Pixel(4.96, 7).x, 540, 1);
    EXPECT_NEAR(view.CenterX(), 5, 1e-9);
    EXPECT_NEAR(view.CenterY(), 7, 1e-9);
}

TEST_F(Mapping, AfterZoomAllTheLastViewIsTheFirstPass) {
    Box(0, 0, 200, 100);
    view.SetExtents();
    // A default TSettings with the same extents and one set_scale reproduces only ZoomAll's first
    // pass. The last view must match it, while the current view is refined further.
    TSettings first; // the same start: defaults and the same extents
    first.min_x = S().min_x, first.max_x = S().max_x;
    first.min_y = S().min_y, first.max_y = S().max_y;
    set_scale(first, 0, 800, 600);
    view.ZoomAll();
    EXPECT_DOUBLE_EQ(S().last_view_height[1], first.view_height[1]);
    EXPECT_DOUBLE_EQ(S().last_screen_center_x[1], first.screen_center_x[1]);
    EXPECT_NE(S().view_height[1], first.view_height[1]); // the second pass refined it
}

TEST_F(Mapping, ZoomDoubleThenZoomLastKeepsTheHalvedHeightAndSwapsTheCentre) {
    Box(0, 0, 200, 100);
    Fit();
    const double h = S().view_height[1];
    S().last_screen_center_x[1] = 77; // make the swap visible
    // ZoomDouble halves the height and stores the halved value as the last height too. ZoomLast
    // therefore keeps h / 2 and only swaps the centres: 77 becomes current and 100 becomes last.
    // Fit, ZoomDouble and ZoomLast each report, making 3.
    view.ZoomDouble();
    EXPECT_DOUBLE_EQ(S().view_height[1], h / 2);
    EXPECT_DOUBLE_EQ(S().last_view_height[1], h / 2);
    view.ZoomLast();
    EXPECT_DOUBLE_EQ(S().view_height[1], h / 2);
    EXPECT_DOUBLE_EQ(view.CenterX(), 77);
    EXPECT_DOUBLE_EQ(S().last_screen_center_x[1], 100);
    EXPECT_EQ(zoom.count, 3);
}

TEST_F(Mapping, ZoomLastTwiceReturnsToTheStartingView) {
    Box(0, 0, 200, 100);
    Fit();
    view.Pan(30, -20);
    view.ZoomHalf();
    const double h = S().view_height[1], cx = view.CenterX(), cy = view.CenterY();
    // The plot origins are floats, so they are compared exactly after the double swap.
    const float ox = S().x_plot_origin[1], oy = S().y_plot_origin[1];
    view.ZoomLast();
    EXPECT_NE(S().view_height[1], h);
    view.ZoomLast();
    EXPECT_DOUBLE_EQ(S().view_height[1], h);
    EXPECT_DOUBLE_EQ(view.CenterX(), cx);
    EXPECT_DOUBLE_EQ(view.CenterY(), cy);
    EXPECT_EQ(S().x_plot_origin[1], ox);
    EXPECT_EQ(S().y_plot_origin[1], oy);
}

TEST_F(Mapping, ZoomWindowCentresTheBoxAndScalesByItsLargerSide) {
    Frame(2);
    // The middle of the window, (200, 175) in pixels, is read before the zoom, because it must
    // become the new centre.
    const TDPoint middle = view.PixelToCoord(200, 175);
    const double h = S().view_height[1];
    view.ZoomWindow(100, 100, 300, 250); // 200 x 150: width rules, 800 / 200 = 4
    EXPECT_DOUBLE_EQ(S().view_height[1], h / 4);
    EXPECT_DOUBLE_EQ(S().last_view_height[1], h);
    EXPECT_NEAR(view.CenterX(), middle.x, 1e-9);
    EXPECT_NEAR(view.CenterY(), middle.y, 1e-9);
    EXPECT_EQ(zoom.count, 1);
}

TEST_F(Mapping, ADegenerateZoomWindowChangesNothingButStillRedrawsAndReports) {
    view.MakeLine(0, 0, 0, 10, 10, 0);
    Frame(2, 5, 5);
    const double h = S().view_height[1], last = S().last_view_height[1];
    // One window has zero width and the other zero height. Each leaves height, last height and
    // centre unchanged, but still redraws once and fires OnZoom, making 2 reports in all.
    for (auto [x1, y1, x2, y2] : {std::array{10, 10, 10, 50}, std::array{10, 40, 90, 40}}) {
        canvas.Reset();
        view.ZoomWindow(x1, y1, x2, y2);
        EXPECT_DOUBLE_EQ(S().view_height[1], h);
        EXPECT_DOUBLE_EQ(S().last_view_height[1], last);
        EXPECT_DOUBLE_EQ(view.CenterX(), 5);
        EXPECT_EQ(canvas.Count("clear"), 1u);
        EXPECT_EQ(canvas.Count("line"), 1u);
    }
    EXPECT_EQ(zoom.count, 2);
}

TEST_F(Mapping, OnZoomReportsHalfTheViewSizeAndTheCentre) {
    Box(-10, -10, 30, 10);
    Fit();
    ASSERT_EQ(zoom.count, 1);
    // OnZoom reports half of ViewSize together with the current centre.
    EXPECT_DOUBLE_EQ(zoom.size, view.ViewSize() / 2);
    EXPECT_DOUBLE_EQ(zoom.cx, view.CenterX());
    EXPECT_DOUBLE_EQ(zoom.cy, view.CenterY());
}

// Turned forward (a positive delta) the wheel zooms in, backward out, by a tenth a notch and
// by its share of a notch for a finer wheel; the point under the pointer stays put either way.
TEST_F(Mapping, TheWheelZoomsInForwardAndKeepsThePointUnderThePointer) {
    Box(0, 0, 200, 100);
    Fit();
    // The pointer position set by MouseMove is the point the wheel zooms about.
    view.MouseMove({}, 600, 150);
    const TDPoint under = view.PixelToCoord(600, 150);
    const std::pair<int, double> steps[] = {
        {120, 1 / 1.1},
        {-120, 1.1},
        {240, 1 / 1.21},
        {-60, std::sqrt(1.1)},
        {15, std::pow(1.1, -0.125)},
        {1000000, std::pow(1.1, -10)}, // one event counts as ten notches at most
        {0, 1}};
    // One notch is 120, and the size is scaled by 1.1 to the power -delta / 120. For example, -60
    // gives 1.1^0.5 and 15 gives 1.1^-0.125. The power is capped at ten notches. The point under
    // the pointer may drift by at most one pixel, 1 / xscale in world units.
    for (auto [delta, factor] : steps) {
        const double size = view.ViewSize();
        view.MouseWheel({}, delta);
        EXPECT_NEAR(view.ViewSize(), size * factor, 1e-9 * size) << delta;
        const TDPoint now = view.PixelToCoord(600, 150);
        const double pixel = 1 / S().xscale[1];
        EXPECT_NEAR(now.x, under.x, pixel) << delta;
        EXPECT_NEAR(now.y, under.y, pixel) << delta;
    }
}

// The wheel stops at the smallest view and at a view far larger than any drawing, without
// moving the point under the pointer.
TEST_F(Mapping, TheWheelStopsAtBothEnds) {
    Box(0, 0, 200, 100);
    Fit();
    view.MouseMove({}, 600, 150);
    for (const int delta : {1200, -1200}) {
        double last = -1;
        // Keeps turning by ten notches at a time until the size stops changing, with a limit of
        // 1000 steps so that a wheel that never stops fails the test instead of hanging.
        for (int i = 0; i < 1000 && view.ViewSize() != last; ++i) {
            last = view.ViewSize();
            const TDPoint under = view.PixelToCoord(600, 150);
            const double before = 1 / S().xscale[1];
            view.MouseWheel({}, delta);
            const TDPoint now = view.PixelToCoord(600, 150);
            // The pixel origins are whole pixels: within one pixel, the larger of the two.
            const double pixel = std::max(before, 1 / S().xscale[1]);
            EXPECT_NEAR(now.x, under.x, pixel) << delta << " step " << i;
            EXPECT_NEAR(now.y, under.y, pixel) << delta << " step " << i;
        }
        ASSERT_EQ(view.ViewSize(), last) << delta; // it has stopped
        // Zooming in stops when half the size reaches minimum_view_height. Zooming out stops at a
        // size of 1e11.
        if (delta > 0)
            EXPECT_NEAR(view.ViewSize() / 2, minimum_view_height, 1e-12);
        else
            EXPECT_NEAR(view.ViewSize(), 1e11, 1);
    }
}

TEST_F(Mapping, TheWheelDrawsOnlyThePreviewOnLargeDrawingsUntilTheRelease) {
    for (int i = 0; i < 1001; ++i)
        view.MakeLine(0, i * 0.1, 0, 10, i * 0.1, 0);
    Frame(2);
    // With 1001 elements the wheel records only the 200-element preview. The first release redraws
    // all 1001 lines, and a second release records nothing.
    view.MouseWheel({}, 120);
    EXPECT_EQ(canvas.Count("line"), 200u);
    canvas.Reset();
    view.MouseUp(TMouseButton::mbLeft, ssLeft, 1, 1);
    EXPECT_EQ(canvas.Count("line"), 1001u);
    canvas.Reset();
    view.MouseUp(TMouseButton::mbLeft, ssLeft, 1, 1); // nothing owed any more
    EXPECT_EQ(canvas.Count("line"), 0u);
}

TEST_F(Mapping, PixelToCoordLeavesTheHiddenAxisAtZero) {
    Frame(2, 10, 20);
    // The pixel coordinates are truncated to whole pixels, 123.7 to 123 and 45.2 to 45. Then x =
    // 10 + (123 - 400) / 2 and y = 20 + (45 - 300) / -2. The top view leaves z at 0.
    const TDPoint top = view.PixelToCoord(123.7f, 45.2f);
    EXPECT_DOUBLE_EQ(top.x, 10 + (123 - 400) / 2.0);
    EXPECT_DOUBLE_EQ(top.y, 20 + (45 - 300) / -2.0);
    EXPECT_DOUBLE_EQ(top.z, 0);

    view.SetView(TDView::vFRONT);
    // Recomputes the mapping for the front window before reading a point in it.
    view.SetScale(-1);
    const TDPoint front = view.PixelToCoord(123, 45);
    EXPECT_DOUBLE_EQ(front.y, 0);
    EXPECT_NE(front.z, 0);
    // The front view projects (x, z): the point comes back to the same pixel.
    EXPECT_NEAR(Pixel(front.x, 99, front.z).x, 123, 1e-6);
    EXPECT_NEAR(Pixel(front.x, 99, front.z).y, 45, 1e-6);

    view.SetView(TDView::vSIDE);
    view.SetScale(-1);
    const TDPoint side = view.PixelToCoord(123, 45);
    EXPECT_DOUBLE_EQ(side.x, 0);
    EXPECT_NEAR(Pixel(99, side.y, side.z).x, 123, 1e-6);
    EXPECT_NEAR(Pixel(99, side.y, side.z).y, 45, 1e-6);
}

TEST_F(Mapping, EachPlotWindowKeepsItsOwnZoom) {
    Box(0, 0, 200, 100);
    Fit();
    const double top = view.ViewSize();
    view.SetView(TDView::vFRONT);
    // The front window has never been fitted, so it keeps its default size of 20. Returning to the
    // top view restores the top window's fitted size.
    EXPECT_DOUBLE_EQ(view.ViewSize(), 20); // the default, never fitted
    view.SetView(TDView::vTOP);
    EXPECT_DOUBLE_EQ(view.ViewSize(), top);
}

TEST_F(Mapping, SelectingIsoTwiceResetsTheOrientation) {
    std::vector<TDView> changes;
    view.OnChangeView = [&](TCadDraw*, TDView v) { changes.push_back(v); };
    view.SetView(TDView::vISO);
    // A rotate drag in the iso window: one degree per 8 pixels.
    view.MouseDown(TMouseButton::mbLeft, ssAlt | ssLeft, 100, 100);
    view.MouseMove(ssAlt | ssLeft, 116, 108);
    EXPECT_DOUBLE_EQ(S().view_x, 291); // -70 + 1, brought into [0, 360)
    EXPECT_DOUBLE_EQ(S().view_y, 2);
    view.MouseUp(TMouseButton::mbLeft, ssAlt | ssLeft, 116, 108);
    EXPECT_FALSE(S().dynamic_rotate_flag);

    view.SetView(TDView::vTOP);
    EXPECT_DOUBLE_EQ(S().view_x, 0);
    view.SetView(TDView::vISO); // after another view: the dragged orientation comes back
    EXPECT_DOUBLE_EQ(S().view_x, 291);
    EXPECT_DOUBLE_EQ(S().view_y, 2);
    EXPECT_DOUBLE_EQ(S().view_z, -20);
    view.SetView(TDView::vISO); // again: reset
    EXPECT_DOUBLE_EQ(S().view_x, -70);
    EXPECT_DOUBLE_EQ(S().view_y, 0);
    EXPECT_DOUBLE_EQ(S().view_z, -20);
    EXPECT_DOUBLE_EQ(S().old_view_x, -70);
    // The reset also stores -70 in old_view_x and keeps the iso view selected. Every SetView
    // reports through OnChangeView, the last report being iso.
    EXPECT_EQ(view.view(), TDView::vISO);
    EXPECT_GE(changes.size(), 5u);
    EXPECT_EQ(changes.back(), TDView::vISO);
}

TEST_F(Mapping, StandardViewsSetTheirAngles) {
    struct Case {
        TDView view;
        int window;
        double x, y, z;
    };
    // The front view uses window 2, the side view window 3 and the top view window 1.
    for (const Case& c : {Case{TDView::vFRONT, 2, -90, 0, 0}, Case{TDView::vSIDE, 3, -90, 0, -90},
                          Case{TDView::vTOP, 1, 0, 0, 0}}) {
        view.SetView(c.view);
        EXPECT_EQ(W(), c.window);
        EXPECT_DOUBLE_EQ(S().view_x, c.x);
        EXPECT_DOUBLE_EQ(S().view_y, c.y);
        EXPECT_DOUBLE_EQ(S().view_z, c.z);
        EXPECT_EQ(view.view(), c.view);
    }
    // A plot window without a standard view, such as 9, reads as the top view.
    S().current_plot_window = 9;
    EXPECT_EQ(view.view(), TDView::vTOP);
}

TEST_F(Mapping, APanDragMovesTheWorldWithThePointerAndRedrawsOnRelease) {
    view.MakeLine(0, 0, 0, 10, 0, 0);
    Frame(2);
    const TDPoint grabbed = view.PixelToCoord(400, 300);
    // Ctrl + left drags the drawing. The grabbed world point stays within half a unit of the
    // pointer, and each move redraws only a preview.
    view.MouseDown(TMouseButton::mbLeft, ssCtrl | ssLeft, 400, 300);
    view.MouseMove(ssCtrl | ssLeft, 450, 320);
    EXPECT_TRUE(S().pan_flag);
    const TDPoint now = view.PixelToCoord(450, 320);
    EXPECT_NEAR(now.x, grabbed.x, 0.5);
    EXPECT_NEAR(now.y, grabbed.y, 0.5);
    EXPECT_EQ(canvas.Count("clear"), 1u); // the preview
    canvas.Reset();
    // The release clears the pan flag and redraws everything, here a single line.
    view.MouseUp(TMouseButton::mbLeft, ssCtrl | ssLeft, 450, 320);
    EXPECT_FALSE(S().pan_flag);
    EXPECT_EQ(canvas.Count("clear"), 1u);
    EXPECT_EQ(canvas.Count("line"), 1u);
}

// A drag leaves only the preview (the first 200 elements) on the bitmap; the release redraws the
// whole drawing even when a pick is armed, and the pick still runs.
TEST_F(Mapping, AReleaseAfterADragRedrawsFullyAlsoWithAPickArmed) {
    struct Case {
        TShiftState shift;
        float release_x; // over the first line after the drag
    };
    // A Ctrl pan and an Alt rotate, each released over the first line. After the 20-pixel pan that
    // line spans pixels 420 to 440, hence the release at 430.
    for (const Case& c : {Case{ssCtrl | ssLeft, 430}, Case{ssAlt | ssLeft, 410}}) {
        view.Elements().Clear();
        for (int i = 0; i < 300; ++i)
            view.MakeLine(0, i * 0.1, 0, 10, i * 0.1, 0);
        Frame(2);
        int picks = 0;
        view.OnPick = [&](TCadDraw*, int, TDPoint, TDPoint, TDPoint, TDPoint) { ++picks; };
        // Arms a pick before the drag. The release must clear every gesture flag, redraw all 300
        // lines rather than the preview, and fire OnPick exactly once.
        view.Pick();
        view.MouseDown(TMouseButton::mbLeft, c.shift, 400, 300);
        view.MouseMove(c.shift, 420, 300);
        canvas.Reset();
        view.MouseUp(TMouseButton::mbLeft, c.shift, c.release_x, 300);
        SCOPED_TRACE(int(c.shift.Bits));
        EXPECT_FALSE(S().pan_flag);
        EXPECT_FALSE(S().dynamic_rotate_flag);
        EXPECT_FALSE(S().pick_flag);
        EXPECT_EQ(canvas.Count("clear"), 1u);
        EXPECT_EQ(canvas.Count("line"), 300u);
        EXPECT_EQ(picks, 1);
    }
}

TEST_F(Mapping, GesturesMatchWholeShiftStates) {
    Frame(2);
    struct Case {
        TShiftState shift;
        bool mouse_pan;
        bool pans;
    };
    // A gesture needs the exact shift state. The middle button alone pans, and Ctrl + left pans
    // only while mouse_pan is set. Adding Shift to either, or using a bare left button, does not
    // pan. Every release still stores the pointer x in Mouse_x.
    for (const Case& c :
         {Case{ssMiddle, true, true}, Case{ssCtrl | ssLeft, true, true},
          Case{ssCtrl | ssLeft, false, false}, Case{ssCtrl | ssShift | ssLeft, true, false},
          Case{ssLeft, true, false}, Case{ssMiddle | ssShift, true, false}}) {
        S().mouse_pan = c.mouse_pan;
        const double before = view.CenterX();
        view.MouseDown(TMouseButton::mbLeft, c.shift, 400, 300);
        view.MouseMove(c.shift, 420, 300);
        EXPECT_EQ(view.CenterX() != before, c.pans) << int(c.shift.Bits);
        EXPECT_EQ(S().pan_flag, c.pans);
        view.MouseUp(TMouseButton::mbLeft, c.shift, 420, 300);
        EXPECT_DOUBLE_EQ(S().Mouse_x, 420);
    }
}

TEST_F(Mapping, TheZoomWindowGestureReportsWithoutZooming) {
    Frame(2);
    const double h = S().view_height[1];
    view.PickZoomWindow();
    EXPECT_EQ(view.Cursor(), crZoomWindow);
    // The zoom box starts 1 pixel wide at the press and follows the pointer: 300 - 100 by 250 -
    // 120 gives 200 x 130. No pan starts meanwhile.
    view.MouseDown(TMouseButton::mbLeft, ssLeft, 100, 120);
    EXPECT_TRUE(view.ZoomBox().Visible);
    EXPECT_EQ(view.ZoomBox().Width, 1);
    view.MouseMove(ssLeft, 300, 250);
    EXPECT_EQ(view.ZoomBox().Width, 200);
    EXPECT_EQ(view.ZoomBox().Height, 130);
    EXPECT_FALSE(S().pan_flag);
    // The release hides the box, restores the cursor, clears zoom_window and reports once without
    // changing the height. It leaves the two corners in begin_point and end_point.
    view.MouseUp(TMouseButton::mbLeft, ssLeft, 300, 250);
    EXPECT_FALSE(view.ZoomBox().Visible);
    EXPECT_EQ(view.Cursor(), crDefault);
    EXPECT_FALSE(S().zoom_window);
    EXPECT_EQ(zoom.count, 1);
    EXPECT_DOUBLE_EQ(S().view_height[1], h);
    EXPECT_EQ(S().begin_point, (TPointF{100, 120}));
    EXPECT_EQ(S().end_point, (TPointF{300, 250}));
}

TEST_F(Mapping, ResizeMakesTheBitmapAndRefits) {
    Box(0, 0, 200, 100);
    view.SetExtents();
    // The size is truncated to 400 x 300 and the drawing refitted. The 2:1 box fills 300 less a
    // tenth, 270 pixels, and a single OnZoom is reported.
    view.Resize(400.7f, 300.2f);
    EXPECT_EQ(view.Bitmap().width(), 400);
    EXPECT_EQ(view.Bitmap().height(), 300);
    EXPECT_NEAR(Pixel(200, 0).x - Pixel(0, 0).x, 300 - 30, 1);
    EXPECT_EQ(zoom.count, 1);
}

TEST_F(Mapping, ViewSizeAndViewCenterRecomputeTheOrigins) {
    std::vector<TDView> changes;
    view.OnChangeView = [&](TCadDraw*, TDView v) { changes.push_back(v); };
    // 600 pixels over 60 units gives 10 pixels a unit. OnChangeView fires once.
    view.SetViewSize(60); // 600 pixels for 60 units
    EXPECT_DOUBLE_EQ(S().xscale[1], 10);
    EXPECT_EQ(changes.size(), 1u);
    view.ViewCenter(5, -5);
    EXPECT_NEAR(Pixel(5, -5).x, 400, 1e-9);
    EXPECT_NEAR(Pixel(5, -5).y, 300, 1e-9);
    // A bare centre write waits for the next scale computation.
    view.SetCenterX(0);
    EXPECT_NEAR(Pixel(5, -5).x, 400, 1e-9);
    view.SetScale(-1);
    EXPECT_NEAR(Pixel(0, 0).x, 400, 1e-9);
}

TEST_F(Mapping, APlotWindowOutsideOneToFourMapsNothing) {
    view.MakeLine(0, 0, 0, 10, 10, 0);
    S().current_plot_window = 7;
    // In window 7 scaling, fitting, the wheel and zoom windows have no effect. PixelToCoord gives
    // the zero point, and a redraw only clears, leaving the line unrecorded.
    view.SetScale(0);
    view.ZoomAll();
    view.MouseWheel({}, 120);
    view.ZoomWindow(1, 1, 50, 50);
    EXPECT_EQ(view.PixelToCoord(10, 10), (TDPoint{}));
    canvas.Reset();
    view.Redraw();
    EXPECT_EQ(canvas.Lines(), std::vector<std::string>{"clear #00000000"});
}

TEST_F(Mapping, NewOriginMovesTheDrawing) {
    view.MakeLine(1, 2, 3, 4, 5, 6);
    view.MakePoint(1, 1, 1);
    view.Elements()[1].SetDeleted(true);
    // Subtracts the new origin from the line's two ends. The deleted point keeps its coordinates.
    view.NewOrigin(1, 2, 3);
    EXPECT_EQ(view.Elements()[0].Coords(), (coordsx{{0, 0, 0, 3, 3, 3}}));
    EXPECT_EQ(view.Elements()[1].Coords(), (coordsx{{1, 1, 1, 0, 0, 0}}));
}

} // namespace
