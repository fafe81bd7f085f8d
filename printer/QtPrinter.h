#pragma once
// Printer on a QPrinter: a real printer (hand Device() to a print dialog) or a
// PDF file (SetPdfFile). The page is the printer's printable area in device
// pixels at the printer's resolution. Needs a QGuiApplication (fonts).

#include <memory>
#include <string>

#include "Printer.h"

class QPainter;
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
    // Sends the next jobs to a PDF file instead of a printer.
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
    std::unique_ptr<QPrinter> FDevice;
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<PageCanvas> FCanvas;
    std::string FTitle;
};
