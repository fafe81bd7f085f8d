#pragma once
// The Model tab: the part in 3D as it stands after rolling, from the last Calculate. A drag
// turns it (across: about its axis; up and down: tilts it), the wheel zooms at the pointer,
// Zoom All fits it; bend lines and piece seams show when asked.

#include "ModelDrawing.h"

#include <QWidget>

#include <optional>

class CadDrawWidget;
class QCheckBox;
class QPushButton;

class TModelTab : public QWidget {
  public:
    explicit TModelTab(QWidget* parent = nullptr);

    // Shows the model of this input, fitted; nothing for none.
    void Show(const std::optional<TModelInput>& input);

    CadDrawWidget& View() { return *FView; }
    const std::optional<TConeModel>& Model() const { return FModel; }
    const TModelView& Look() const { return FLook; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Draws the model as it is turned now; the zoom stays.
    void redraw();
    void zoom_all();

    CadDrawWidget* FView = nullptr;
    QCheckBox* FMarks = nullptr;
    QCheckBox* FPieceSeams = nullptr;
    QPushButton* FZoomAll = nullptr;
    std::optional<TConeModel> FModel;
    TModelView FLook;
    bool FDragging = false;
    QPointF FLast;
};
