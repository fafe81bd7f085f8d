// What a drawing read tells beside its elements.
#pragma once

#include <map>
#include <string>

struct TReadReport {
    // Entities the reader met and did not draw, by type name, with their counts.
    std::map<std::string, int> Skipped;
    // Why the read failed; empty after a read that succeeded.
    std::string Problem;
};
