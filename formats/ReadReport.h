// What a drawing read tells beside its elements.
#pragma once

#include <map>
#include <string>
#include <system_error>

struct TReadReport {
    // Entities the reader met and did not draw, by type name, with their counts.
    std::map<std::string, int> Skipped;
    // Why the read failed; empty after a read that succeeded.
    std::string Problem;
};

// How a read ends: a failed file read (errno `error`, 0 for none) and a file that added no
// element both fail and say why in Report; `what` names the format ("a DXF file"), `structure_seen`
// whether the file had that format's frame at all.
inline bool read_outcome(int error, bool added, bool structure_seen, const char* what,
                         TReadReport* Report) {
    std::string problem;
    if (error != 0)
        problem = std::error_code(error, std::generic_category()).message();
    else if (!added)
        problem = structure_seen ? "no drawable entity in it" : std::string("not ") + what;
    if (problem.empty()) return true;
    if (Report) Report->Problem = problem;
    return false;
}
