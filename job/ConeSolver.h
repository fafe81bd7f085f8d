#pragma once
// The cone solver: from any three of the five cone dimensions to the complete
// cone, read from the entries as typed, and the result labels it fills.

#include "ConeJob.h"
#include "NumberText.h"

#include <array>
#include <string>

// Reads the dimension entries and the clearance, completes the cone (solve_cone),
// keeps it as job.Cone, copies it into the state and colours the computed
// entries. On a user error it shows one message, changes no text or colour and
// returns false.
bool calculate_items(TConeJob& job);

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
