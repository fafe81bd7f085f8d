#pragma once
// The Calculate command on the window's job: calculate (job/Calculate) and draw the result
// into the job's views (ResultDrawing).

#include "ConeJob.h"

// Sets width_x, makes and draws the pattern and, when that succeeds, writes the result labels.
// False, with the message, when there is no pattern.
bool screen2(TConeJob& job);

// The Calculate command: solve, draw the pattern and fill the Result tab,
// refill the entries with their values, nest the sheet, fit both views.
// Returns false when the solver or the pattern drawing stopped the command: the
// result labels, the counts and both views are then empty, the entries as typed, and
// the entries an earlier calculation filled in (Computed) are emptied.
bool CalculateClick(TConeJob& job);
