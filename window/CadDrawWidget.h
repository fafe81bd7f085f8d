#pragma once
// The control that shows a TCadDraw: paints its bitmap, forwards resize and
// pointer events with the shift state, shows the rubber band of the zoom-window
// gesture and runs the deferred first paint.

#include <QWidget>

#include <functional>

#include "CadDraw.h"

class QRubberBand;
class QTimer;

class CadDrawWidget : public QWidget {
  public:
    explicit CadDrawWidget(QWidget* parent = nullptr);
    ~CadDrawWidget() override;

    TCadDraw& CadDraw() { return FCadDraw; }
    const TCadDraw& CadDraw() const { return FCadDraw; }

    // Gives the view the control's size now, even while the control is hidden
    // (a hidden control hears of its new size only when it is shown again).
    void follow_size();

    // Told the drawing coordinates under the pointer as it moves over the view,
    // and nothing (false) when it leaves.
    std::function<void(bool over, double x, double y)> OnPointer;

    // The time one step of the settle may take, in milliseconds (30: about two frames); 0
    // draws a fixed number of elements a step, whatever the machine's speed.
    void SetSettleStepBudget(double ms) { FStepBudget = ms; }

    // The shift state of a pointer event: modifier keys and the buttons held.
    static TShiftState shift_state(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void first_paint();
    void settle_step();
    void view_changed();

    TCadDraw FCadDraw;
    QRubberBand* FZoomBox = nullptr; // child, owned by this widget
    QTimer* FTimer = nullptr;        // the first paint; gone once it fired
    QTimer* FRest = nullptr;         // the full picture once the wheel or a pan rests
    QTimer* FSettling = nullptr;     // its next step, once the events waiting are handled
    double FStepBudget = 30;
};
