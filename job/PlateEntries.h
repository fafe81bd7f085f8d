#pragma once
// The plate entries of a job as typed (thickness, diameter reference, K-factor,
// units, material, density), read into a TPlateInput with messages that name the
// entry, and the result lines they add. All empty: a thin sheet, as before.

#include "PlateGeometry.h"

#include <string>
#include <utility>
#include <vector>

struct TPlateEntries {
    std::string Thickness; // empty or 0: no thickness
    std::string Diameters; // "inside" (empty), "outside" or "mean"
    std::string KFactor;   // empty: 0.5
    std::string Units;     // "mm", "in" or empty (unset)
    std::string Material;  // a name of plate_materials, or empty
    std::string Density;   // overrides the material's; in the units' form
    bool used() const {
        return !Thickness.empty() || !Diameters.empty() || !KFactor.empty() || !Units.empty() ||
               !Material.empty() || !Density.empty();
    }
};

// Calls f(key, text) for each entry, in the order a job file holds them.
template <class E, class F> void visit_plate_entries(E& e, F&& f) {
    f("Thickness", e.Thickness);
    f("Diameters", e.Diameters);
    f("KFactor", e.KFactor);
    f("Units", e.Units);
    f("Material", e.Material);
    f("Density", e.Density);
}

struct TPlateRead {
    TPlateInput input;
    std::string refusal; // names the entry at fault; empty when all were read
    std::string entry;   // the key of the entry at fault (as visit_plate_entries names it)
    bool ok() const { return refusal.empty(); }
};

// Thickness, K-factor and density are expressions, read as the dimension entries are.
TPlateRead read_plate_entries(const TPlateEntries& entries);

// After the window's Calculate: the expressions typed into thickness, K-factor and density
// give way to their values, as the dimensions' do; empty entries stay empty. (A batch run
// keeps them: its report reads them again and must see what was calculated.)
void refill_plate_entries(TPlateEntries& entries);

// Diameter B typed as a plain zero: a pointed cone.
bool pointed_entry(const std::string& diameter_b);

struct TSolvedCone;

// Caption and text of each number the plate adds to the results: neutral diameters,
// bevel and step when there is a thickness; area, cut length and, with a density,
// weight. None for a thin frustum without plate entries, which shows what it always did.
std::vector<std::pair<std::string, std::string>>
plate_result_lines(const TSolvedCone& cone, const TPlateInput& input, bool entries_used);
