#include "ConeSolver.h"

#include "ConeGeometry.h"
#include "EntryReading.h"

bool calculate_items(TConeJob& job) {
    TCalcResult r = job_result(job);
    const std::size_t shown = r.messages.size();
    const bool ok = calculate_items(job_entries(job), r);
    take_result(job, std::move(r), shown);
    return ok;
}

std::string replaced_givens_note(const std::array<std::string, 5>& typed,
                                 const TWindowControls& after, const TWindowState& s) {
    const bool given[] = {s.given_a, s.given_b, s.given_h, s.given_angle, s.given_length};
    const std::string* now[] = {&after.DiameterA, &after.DiameterB, &after.HeightF, &after.Angle,
                                &after.SideLength};
    std::string used, replaced;
    for (std::size_t i = 0; i < 5; ++i) {
        const char* caption = dimension_caption(static_cast<TConeDimension>(i));
        if (given[i])
            used += (used.empty() ? "" : ", ") + std::string(caption);
        else if (!blank_entry(typed[i]))
            replaced += (replaced.empty() ? "" : ", ") + std::string(caption) + " " +
                        std::string(trimmed_entry(typed[i])) + " by " + *now[i];
    }
    if (replaced.empty()) return {};
    return "Used " + used + "; replaced the typed " + replaced;
}
