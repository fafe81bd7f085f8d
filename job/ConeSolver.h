#pragma once
// The cone solver as the window runs it on its job: from any three of the five cone
// dimensions to the complete cone, read from the entries as typed (the stage of calculate),
// and the note on typed values it replaced.

#include "Calculate.h"
#include "ConeJob.h"
#include "NumberText.h"

#include <array>
#include <string>

// Reads the dimension entries and the clearance, completes the cone (solve_cone),
// keeps it in job.Result, copies it into the state and colours the computed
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
