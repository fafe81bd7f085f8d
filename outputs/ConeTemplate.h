#pragma once
// The paper template of the calculated job: the pattern's outline from the solved cone and the
// numbers the Result tab shows.

#include "ConeJob.h"
#include "PatternTemplate.h"

#include <optional>

// The outline to cut (a sector about its apex at the origin, or a cylinder's rectangle standing
// on it) as the Result view draws it; empty when the state holds no pattern.
TVectorGroup pattern_outline(const TWindowState& State);

// The part number and the entries and results as the window shows them.
TTemplateJob template_job(const TWindowControls& Controls);

// The template of the calculated job; nullopt when there is no pattern or it cannot be tiled.
std::optional<TPatternTemplate> job_template(const TWindowControls& Controls,
                                             const TWindowState& State,
                                             const TTileSettings& Settings, TLengthUnit Unit);
