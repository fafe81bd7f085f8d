#pragma once
// The Calculate command: solve, draw the pattern and fill the Result tab, refill the entries
// with their values, nest the sheet and fit both views.

#include "ConeJob.h"

// Sets width_x, draws the pattern and, when that succeeds, writes the result labels.
// Returns what drawpattern returned.
bool screen2(TConeJob& job);

// The Calculate command: solve, draw the pattern and fill the Result tab,
// refill the entries with their values, nest the sheet, fit both views.
// Returns false when the solver or the pattern drawing stopped the command: the
// result labels, the counts and both views are then empty, the entries as typed, and
// the entries an earlier calculation filled in (Computed) are emptied.
bool CalculateClick(TConeJob& job);
