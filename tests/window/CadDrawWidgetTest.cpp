// The control that shows a view, driven by the pointer events a user makes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QRubberBand>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "CadDrawWidget.h"

namespace {

class Widget : public ::testing::Test {
  protected:
    void SetUp() override {
        widget.resize(400, 300);
        widget.show();
        view().SetBackgroundColor(0xFFEEF5FD);
        view().SetDrawColor(0xFFFF0000);
        view().MakeLine(-100, 0, 0, 100, 0, 0);
        view().MakeLine(0, -50, 0, 0, 50, 0);
        view().SetExtents();
        view().ZoomAll();
    }

    TCadDraw& view() { return widget.CadDraw(); }

    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, keys);
        QApplication::sendEvent(&widget, &event);
    }

    void Wheel(QPointF at, int delta) {
        QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget, &event);
    }

    // Whether one of the control's one-shot timers (by name) is waiting to fire.
    bool Armed(const char* name) {
        const auto* timer = widget.findChild<QTimer*>(name);
        return timer && timer->isActive();
    }

    // Fires an armed one-shot timer of the control now, as if its time had come, through the
    // timer event it would get: the settle is driven by its own events, never by the clock.
    bool Fire(const char* name) {
        auto* timer = widget.findChild<QTimer*>(name);
        if (!timer || !timer->isActive()) return false;
        QTimerEvent event(timer->timerId());
        QApplication::sendEvent(timer, &event);
        return true;
    }

    // The control redraws in full once after it was made, which pays any debt a pan left: a
    // test of the settle has that happen first.
    void FirstPaint() { ASSERT_TRUE(Fire("first paint")); }

    // With the middle button held down at At, nothing of the full picture a pan left owed is
    // drawn; after the release it comes once the pointer rests, step by step, and it is the
    // full redraw's.
    void ExpectHeldOffUntilTheRelease(QPointF At) {
        EXPECT_FALSE(Armed("settle rest"));
        EXPECT_FALSE(Armed("settle step"));
        EXPECT_TRUE(view().SettleOwed());
        Mouse(QEvent::MouseButtonRelease, At, Qt::MiddleButton, Qt::NoButton);
        ASSERT_TRUE(Fire("settle rest"));
        for (int step = 0; step < 1000 && Fire("settle step"); ++step) {
        }
        EXPECT_FALSE(view().SettleOwed());
        const QImage settled = view().Bitmap().copy();
        view().Redraw();
        EXPECT_TRUE(settled == view().Bitmap());
    }

    CadDrawWidget widget;
};

TEST_F(Widget, ShowsTheBitmapOfItsView) {
    EXPECT_EQ(view().Bitmap().size(), QSize(400, 300));
    const QImage shown = widget.grab().toImage();
    EXPECT_EQ(shown.pixel(200, 150), 0xFFFF0000u); // where the two lines cross
    EXPECT_EQ(shown.pixel(10, 10), 0xFFEEF5FDu);
}

TEST_F(Widget, AMiddleDragPansAndTheWheelZoomsAboutThePointer) {
    const TDPoint grabbed = view().PixelToCoord(200, 150);
    Mouse(QEvent::MouseButtonPress, {200, 150}, Qt::MiddleButton, Qt::MiddleButton);
    Mouse(QEvent::MouseMove, {230, 160}, Qt::NoButton, Qt::MiddleButton);
    Mouse(QEvent::MouseMove, {250, 170}, Qt::NoButton, Qt::MiddleButton);
    EXPECT_TRUE(view().CadSettings().pan_flag);
    Mouse(QEvent::MouseButtonRelease, {250, 170}, Qt::MiddleButton, Qt::NoButton);
    EXPECT_FALSE(view().CadSettings().pan_flag);
    const double pixel = 1 / view().CadSettings().xscale[1];
    TDPoint now = view().PixelToCoord(250, 170);
    EXPECT_NEAR(now.x, grabbed.x, pixel);
    EXPECT_NEAR(now.y, grabbed.y, pixel);
    EXPECT_EQ(widget.grab().toImage().pixel(250, 170), 0xFFFF0000u);

    Mouse(QEvent::MouseMove, {300, 100}, Qt::NoButton, Qt::NoButton);
    const TDPoint under = view().PixelToCoord(300, 100);
    const double size = view().ViewSize();
    // Forward, away from the user, zooms in; backward zooms out again.
    Wheel({300, 100}, 120);
    EXPECT_NEAR(view().ViewSize(), size / 1.1, 1e-9 * size);
    now = view().PixelToCoord(300, 100);
    EXPECT_NEAR(now.x, under.x, pixel);
    EXPECT_NEAR(now.y, under.y, pixel);
    Wheel({300, 100}, 0); // a sideways scroll leaves the zoom alone
    EXPECT_NEAR(view().ViewSize(), size / 1.1, 1e-9 * size);
    Wheel({300, 100}, -120);
    EXPECT_NEAR(view().ViewSize(), size, 1e-9 * size);
}

// A pan over strokes that cross the bitmap's edges leaves a full redraw owed at the release;
// the control runs it once the pointer rests, and a press before then holds it off.
TEST_F(Widget, APanReleaseIsSettledOnceThePointerRests) {
    view().ZoomDouble();
    for (int k = 0; k < 40; ++k) // a fan of lines through the whole view and beyond
        view().MakeLine(-300 + 15 * k, -200, 0, 300 - 15 * k, 200, 0);
    FirstPaint();
    view().Redraw();
    const auto drag = [&](QPointF from, QPointF to) {
        Mouse(QEvent::MouseButtonPress, from, Qt::MiddleButton, Qt::MiddleButton);
        Mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::MiddleButton);
        Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::MiddleButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::MiddleButton, Qt::NoButton);
    };
    drag({200, 150}, {210, 156});
    ASSERT_TRUE(view().SettleOwed());
    Mouse(QEvent::MouseButtonPress, {210, 156}, Qt::MiddleButton, Qt::MiddleButton);
    ExpectHeldOffUntilTheRelease({210, 156});
}

// On a drawing whose full picture takes many steps, a press between two of them holds the rest
// off; the picture still ends as the full redraw's once the pointer rests again.
TEST_F(Widget, APressDuringALongSettleHoldsItOff) {
    // Steps of a fixed number of elements, however fast the machine draws.
    widget.SetSettleStepBudget(0);
    view().ZoomDouble();
    for (int k = 0; k < 20000; ++k) // circles all over the view and past its edges
        view().MakeArc(1, -60 + (k % 200) * 0.6, -40 + (k / 200) * 0.8, 0, 4, 0, 360);
    FirstPaint();
    view().Redraw();
    Mouse(QEvent::MouseButtonPress, {200, 150}, Qt::MiddleButton, Qt::MiddleButton);
    Mouse(QEvent::MouseMove, {207, 153}, Qt::NoButton, Qt::MiddleButton);
    Mouse(QEvent::MouseButtonRelease, {207, 153}, Qt::MiddleButton, Qt::NoButton);
    ASSERT_TRUE(view().SettleOwed());
    const QImage panned = view().Bitmap().copy();
    // The pointer rested: the first two steps are drawn, and more are to come.
    ASSERT_TRUE(Fire("settle rest"));
    ASSERT_TRUE(Fire("settle step"));
    ASSERT_TRUE(Armed("settle step")) << "settled in two steps";
    Mouse(QEvent::MouseButtonPress, {207, 153}, Qt::MiddleButton, Qt::MiddleButton);
    ASSERT_TRUE(view().SettleOwed());
    EXPECT_TRUE(view().Bitmap() == panned);
    ExpectHeldOffUntilTheRelease({207, 153});
}

TEST_F(Widget, AControlLeftDragPansAndAPlainOneDoesNot) {
    const double x = view().CenterX();
    Mouse(QEvent::MouseButtonPress, {200, 150}, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, {240, 150}, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, {240, 150}, Qt::LeftButton, Qt::NoButton);
    EXPECT_DOUBLE_EQ(view().CenterX(), x);
    Mouse(QEvent::MouseButtonPress, {200, 150}, Qt::LeftButton, Qt::LeftButton,
          Qt::ControlModifier);
    Mouse(QEvent::MouseMove, {240, 150}, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    Mouse(QEvent::MouseButtonRelease, {240, 150}, Qt::LeftButton, Qt::NoButton,
          Qt::ControlModifier);
    EXPECT_LT(view().CenterX(), x);
}

TEST_F(Widget, TheRubberBandFollowsTheZoomWindowGesture) {
    int zooms = 0;
    view().OnZoom = [&](TCadDraw*, double, double, double) { ++zooms; };
    QRubberBand* band = widget.findChild<QRubberBand*>();
    ASSERT_NE(band, nullptr);
    view().PickZoomWindow();
    EXPECT_EQ(widget.cursor().shape(), Qt::CrossCursor);
    Mouse(QEvent::MouseButtonPress, {300, 200}, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, {100, 120}, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(band->isVisible());
    EXPECT_EQ(band->geometry(), QRect(100, 120, 200, 80));
    Mouse(QEvent::MouseButtonRelease, {100, 120}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(band->isVisible());
    EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(zooms, 1);
}

TEST_F(Widget, AResizeRefitsTheDrawing) {
    widget.resize(200, 100);
    EXPECT_EQ(view().Bitmap().size(), QSize(200, 100));
    // 200 units wide across 200 pixels less a tenth of the height.
    EXPECT_NEAR(view().CadSettings().xscale[1] * 200, 90, 1);
}

TEST(ShiftState, ModifiersAndButtonsMakeOneSet) {
    EXPECT_EQ(CadDrawWidget::shift_state(Qt::ControlModifier, Qt::LeftButton), ssCtrl | ssLeft);
    EXPECT_EQ(CadDrawWidget::shift_state(Qt::AltModifier | Qt::ShiftModifier, Qt::RightButton),
              ssAlt | ssShift | ssRight);
    EXPECT_EQ(CadDrawWidget::shift_state(Qt::NoModifier, Qt::MiddleButton), ssMiddle);
}

} // namespace

// One application for the whole program, made before any widget and gone
// before the program's statics.
int main(int argc, char** argv) {
    // Also when the test runner only lists the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
