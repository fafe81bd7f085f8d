#pragma once
// The cone solver: from any three of the five cone dimensions to the complete
// cone and its flat pattern (an annular sector), and the Calculate command
// that shows the results.

#include "ConeJob.h"

#include <array>
#include <string>

// Reads the dimension entries and the clearance, completes the cone (solve_cone),
// keeps it in job.Result, copies it into the state and colours the computed
// entries. On a user error it shows one message, changes no text or colour and
// returns false.
bool calculate_items(TConeJob& job);

// Sets width_x, draws the pattern and, when that succeeds, writes the result labels.
// Returns what drawpattern returned.
bool screen2(TConeJob& job);

// The Calculate command: solve, draw the pattern and fill the Result tab,
// refill the entries with their values, nest the sheet, fit both views.
// Returns false when the solver or the pattern drawing stopped the command: the
// result labels, the counts and both views are then empty, the entries as typed, and
// the entries an earlier calculation filled in (Computed) are emptied.
bool CalculateClick(TConeJob& job);

// After a calculation from more than three dimensions typed: which three it used, and
// each typed value it replaced by the value now in the entry ("Used Diameter B, Height,
// Angle; replaced the typed Diameter A 22 by 108.7121, ..."). typed holds, per dimension,
// the text given before the calculation (empty for none or a computed one). Empty when
// nothing typed was replaced.
std::string replaced_givens_note(const std::array<std::string, 5>& typed,
                                 const TWindowControls& after, const TWindowState& s);

// Writes the six result labels; ld, sd, h, ca and half are not shown.
void do_result(TWindowControls& controls, double ld, double sd, double h, double ca, double lr,
               double sr, double Fa, double x, double y, double xcord, bool half);

// A number as the window shows it: at most four decimals, no trailing zeros,
// no zero before the point (.5), no grouping, always "." as the separator so
// the evaluator reads a refilled entry back.
std::string myformat(double value);
