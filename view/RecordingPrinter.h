#pragma once
// A printer for tests: a page of a chosen size whose canvas records every call
// as text (RecordingCanvas), and a log of the job events: "title <name>",
// "begindoc <title>", "enddoc", "abort".

#include <string>
#include <vector>

#include "Printer.h"
#include "RecordingCanvas.h"

class RecordingPrinter final : public Printer {
  public:
    RecordingPrinter(int PageWidth, int PageHeight) : FWidth(PageWidth), FHeight(PageHeight) {}

    int PageWidth() const override { return FWidth; }
    int PageHeight() const override { return FHeight; }
    Canvas& GetCanvas() override { return FCanvas; }
    void SetTitle(const std::string& Title) override;
    std::string Title() const override { return FTitle; }
    void BeginDoc() override;
    void EndDoc() override;
    void Abort() override;
    bool Printing() const override { return FPrinting; }

    RecordingCanvas& Recording() { return FCanvas; }
    // The title the last BeginDoc named its job with.
    const std::string& JobTitle() const { return FJobTitle; }
    const std::vector<std::string>& Events() const { return FEvents; }
    void Reset();

  private:
    int FWidth;
    int FHeight;
    RecordingCanvas FCanvas;
    std::string FTitle;
    std::string FJobTitle;
    std::vector<std::string> FEvents;
    bool FPrinting = false;
};
