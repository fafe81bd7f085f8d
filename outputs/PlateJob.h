#pragma once
// What Calculate does for real plate, pointed cones and cylinders: a cylinder's rectangle
// is drawn and nested instead of a sector, and the views' drawing files declare the job's
// units. The plate entries go into the solve through read_plate_entries.

#include "ConeJob.h"
#include "VectorDrawing.h"

// The last solve gave a cylinder.
bool is_cylinder(const TConeJob& job);

// Draws the cylinder's rectangle into the Result view and keeps it as job.Pattern; sets
// height_y. False (with the message) when there is no rectangle to draw.
bool draw_cylinder(TConeJob& job);

// The sheets of copies of the calculated cylinder's rectangle with its clearance, inside the
// margin.
TSheetLayout cylinder_sheet_layout(const TWindowState& st, double sheet_width, double sheet_height,
                                   double margin = 0);

// With units chosen, the views' IGES files declare them and their DXF files carry
// $INSUNITS; unset units leave the views' file settings alone.
void apply_job_units(TConeJob& job);

// The unit the job's lengths are written in by the outputs made from values (SVG, paper
// template): inches for an inch job, else millimetres, as before units existed.
TLengthUnit job_length_unit(const TPlateEntries& entries);
