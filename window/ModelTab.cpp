/*
 * Builds a tab with a tool row (two check boxes and a fit button) above a CAD view that draws a 3D
 * cone model and turns it under the mouse. Show builds the model from an optional input, sizes the
 * view, draws the model and fits it. redraw repaints from the stored model, the current look
 * angles and the two check boxes, while zoom_all refits the view to its extents. An event filter
 * on the view takes plain left drags, which turn and tilt the look by half a degree per pixel and
 * redraw, and passes all other input on to the view.
 */
#include "ModelTab.h"

#include "CadDrawWidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Degrees the part turns for a pixel of drag.
constexpr double degrees_per_pixel = 0.5;

} // namespace

TModelTab::TModelTab(QWidget* parent) : QWidget(parent) {
    setObjectName("ModelTab");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QHBoxLayout;
    FMarks = new QCheckBox("&Bend lines", this);
    FMarks->setObjectName("ModelBendLines");
    FMarks->setChecked(true);
    FPieceSeams = new QCheckBox("Piece &seams", this);
    FPieceSeams->setObjectName("ModelPieceSeams");
    FPieceSeams->setChecked(true);
    FZoomAll = new QPushButton("&Zoom All", this);
    FZoomAll->setObjectName("ZoomAllModel");
    bar->addWidget(FMarks);
    bar->addWidget(FPieceSeams);
    bar->addStretch(1);
    bar->addWidget(FZoomAll);
    column->addLayout(bar);
    FView = new CadDrawWidget(this);
    FView->setObjectName("ModelView");
    FView->CadDraw().SetBackgroundColor(0xFFFFFFFF);
    FView->setToolTip("Drag to turn the part, turn the wheel to zoom");
    column->addWidget(FView, 1);
    // Without this filter, eventFilter would never see the view's mouse events before the view
    // handles them itself.
    FView->installEventFilter(this);
    connect(FMarks, &QCheckBox::toggled, this, [this] { redraw(); });
    connect(FPieceSeams, &QCheckBox::toggled, this, [this] { redraw(); });
    connect(FZoomAll, &QPushButton::clicked, this, [this] { zoom_all(); });
}

void TModelTab::Show(const std::optional<TModelInput>& input) {
    // With no input the model is cleared, and redraw then empties the view.
    FModel = input ? cone_model(*input) : std::nullopt;
    FView->follow_size();
    // The model is drawn before zoom_all so that SetExtents is taken over the new elements.
    redraw();
    zoom_all();
}

void TModelTab::redraw() {
    TCadDraw& view = FView->CadDraw();
    if (FModel)
        draw_model(view, *FModel, FLook, {FMarks->isChecked(), FPieceSeams->isChecked()});
    else
        view.Elements().Clear();
    view.Redraw();
}

void TModelTab::zoom_all() {
    TCadDraw& view = FView->CadDraw();
    view.SetExtents();
    view.ZoomAll();
}

bool TModelTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FView) return QWidget::eventFilter(watched, event);
    // A plain left drag turns the part; everything else (the wheel, a Ctrl or middle drag to
    // pan) is the view's own.
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    // Events that are not mouse events pass straight through to the view.
    if (!mouse) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Returning false for other buttons or any modifier leaves panning to the view.
        if (mouse->button() != Qt::LeftButton || mouse->modifiers() != Qt::NoModifier) return false;
        FDragging = true;
        FLast = mouse->position();
        return true;
    case QEvent::MouseMove: {
        if (!FDragging) return false;
        const QPointF d = mouse->position() - FLast;
        FLast = mouse->position();
        // A drag of 10 px to the right lowers turn by 5 degrees. A drag of 20 px down raises tilt
        // by 10 degrees, held within -90 to 90 so the part never tips past upright.
        FLook.turn -= d.x() * degrees_per_pixel;
        FLook.tilt = std::clamp(FLook.tilt + d.y() * degrees_per_pixel, -90.0, 90.0);
        redraw();
        return true;
    }
    case QEvent::MouseButtonRelease:
        // Only a left release ends the drag; any other button's release goes to the view.
        if (!FDragging || mouse->button() != Qt::LeftButton) return false;
        FDragging = false;
        return true;
    default:
        return false;
    }
}
