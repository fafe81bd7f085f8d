#pragma once
// Printer on a QPrinter: a real printer (hand Device() to a print dialog) or a
// PDF file (SetPdfFile, or a print dialog's "Print to File"). The page is the
// printer's printable area in device pixels at the printer's resolution. A PDF
// is made whole in memory and then replaces the file, so a job that fails or is
// broken off leaves an earlier file of that name as it was; EndDoc throws,
// saying why, when the file cannot be written. Needs a QGuiApplication (fonts).

#include <memory>
#include <string>

#include "Printer.h"

class QBuffer;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;

class QtPrinter final : public Printer {
  public:
    // A printer at high resolution with the system's default page.
    QtPrinter();
    ~QtPrinter() override;
    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    // The wrapped printer, for a print dialog or page set-up. Change it only
    // while no job is open.
    QPrinter& Device() { return *FDevice; }
    // Sends the next jobs to a PDF file instead of a printer. The name's bytes
    // are kept as they are, whether or not they are valid UTF-8.
    void SetPdfFile(const std::string& FileName);

    int PageWidth() const override;
    int PageHeight() const override;
    Canvas& GetCanvas() override;
    void SetTitle(const std::string& Title) override;
    std::string Title() const override;
    void BeginDoc() override;
    void EndDoc() override;
    void NewPage() override;
    void Abort() override;
    bool Printing() const override;

  private:
    class PageCanvas;
    // The device a job paints on: the PDF writer while one is open, else the printer.
    QPagedPaintDevice& Painted() const;
    // The file name a PDF job writes to, as bytes.
    std::string PdfTarget() const;
    std::unique_ptr<QPrinter> FDevice;
    std::unique_ptr<QBuffer> FPdfBytes;
    std::unique_ptr<QPdfWriter> FPdf;
    std::string FPdfFile;
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<PageCanvas> FCanvas;
    std::string FTitle;
};
