// Panning by shifting the last picture: each move of a drag moves the bitmap and draws only the
// strips that came into sight. After a drag of many small moves the bitmap is pixel for pixel
// the full redraw of the same view, and the release leaves it so. Where that cannot hold the
// view redraws in full once it settles after the release: Qt's rasteriser cuts a stroke that
// crosses the bitmap's edge before stroking it, which shades the whole stroke a little differently,
// and a text cut by a strip's edge came out different by 146 pixels once other tests had drawn
// texts (Qt's glyph cache), and strokes handed to Qt cut short to a strip come out shaded a little
// unlike the whole ones.
#include "ViewFixture.h"

#include <random>

#include "CadDrawFMXOps.h"

namespace {

class PanShift : public ViewTest {
  protected:
    std::mt19937 random{1214};

    double uniform(double lo, double hi) {
        return std::uniform_real_distribution<>(lo, hi)(random);
    }
    int pick(int n) { return std::uniform_int_distribution<>(0, n - 1)(random); }

    enum class Mix { All, WithTexts, Tiny };

    // Short strokes of all sizes from under a pixel up, filled rectangles and points (and texts
    // when asked), or only strokes under a pixel, in the square lo..hi of both axes.
    void AddRandom(int n, double lo, double hi, Mix mix) {
        view.Elements().Clear();
        for (int k = 0; k < n; ++k) {
            const double x = uniform(lo, hi), y = uniform(lo, hi);
            view.SetDrawColor(pick(2) ? 0xFF0000FF : 0x80008000);
            S().current_linetype = pick(8) == 0 ? 2 : 1;
            if (mix == Mix::Tiny) {
                if (pick(2))
                    view.MakeArc(1, x, y, 0, uniform(0.01, 0.1), uniform(0, 360), uniform(0, 360));
                else
                    view.MakeLine(x, y, 0, x + uniform(-0.2, 0.2), y + uniform(-0.2, 0.2), 0);
                continue;
            }
            switch (pick(10)) {
            case 0:
                view.MakePoint(x, y, 0);
                break;
            case 1:
                if (mix == Mix::WithTexts) view.MakeText(x, y, "T" + std::to_string(k));
                break;
            case 2:
                view.MakeRectangle(x, y, uniform(1, 4), uniform(1, 4), 0xFF00FF00 + k, 0xFF000000);
                break;
            case 3:
            case 4:
                view.MakeArc(1, x, y, 0, uniform(0.05, 8), uniform(0, 360), uniform(0, 360));
                break;
            default: {
                const double length = pick(3) == 0 ? uniform(0, 0.4) : uniform(0.4, 8);
                const double a = uniform(0, 6.3);
                view.MakeLine(x, y, 0, x + length * std::cos(a), y + length * std::sin(a), 0);
                break;
            }
            }
        }
    }
};

} // namespace

TEST_F(PanShift, ADragOfSmallMovesEndsOnTheFullRedrawsPicture) {
    gui_application();
    view.UseCanvas(nullptr);
    struct Case {
        const char* name;
        double lo, hi; // the field; 4 pixels a unit, centred at 50, 50 in an 800 x 600 bitmap
        Mix mix;
        bool detail;               // the level of detail on
        bool exact_while_dragging; // the picture before the release is the full redraw's
        bool settle_redraws;
    };
    const Case cases[] = {
        // Nothing comes into sight: the moved picture alone.
        {"inside the bitmap", 10, 90, Mix::All, false, true, false},
        {"inside the bitmap, level of detail", 10, 90, Mix::All, true, true, false},
        // Strokes set as pixels are never cut by the rasteriser: the strips draw them exactly,
        // though the release cannot know that they were all so small.
        {"pixels across the edges", -100, 200, Mix::Tiny, true, true, true},
        {"strokes across the edges", -100, 200, Mix::All, false, false, true},
        {"strokes across the edges, level of detail", -100, 200, Mix::All, true, false, true},
        {"texts", -100, 200, Mix::WithTexts, false, false, true},
    };
    const std::pair<float, float> moves[] = {{3, 2}, {-2, 5}, {7, -1},  {0, -4}, {-6, 0},
                                             {1, 1}, {4, 3},  {-3, -3}, {2, 0},  {0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddRandom(3000, c.lo, c.hi, c.mix);
        view.SetLevelOfDetail(c.detail);
        Frame(4, 50, 50);
        float x = 400, y = 300;
        view.MouseDown(TMouseButton::mbMiddle, ssMiddle, x, y);
        for (int round = 0; round < 4; ++round)
            for (const auto& [dx, dy] : moves) {
                x += dx;
                y += dy;
                view.MouseMove(ssMiddle, x, y);
            }
        // More elements than the preview draws: only shifted frames can have drawn them all.
        ASSERT_GT(view.Elements().Count(), 200);
        const QImage dragged = view.Bitmap().copy();
        int redraws = 0;
        view.OnBitmapChanged = [&](TCadDraw*) { ++redraws; };
        view.MouseUp(TMouseButton::mbMiddle, ssMiddle, x, y);
        // The release itself stays quick: the full redraw it owes waits for the view to settle.
        EXPECT_EQ(redraws, 0);
        EXPECT_EQ(view.SettleOwed(), c.settle_redraws);
        view.Settle();
        view.OnBitmapChanged = nullptr;
        EXPECT_EQ(redraws > 0, c.settle_redraws);
        const QImage released = view.Bitmap().copy();
        view.Redraw();
        EXPECT_TRUE(released == view.Bitmap());
        if (c.exact_while_dragging) {
            long differing = 0;
            for (int row = 0; row < dragged.height(); ++row)
                for (int col = 0; col < dragged.width(); ++col)
                    differing += dragged.pixel(col, row) != view.Bitmap().pixel(col, row);
            EXPECT_EQ(differing, 0);
        }
    }
}

// The full redraw a pan's release owes: a drag that starts before the view settles goes on
// shifting the picture and the settle waits for its release; a full redraw meanwhile pays the
// debt; with a pick armed the release redraws at once, so the pick's drawing stays on top.
TEST_F(PanShift, TheRedrawAPanOwesWaitsForTheViewToSettle) {
    gui_application();
    view.UseCanvas(nullptr);
    AddRandom(3000, -100, 200, Mix::All);
    Frame(4, 50, 50);
    int redraws = 0;
    view.OnBitmapChanged = [&](TCadDraw*) { ++redraws; };
    float x = 400, y = 300;
    const auto drag = [&] {
        view.MouseDown(TMouseButton::mbMiddle, ssMiddle, x, y);
        for (int i = 0; i < 5; ++i)
            view.MouseMove(ssMiddle, x += 3, y += 2);
        redraws = 0;
    };
    const auto release = [&] { view.MouseUp(TMouseButton::mbMiddle, ssMiddle, x, y); };

    drag();
    release();
    EXPECT_EQ(redraws, 0);
    ASSERT_TRUE(view.SettleOwed());
    drag();
    const QImage before_settle = view.Bitmap().copy();
    view.Settle(); // the pointer still drags
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(view.SettleOwed());
    release();
    view.Settle();
    EXPECT_GT(redraws, 0);
    EXPECT_FALSE(view.SettleOwed());
    EXPECT_FALSE(before_settle == view.Bitmap()); // there was something to settle
    const QImage settled = view.Bitmap().copy();
    view.Redraw();
    EXPECT_TRUE(settled == view.Bitmap());

    drag();
    release();
    ASSERT_TRUE(view.SettleOwed());
    view.Redraw();
    EXPECT_FALSE(view.SettleOwed());
    redraws = 0;
    view.Settle();
    EXPECT_EQ(redraws, 0);

    drag();
    S().pick_flag = true;
    release();
    EXPECT_GT(redraws, 0);
    EXPECT_FALSE(view.SettleOwed());
    view.OnBitmapChanged = nullptr;
}

// A wheel step over a large drawing shows the last picture scaled about the pointer, not the
// first 200 elements; once the wheel rests the full picture follows, and only once.
TEST_F(PanShift, AWheelStepScalesTheLastPictureUntilTheWheelRests) {
    gui_application();
    view.UseCanvas(nullptr);
    view.SetBackgroundColor(0xFFFFFFFF);
    // A filled square of 20 units round the centre, drawn last, and more than a thousand strokes
    // far outside the view.
    for (int i = 0; i < 1200; ++i)
        view.MakeLine(1000 + i, 1000, 0, 1001 + i, 1000, 0);
    view.MakeRectangle(0, 0, 20, 20, 0xFF0000FF, 0xFF0000FF);
    Frame(4); // the square is 80 pixels wide round 400, 300
    ASSERT_EQ(view.Bitmap().pixel(437, 300), 0xFF0000FFu);
    view.MouseMove({}, 400, 300);
    view.MouseWheel({}, -120); // backward: 1.1 times the view, the square shrinks to 72.7 pixels
    EXPECT_EQ(view.Bitmap().pixel(430, 300), 0xFF0000FFu);
    EXPECT_EQ(view.Bitmap().pixel(439, 300), 0xFFFFFFFFu);
    int redraws = 0;
    view.OnBitmapChanged = [&](TCadDraw*) { ++redraws; };
    view.Settle();
    EXPECT_GT(redraws, 0);
    const QImage settled = view.Bitmap().copy();
    redraws = 0;
    view.Settle();
    view.MouseUp(TMouseButton::mbLeft, ssLeft, 1, 1); // nothing owed any more
    EXPECT_EQ(redraws, 0);
    view.OnBitmapChanged = nullptr;
    view.Redraw();
    EXPECT_TRUE(settled == view.Bitmap());
    // A full redraw before the wheel rests pays the debt too.
    view.MouseWheel({}, 120);
    ASSERT_TRUE(view.SettleOwed());
    view.Redraw();
    EXPECT_FALSE(view.SettleOwed());
}

// The window settles in steps, so that a gesture need not wait for the full picture of a large
// drawing: the panned picture stays until the new one is whole, which is then exactly the full
// redraw's. A pan, an added element or a redraw between two steps starts it over or ends it;
// drawing over the picture ends it and the drawing stays.
TEST_F(PanShift, ASettleInStepsShowsNothingUntilItsPictureIsWhole) {
    gui_application();
    view.UseCanvas(nullptr);
    // Most of the drawing in sight, and a tenth of it: the whole list or the index's answer.
    for (const double scale : {4.0, 8.0}) {
        SCOPED_TRACE(scale);
        AddRandom(3000, -100, 200, Mix::WithTexts);
        Frame(scale, 50, 50);
        int changes = 0;
        view.OnBitmapChanged = [&](TCadDraw*) { ++changes; };
        float x = 400, y = 300;
        const auto pan = [&](float dx, float dy) {
            view.MouseDown(TMouseButton::mbMiddle, ssMiddle, x, y);
            view.MouseMove(ssMiddle, x += dx, y += dy);
            view.MouseUp(TMouseButton::mbMiddle, ssMiddle, x, y);
            ASSERT_TRUE(view.SettleOwed());
        };
        // Steps of no time draw 256 elements each.
        const auto steps = [&](int n) {
            for (int k = 0; k < n; ++k)
                ASSERT_TRUE(view.SettleStep(0));
        };
        const auto settles_to_the_full_redraw = [&](const char* after) {
            SCOPED_TRACE(after);
            while (view.SettleStep(0)) {
            }
            EXPECT_FALSE(view.SettleOwed());
            const QImage settled = view.Bitmap().copy();
            view.Redraw();
            EXPECT_TRUE(settled == view.Bitmap());
        };

        pan(5, 3);
        const QImage panned = view.Bitmap().copy();
        changes = 0;
        int taken = 0;
        while (view.SettleStep(0)) {
            ++taken;
            ASSERT_TRUE(view.Bitmap() == panned) << "step " << taken;
            ASSERT_TRUE(view.SettleOwed());
        }
        EXPECT_GE(taken, scale > 4 ? 2 : 3000 / 256);
        EXPECT_EQ(changes, 1);
        EXPECT_FALSE(view.Bitmap() == panned);
        const QImage settled = view.Bitmap().copy();
        view.Redraw();
        EXPECT_TRUE(settled == view.Bitmap());

        pan(-4, 2);
        steps(3);
        pan(3, -6);
        settles_to_the_full_redraw("a pan between two steps");

        pan(2, 2);
        steps(3);
        // Straight into the list, as a file reader does: nothing is drawn.
        make_element(view.Elements(), 2, 0xFFFF0000, 40, 40, 0, 60, 60, 0, 0, 1, 1, 0, 1);
        settles_to_the_full_redraw("an element added between two steps");

        pan(2, 2);
        steps(3);
        view.Redraw();
        const QImage redrawn = view.Bitmap().copy();
        changes = 0;
        EXPECT_FALSE(view.SettleStep(0));
        EXPECT_EQ(changes, 0);
        EXPECT_TRUE(view.Bitmap() == redrawn);

        pan(2, 2);
        steps(3);
        view.DrawLine(0, 0, 0, 100, 100, 0);
        const QImage drawn_over = view.Bitmap().copy();
        EXPECT_FALSE(view.SettleStep(0));
        EXPECT_FALSE(view.SettleOwed());
        EXPECT_TRUE(view.Bitmap() == drawn_over);
        view.OnBitmapChanged = nullptr;
        EXPECT_EQ(view.IndexedCandidates() >= 0, scale > 4);
    }
}
