#include "QtPrinter.h"

#include <stdexcept>
#include <string_view>
#include <system_error>

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "AtomicFile.h"
#include "QtCanvas.h"

// The page canvas outlives the jobs: it keeps the pens and font a host sets
// before BeginDoc (the job sheet measures its line height first), hands them
// to a painter canvas while a job is open and measures texts against the
// printer's resolution at any time. Drawing without an open job goes nowhere.
class QtPrinter::PageCanvas final : public Canvas {
  public:
    explicit PageCanvas(QPrinter& device) : FDevice(device) {}

    void Open(QPainter* painter) {
        FCanvas = std::make_unique<QtCanvas>(painter);
        FCanvas->SetStrokeColor(FStroke);
        FCanvas->SetStrokeThickness(FThickness);
        FCanvas->SetDash(FDash);
        FCanvas->SetFillColor(FFill);
        if (FFontSet) FCanvas->SetFont(FFamily, FSize);
    }
    void Close() { FCanvas.reset(); }

    void BeginScene() override {
        if (FCanvas) FCanvas->BeginScene();
    }
    void EndScene() override {
        if (FCanvas) FCanvas->EndScene();
    }
    void Clear(std::uint32_t color) override {
        if (FCanvas) FCanvas->Clear(color);
    }
    void SetStrokeColor(std::uint32_t color) override {
        FStroke = color;
        if (FCanvas) FCanvas->SetStrokeColor(color);
    }
    void SetStrokeThickness(double thickness) override {
        FThickness = thickness;
        if (FCanvas) FCanvas->SetStrokeThickness(thickness);
    }
    void SetDash(DashKind dash) override {
        FDash = dash;
        if (FCanvas) FCanvas->SetDash(dash);
    }
    void SetFillColor(std::uint32_t color) override {
        FFill = color;
        if (FCanvas) FCanvas->SetFillColor(color);
    }
    void SetFont(const std::string& family, double size) override {
        FFamily = family;
        FSize = size;
        FFontSet = true;
        if (FCanvas) FCanvas->SetFont(family, size);
    }

    void DrawLine(QPointF from, QPointF to) override {
        if (FCanvas) FCanvas->DrawLine(from, to);
    }
    void DrawArc(QPointF center, QPointF radii, double start_angle, double sweep) override {
        if (FCanvas) FCanvas->DrawArc(center, radii, start_angle, sweep);
    }
    void DrawEllipse(const QRectF& box) override {
        if (FCanvas) FCanvas->DrawEllipse(box);
    }
    void FillEllipse(const QRectF& box) override {
        if (FCanvas) FCanvas->FillEllipse(box);
    }
    void DrawRect(const QRectF& box) override {
        if (FCanvas) FCanvas->DrawRect(box);
    }
    void FillRect(const QRectF& box) override {
        if (FCanvas) FCanvas->FillRect(box);
    }
    void DrawPolygon(const std::vector<QPointF>& points) override {
        if (FCanvas) FCanvas->DrawPolygon(points);
    }
    void FillPolygon(const std::vector<QPointF>& points) override {
        if (FCanvas) FCanvas->FillPolygon(points);
    }
    QSizeF TextSize(const std::string& text) override {
        QFont font;
        if (FFontSet) {
            font.setFamily(QString::fromStdString(FFamily));
            if (FSize > 0) font.setPointSizeF(FSize);
        }
        const QFontMetricsF metrics(font, &FDevice);
        return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
    }
    void FillText(const QRectF& box, const std::string& text, TextAlign horizontal,
                  TextAlign vertical) override {
        if (FCanvas) FCanvas->FillText(box, text, horizontal, vertical);
    }
    void DrawBitmap(const QImage& image, const QRectF& source, const QRectF& target) override {
        if (FCanvas) FCanvas->DrawBitmap(image, source, target);
    }

  private:
    QPrinter& FDevice;
    std::unique_ptr<QtCanvas> FCanvas;
    std::uint32_t FStroke = 0xFF000000;
    double FThickness = 1;
    DashKind FDash = DashKind::Solid;
    std::uint32_t FFill = 0xFF000000;
    std::string FFamily;
    double FSize = 0;
    bool FFontSet = false;
};

QtPrinter::QtPrinter()
    : FDevice(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      FCanvas(std::make_unique<PageCanvas>(*FDevice)) {}

QtPrinter::~QtPrinter() {
    // An open job is dropped, not half printed.
    if (Printing()) Abort();
}

void QtPrinter::SetPdfFile(const std::string& FileName) {
    FDevice->setOutputFormat(QPrinter::PdfFormat);
    FDevice->setOutputFileName(QFile::decodeName(QByteArray::fromStdString(FileName)));
    FPdfFile = FileName;
}

std::string QtPrinter::PdfTarget() const {
    const QString name = FDevice->outputFileName();
    // A name that is no valid text does not come back from Qt as it went in: keep our bytes
    // unless a print dialog chose another file since.
    if (!FPdfFile.empty() && QFile::decodeName(QByteArray::fromStdString(FPdfFile)) == name)
        return FPdfFile;
    return QFile::encodeName(name).toStdString();
}

QPagedPaintDevice& QtPrinter::Painted() const {
    if (FPdf) return *FPdf;
    return *FDevice;
}

int QtPrinter::PageWidth() const {
    return Painted().width();
}

int QtPrinter::PageHeight() const {
    return Painted().height();
}

Canvas& QtPrinter::GetCanvas() {
    return *FCanvas;
}

// The device takes a document name only while idle; BeginDoc hands it over.
void QtPrinter::SetTitle(const std::string& Title) {
    FTitle = Title;
}

std::string QtPrinter::Title() const {
    return FTitle;
}

void QtPrinter::BeginDoc() {
    if (Printing()) throw std::runtime_error("A print job is already open");
    FDevice->setDocName(QString::fromStdString(FTitle));
    if (FDevice->outputFormat() == QPrinter::PdfFormat && !FDevice->outputFileName().isEmpty()) {
        // The printer's own PDF goes straight into the file and says nothing when a write
        // fails: the same pages are made in memory, with the printer's paper, margins and
        // resolution, and written out by EndDoc.
        FPdfBytes = std::make_unique<QBuffer>();
        FPdfBytes->open(QIODevice::WriteOnly);
        FPdf = std::make_unique<QPdfWriter>(FPdfBytes.get());
        FPdf->setPdfVersion(FDevice->pdfVersion());
        FPdf->setResolution(FDevice->resolution());
        FPdf->setPageLayout(FDevice->pageLayout());
        FPdf->setTitle(FDevice->docName());
        FPdf->setCreator(FDevice->creator());
    }
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&Painted())) {
        FPdf.reset();
        FPdfBytes.reset();
        throw std::runtime_error("The printer could not be opened");
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
    FPainter = std::move(painter);
    FCanvas->Open(FPainter.get());
}

void QtPrinter::EndDoc() {
    if (!Printing()) throw std::runtime_error("No print job is open");
    FCanvas->Close();
    const bool done = FPainter->end();
    FPainter.reset();
    const std::unique_ptr<QPdfWriter> pdf = std::move(FPdf);
    const std::unique_ptr<QBuffer> bytes = std::move(FPdfBytes);
    if (!done) throw std::runtime_error("The print job could not be finished");
    if (!pdf) return;
    const QByteArray& data = bytes->data();
    const int error = write_file_atomically(
        PdfTarget(), std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
    if (error != 0)
        throw std::runtime_error("The PDF file could not be written: " +
                                 std::error_code(error, std::generic_category()).message());
}

void QtPrinter::NewPage() {
    if (!Printing()) throw std::runtime_error("No print job is open");
    const bool started = FPdf ? FPdf->newPage() : FDevice->newPage();
    if (!started) throw std::runtime_error("The printer could not start a new page");
}

void QtPrinter::Abort() {
    if (!Printing()) return;
    FCanvas->Close();
    if (!FPdf) FDevice->abort();
    FPainter->end();
    FPainter.reset();
    // Nothing of the job reaches the file.
    FPdf.reset();
    FPdfBytes.reset();
}

bool QtPrinter::Printing() const {
    return FPainter && FPainter->isActive();
}
