#pragma once
// The job as text for the clipboard: one "caption<TAB>value" line for each
// entry, each result label and each sheet count, ready to paste into a
// spreadsheet.

#include "ConeJob.h"

#include <string>

std::string result_text(const TWindowControls& controls, const TWindowState& state);
