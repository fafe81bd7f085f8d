#pragma once
// The About window: name, maker, version and web address over a slowly
// turning, softly pulsing ring of stars; the texts slide in from below.

#include <QDialog>

class QGraphicsBlurEffect;
class QLabel;
class QPropertyAnimation;
class QPushButton;
class QSequentialAnimationGroup;
class QVariantAnimation;

class TAboutBox : public QDialog {
    Q_OBJECT

  public:
    explicit TAboutBox(QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override; // FormActivate
    void hideEvent(QHideEvent* event) override; // FormClose

  private slots:
    void CloseButtonClick();

  private:
    void FormCreate();
    void FormActivate();
    void FormClose();

    QWidget* Image1 = nullptr;
    QGraphicsBlurEffect* BlurEffect1 = nullptr;
    QWidget* TextGroup = nullptr;
    QLabel *NameLabel = nullptr, *MakerLabel = nullptr, *VersionLabel = nullptr,
           *WebLabel = nullptr;
    QPushButton* CloseButton = nullptr;
    QVariantAnimation* RotationAnimation = nullptr;
    QSequentialAnimationGroup* BlurAnimation = nullptr;
    QPropertyAnimation* SlideAnimation = nullptr;
};
