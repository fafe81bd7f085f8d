#pragma once
// File > Print Template...: the pattern at 1:1 on tiled paper. The user picks the paper, its
// orientation, the printer's margin and the overlap, sees the tile map, then prints through
// Qt's print dialog or saves a PDF.

#include "ConeJob.h"
#include "PatternTemplate.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TTemplateDialog : public QDialog {
    Q_OBJECT

  public:
    TTemplateDialog(const TWindowControls& Controls, const TWindowState& State, TLengthUnit Unit,
                    TMessageSink Sink, QWidget* parent = nullptr);

    // The template for the settings shown; nullopt when the pattern cannot be tiled.
    const std::optional<TPatternTemplate>& Template() const { return FTemplate; }
    // Writes the template as a PDF; false (after a message) when it cannot.
    bool SavePdf(const QString& FileName);

  private:
    void Rebuild();
    void PrintClick();
    void SavePdfClick();

    TWindowControls FControls;
    TWindowState FState;
    TLengthUnit FUnit;
    TMessageSink FSink;
    std::optional<TPatternTemplate> FTemplate;

    QComboBox* FPaper = nullptr;
    QRadioButton *FPortrait = nullptr, *FLandscape = nullptr;
    QDoubleSpinBox *FMargin = nullptr, *FOverlap = nullptr;
    QLabel *FPreview = nullptr, *FSummary = nullptr;
    QPushButton *FPrint = nullptr, *FSave = nullptr;
};

// Shows the dialog for the calculated job, or a message when there is no pattern yet.
void show_template_dialog(QWidget* parent, const TWindowControls& Controls,
                          const TWindowState& State, TLengthUnit Unit, const TMessageSink& Sink);
