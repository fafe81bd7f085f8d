#include "CadDrawWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QTimer>
#include <QWheelEvent>

namespace {

TMouseButton mouse_button(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    default:
        return TMouseButton::mbLeft;
    }
}

} // namespace

CadDrawWidget::CadDrawWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true); // the wheel zooms about the last pointer position
    FZoomBox = new QRubberBand(QRubberBand::Rectangle, this);
    FZoomBox->hide();
    FCadDraw.SetSize(static_cast<float>(width()), static_cast<float>(height()));
    // On screen, strokes under two pixels are set as pixels; paper never takes that shortcut.
    FCadDraw.SetLevelOfDetail(true);
    FCadDraw.OnBitmapChanged = [this](TCadDraw*) { view_changed(); };

    // The bitmap is made once the control has its final size.
    FTimer = new QTimer(this);
    FTimer->setObjectName("first paint");
    FTimer->setSingleShot(true);
    FTimer->setInterval(1000);
    QObject::connect(FTimer, &QTimer::timeout, this, [this] { first_paint(); });
    FTimer->start();

    // The full picture a wheel step or a pan's release left owed, once the pointer rests.
    FRest = new QTimer(this);
    FRest->setObjectName("settle rest");
    FRest->setSingleShot(true);
    FRest->setInterval(150);
    QObject::connect(FRest, &QTimer::timeout, this, [this] { settle_step(); });
    // On a large drawing the full picture takes most of a second: drawn in steps, with the
    // events that came meanwhile handled between them, a gesture need not wait for it.
    FSettling = new QTimer(this);
    FSettling->setObjectName("settle step");
    FSettling->setSingleShot(true);
    FSettling->setInterval(0);
    QObject::connect(FSettling, &QTimer::timeout, this, [this] { settle_step(); });
}

void CadDrawWidget::settle_step() {
    if (FCadDraw.SettleStep(FStepBudget)) FSettling->start();
}

CadDrawWidget::~CadDrawWidget() {
    FCadDraw.OnBitmapChanged = nullptr;
}

TShiftState CadDrawWidget::shift_state(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState s;
    if (modifiers & Qt::ShiftModifier) s = s | ssShift;
    if (modifiers & Qt::AltModifier) s = s | ssAlt;
    if (modifiers & Qt::ControlModifier) s = s | ssCtrl;
    if (buttons & Qt::LeftButton) s = s | ssLeft;
    if (buttons & Qt::RightButton) s = s | ssRight;
    if (buttons & Qt::MiddleButton) s = s | ssMiddle;
    return s;
}

void CadDrawWidget::follow_size() {
    const auto w = static_cast<float>(width()), h = static_cast<float>(height());
    if (FCadDraw.Width() != w || FCadDraw.Height() != h) FCadDraw.Resize(w, h);
}

void CadDrawWidget::first_paint() {
    FTimer->deleteLater();
    FTimer = nullptr;
    FCadDraw.SetSize(static_cast<float>(width()), static_cast<float>(height()));
    FCadDraw.FirstPaint();
}

void CadDrawWidget::view_changed() {
    const TZoomBox& box = FCadDraw.ZoomBox();
    if (box.Visible) {
        const QRectF r(box.Left, box.Top, box.Width, box.Height);
        FZoomBox->setGeometry(r.normalized().toRect());
        FZoomBox->show();
    } else {
        FZoomBox->hide();
    }
    if (FCadDraw.Cursor() == crZoomWindow)
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
    update();
}

void CadDrawWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, FCadDraw.Bitmap());
}

void CadDrawWidget::resizeEvent(QResizeEvent* event) {
    follow_size();
    QWidget::resizeEvent(event);
}

void CadDrawWidget::mousePressEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    // A settle now would stall the gesture that starts; the release rearms it.
    FRest->stop();
    FSettling->stop();
    FCadDraw.MouseDown(mouse_button(event->button()),
                       shift_state(event->modifiers(), event->buttons()), static_cast<float>(p.x()),
                       static_cast<float>(p.y()));
}

void CadDrawWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    FCadDraw.MouseDown(mouse_button(event->button()),
                       shift_state(event->modifiers(), event->buttons()) | ssDouble,
                       static_cast<float>(p.x()), static_cast<float>(p.y()));
}

void CadDrawWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    FCadDraw.MouseMove(shift_state(event->modifiers(), event->buttons()), static_cast<float>(p.x()),
                       static_cast<float>(p.y()));
    if (OnPointer) {
        const TDPoint at =
            FCadDraw.PixelToCoord(static_cast<float>(p.x()), static_cast<float>(p.y()));
        OnPointer(true, at.x, at.y);
    }
}

void CadDrawWidget::leaveEvent(QEvent* event) {
    if (OnPointer) OnPointer(false, 0, 0);
    QWidget::leaveEvent(event);
}

void CadDrawWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    FCadDraw.MouseUp(mouse_button(event->button()),
                     shift_state(event->modifiers(), event->buttons() | event->button()),
                     static_cast<float>(p.x()), static_cast<float>(p.y()));
    if (FCadDraw.SettleOwed()) FRest->start();
}

void CadDrawWidget::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // A sideways scroll says nothing about zooming.
    if (delta == 0) {
        event->ignore();
        return;
    }
    FSettling->stop();
    FCadDraw.MouseWheel(shift_state(event->modifiers(), event->buttons()), delta);
    FRest->start();
    event->accept();
}
