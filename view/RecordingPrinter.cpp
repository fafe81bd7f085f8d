/*
 * Keeps the job state and its event log: SetTitle stores a title, BeginDoc copies it into the job
 * title and opens the job, EndDoc closes it, and each call appends one line to the log.
 */
#include "RecordingPrinter.h"

#include <stdexcept>

void RecordingPrinter::SetTitle(const std::string& Title) {
    FTitle = Title;
    FEvents.push_back(Title.empty() ? "title" : "title " + Title);
}

void RecordingPrinter::BeginDoc() {
    // A real printer refuses a second job as well.
    if (FPrinting) throw std::runtime_error("A print job is already open");
    FPrinting = true;
    FJobTitle = FTitle;
    FEvents.push_back(FTitle.empty() ? "begindoc" : "begindoc " + FTitle);
}

void RecordingPrinter::EndDoc() {
    if (!FPrinting) throw std::runtime_error("No print job is open");
    FPrinting = false;
    FEvents.emplace_back("enddoc");
}

// Unlike EndDoc, this never throws: it clears the flag and logs "abort" even when no job is open.
void RecordingPrinter::Abort() {
    FPrinting = false;
    FEvents.emplace_back("abort");
}

// Clears both logs but leaves the printing flag and both titles as they are.
void RecordingPrinter::Reset() {
    FEvents.clear();
    FCanvas.Reset();
}
