/*
 * Holds copies of the job's controls, state and unit, and rebuilds the tiled template from them
 * whenever the paper, orientation, margin or overlap changes. Rebuild keeps the result in
 * FTemplate, enables Print and Save PDF only when there is one, and paints its first page as the
 * preview. SavePdf and PrintClick both work from FTemplate's pages and pass failures to the
 * message sink when one is given. show_template_dialog opens the dialog modally only once the
 * state has a pattern outline.
 */
#include "TemplateDialog.h"

#include "ConeTemplate.h"
#include "VectorPdf.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int preview_width = 360;

QDoubleSpinBox* millimetres(QWidget* parent, double value, double max, const char* name) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, max);
    box->setDecimals(1);
    box->setSuffix(" mm");
    box->setValue(value);
    return box;
}

// The title given to the PDF and to the print job.
std::string title_of(const TWindowControls& c) {
    return "Cone-" + c.PartNumber;
}

} // namespace

TTemplateDialog::TTemplateDialog(const TWindowControls& Controls, const TWindowState& State,
                                 TLengthUnit Unit, TMessageSink Sink, QWidget* parent)
    : QDialog(parent), FControls(Controls), FState(State), FUnit(Unit), FSink(std::move(Sink)) {
    setObjectName("TemplateDialog");
    setWindowTitle("Print Template");
    const TTileSettings defaults;

    FPaper = new QComboBox(this);
    FPaper->setObjectName("TemplatePaper");
    for (TPaper p : {TPaper::A4, TPaper::Letter, TPaper::A3})
        FPaper->addItem(paper_name(p), static_cast<int>(p));
    FPortrait = new QRadioButton("P&ortrait", this);
    FPortrait->setObjectName("TemplatePortrait");
    FLandscape = new QRadioButton("&Landscape", this);
    FLandscape->setObjectName("TemplateLandscape");
    FPortrait->setChecked(true);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(FPortrait);
    orientation->addWidget(FLandscape);
    // Margin and overlap start at TTileSettings' defaults and may go up to 50 mm.
    FMargin = millimetres(this, defaults.margin, 50, "TemplateMargin");
    FOverlap = millimetres(this, defaults.overlap, 50, "TemplateOverlap");

    auto* form = new QFormLayout;
    form->addRow("Paper:", FPaper);
    form->addRow("Orientation:", orientation);
    form->addRow("Printer margin:", FMargin);
    form->addRow("Overlap:", FOverlap);

    FPreview = new QLabel(this);
    FPreview->setObjectName("TemplatePreview");
    FPreview->setMinimumSize(preview_width, preview_width);
    FPreview->setAlignment(Qt::AlignCenter);
    FSummary = new QLabel(this);
    FSummary->setObjectName("TemplateSummary");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    FPrint = buttons->addButton("&Print...", QDialogButtonBox::ActionRole);
    FPrint->setObjectName("TemplatePrint");
    FSave = buttons->addButton("&Save PDF...", QDialogButtonBox::ActionRole);
    FSave->setObjectName("TemplateSavePdf");
    buttons->button(QDialogButtonBox::Close)->setText("&Close");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FPrint, &QPushButton::clicked, this, &TTemplateDialog::PrintClick);
    connect(FSave, &QPushButton::clicked, this, &TTemplateDialog::SavePdfClick);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(FPreview, 1);
    layout->addWidget(FSummary);
    layout->addWidget(buttons);

    // Connected only after every widget exists, since Rebuild touches the buttons, preview and
    // summary; a signal during building would otherwise reach null pointers.
    connect(FPaper, &QComboBox::currentIndexChanged, this, &TTemplateDialog::Rebuild);
    // The two radio buttons share a parent and so exclude each other. toggled fires both when
    // Landscape is checked and when it is unchecked, so this one connection covers either choice.
    connect(FLandscape, &QRadioButton::toggled, this, &TTemplateDialog::Rebuild);
    connect(FMargin, &QDoubleSpinBox::valueChanged, this, &TTemplateDialog::Rebuild);
    connect(FOverlap, &QDoubleSpinBox::valueChanged, this, &TTemplateDialog::Rebuild);
    Rebuild();
}

void TTemplateDialog::Rebuild() {
    TTileSettings s;
    s.paper = static_cast<TPaper>(FPaper->currentData().toInt());
    s.landscape = FLandscape->isChecked();
    s.margin = FMargin->value();
    s.overlap = FOverlap->value();
    FTemplate = job_template(FControls, FState, s, FUnit);
    FPrint->setEnabled(FTemplate.has_value());
    FSave->setEnabled(FTemplate.has_value());
    if (!FTemplate) {
        FPreview->setPixmap(QPixmap());
        FSummary->setText(QString("No template: the margin and overlap leave no room on this "
                                  "paper, or it would take more than %1 pages.")
                              .arg(max_template_tiles));
        return;
    }
    // The preview is the first page, the tile map, painted small.
    const TVectorPage& map = FTemplate->pages.front();
    // Scales the longer side to preview_width: a map 210 wide and 297 high gives k = 360 / 297 ≈
    // 1.212 and an image of 254 by 360 pixels.
    const double k = preview_width / std::max(map.width, map.height);
    QImage image(static_cast<int>(map.width * k), static_cast<int>(map.height * k),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so it has finished before the image becomes a pixmap.
        QPainter painter(&image);
        paint_vector_page(painter, map, k);
    }
    FPreview->setPixmap(QPixmap::fromImage(image));
    const TTiling& t = FTemplate->tiling;
    FSummary->setText(QString("%1 pages: the map and %2 of %3 tiles (%4 rows, %5 columns)")
                          .arg(FTemplate->pages.size())
                          .arg(t.tiles.size())
                          .arg(t.rows * t.columns)
                          .arg(t.rows)
                          .arg(t.columns));
}

bool TTemplateDialog::SavePdf(const QString& FileName) {
    // With no template nothing is written and no message is sent.
    if (!FTemplate) return false;
    std::string why;
    // encodeName turns the name into the local file system's encoding. why receives
    // write_pdf_pages' reason, which the message adds under the file name.
    if (write_pdf_pages(FTemplate->pages, QFile::encodeName(FileName).toStdString(),
                        title_of(FControls), &why))
        return true;
    if (FSink) FSink("Could not save the template to " + FileName.toStdString() + "\n" + why);
    return false;
}

void TTemplateDialog::SavePdfClick() {
    const QString name =
        QFileDialog::getSaveFileName(this, "Save Template", QString(), "PDF Files (*.pdf)");
    // An empty name means the user cancelled, so nothing is saved.
    if (!name.isEmpty()) SavePdf(name);
}

void TTemplateDialog::PrintClick() {
    if (!FTemplate) return;
    QPrinter printer(QPrinter::HighResolution);
    // The paper chosen here; the tiles are cut for it, so the dialog should keep it.
    const TVectorPage& first = FTemplate->pages.front();
    // The page size goes in as short side by long side in millimetres, with the orientation set
    // apart from it; FuzzyMatch lets a size near a standard paper be taken as that paper.
    printer.setPageSize(
        QPageSize(QSizeF(std::min(first.width, first.height), std::max(first.width, first.height)),
                  QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
    printer.setPageOrientation(first.width > first.height ? QPageLayout::Landscape
                                                          : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName("TemplatePrintDialog");
    // Cancelling the print dialog prints nothing and sends no message.
    if (dialog.exec() != QDialog::Accepted) return;
    if (!print_vector_pages(printer, FTemplate->pages, title_of(FControls)) && FSink)
        FSink("Could not print the template");
}

void show_template_dialog(QWidget* parent, const TWindowControls& Controls,
                          const TWindowState& State, TLengthUnit Unit, const TMessageSink& Sink) {
    // No outline means nothing has been calculated yet, so the user gets a message instead of a
    // dialog with nothing to tile.
    if (pattern_outline(State).items.empty()) {
        if (Sink) Sink("Calculate a pattern first");
        return;
    }
    // exec keeps the dialog modal, and it lives on this stack only until it is closed.
    TTemplateDialog dialog(Controls, State, Unit, Sink, parent);
    dialog.exec();
}
