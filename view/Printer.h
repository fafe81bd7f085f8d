#pragma once
// The printer a view and the job sheet print on: a page measured in device
// pixels, a canvas to draw on, a job title and the document bracket. QtPrinter
// puts it on a real printer or a PDF file; RecordingPrinter records it for tests.

#include <string>

#include "Canvas.h"

class Printer {
  public:
    virtual ~Printer() = default;

    // The printable page in device pixels.
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;

    // The page's canvas. Pens, fonts and text measuring work at any time; what
    // is drawn reaches the page only between BeginDoc and EndDoc.
    virtual Canvas& GetCanvas() = 0;

    // The job's name in the print queue. BeginDoc names the job with the title
    // set last; a title given while a job is open names the next job.
    virtual void SetTitle(const std::string& Title) = 0;
    virtual std::string Title() const = 0;

    // Opens a print job; throws std::runtime_error when the printer cannot be
    // opened or a job is already open.
    virtual void BeginDoc() = 0;
    // Finishes the open job: the page goes to the printer (or file).
    virtual void EndDoc() = 0;
    // Ends the page of the open job and starts the next one. A printer that keeps no
    // pages (a recorder) may leave it at nothing.
    virtual void NewPage() {}
    // Drops the open job; nothing of it is printed. Harmless without a job.
    virtual void Abort() = 0;
    // A job is open.
    virtual bool Printing() const = 0;

  protected:
    Printer() = default;
    Printer(const Printer&) = default;
    Printer& operator=(const Printer&) = default;
};
