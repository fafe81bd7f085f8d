#pragma once
// A job moved between millimetres and inches: which entries hold a length (the dimensions but
// the angle, the sheet, the clearance, the margin, the thickness, the weld gap and the ordinate
// step) and their texts rewritten as the same lengths in the other unit. The density, whose form
// follows the units (g/cm3 or lb/in3), is rewritten with them; the angle, the counts and the
// K-factor keep their numbers.

#include "ConeJob.h"

#include <string>

// The factor that turns a length in `from` into the same length in `to` (an unset unit is the
// millimetre, as the window shows it).
double length_factor(TJobUnits from, TJobUnits to);

// Calls f(caption, text) for each entry of a job that holds a length, in the window's order.
template <class C, class F> void visit_length_entries(C& c, F&& f) {
    f("Diameter A", c.DiameterA);
    f("Diameter B", c.DiameterB);
    f("Height", c.HeightF);
    f("Length", c.SideLength);
    f("Sheet Width", c.SheetWidth);
    f("Sheet Height", c.SheetHeight);
    f("Clearance", c.ClearenceEdit);
    f("Margin", c.NestMargin);
    f("Thickness", c.Plate.Thickness);
    f("Weld gap", c.Pieces.WeldGap);
    f("Ordinate step", c.Pieces.OrdinateStep);
}

// The largest converted length: beyond it a text could no longer be read back whole.
inline constexpr double max_converted_length = 1e12;

// Rewrites every length entry of c as its value in `to` (seven decimals at most in inches, five
// in millimetres, so that there and back gives what was typed), and the density likewise; an
// expression
// becomes its value, an empty entry stays empty, and the units entry says `to`. An entry the
// solver filled in stays one. Returns the refusal, naming the entry, when an entry cannot be
// read or is too large; c is then unchanged. Same units: nothing changes.
std::string convert_job_units(TWindowControls& c, TJobUnits from, TJobUnits to);
