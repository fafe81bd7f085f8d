#pragma once
// What Calculate does for real plate, pointed cones and cylinders, on the window's job: the
// views' drawing files declare the job's units, and the outputs made from values write in
// them. The plate entries go into the solve through read_plate_entries.

#include "Calculate.h"
#include "ConeJob.h"
#include "VectorDrawing.h"

// The last solve gave a cylinder.
bool is_cylinder(const TConeJob& job);

// With units chosen, the views' IGES files declare them and their DXF files carry
// $INSUNITS; unset units leave the views' file settings alone.
void apply_job_units(TConeJob& job);

// The unit the job's lengths are written in by the outputs made from values (SVG, paper
// template): inches for an inch job, else millimetres, as before units existed.
TLengthUnit job_length_unit(const TPlateEntries& entries);
