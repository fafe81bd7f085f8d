#pragma once
// What Calculate does for real plate, pointed cones and cylinders: the plate entries
// go into the solve, a cylinder's rectangle is drawn and nested instead of a sector,
// and the views' drawing files declare the job's units.

#include "ConeJob.h"
#include "VectorDrawing.h"

// solve_cone with the plate entries and a pointed Diameter B of job.Controls; an
// unreadable plate entry refuses, naming it, before anything is solved.
TConeSolution solve_plate_cone(const TConeJob& job, TConeInput input);

// The last solve gave a cylinder.
bool is_cylinder(const TConeJob& job);

// Draws the cylinder's rectangle into the Result view and keeps it as job.Pattern; sets
// height_y. False (with the message) when there is no rectangle to draw.
bool draw_cylinder(TConeJob& job);

// The sheets of cylinder copies with the job's clearance.
TSheetLayout cylinder_sheet_layout(const TConeJob& job, double sheet_width, double sheet_height);

// With units chosen, the views' IGES files declare them and their DXF files carry
// $INSUNITS; unset units leave the views' file settings alone.
void apply_job_units(TConeJob& job);

// The unit the job's lengths are written in by the outputs made from values (SVG, paper
// template): inches for an inch job, else millimetres, as before units existed.
TLengthUnit job_length_unit(const TPlateEntries& entries);
