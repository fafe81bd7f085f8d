#pragma once
// Cylinder patterns nested on a sheet: rectangles in columns and rows, a clearance
// between them and from the sheet's edge they start at. The same TSheetLayout as a
// sector's, so that drawing and counts follow it unchanged.

#include "SheetLayout.h"

struct TRectSheetInput {
    double width = 0, height = 0, clearance = 0; // the rectangle and the gap between copies
    double sheet_width = 0, sheet_height = 0;
    // Kept free along every sheet edge; 0 leaves the grid as it always was.
    double margin = 0;
};

// One sheet x_sheet across and y_sheet high; the columns start at x_origin going left. A
// negative clearance places nothing.
TSheet lay_out_rectangles(double x_sheet, double y_sheet, const TRectPiece& piece, double clearance,
                          double x_origin);

// Both sheets of the job, as entered and turned (none for a square sheet); a negative clearance
// or margin is refused, as for a sector.
TSheetLayout rectangle_sheet_layout(const TRectSheetInput& input);
