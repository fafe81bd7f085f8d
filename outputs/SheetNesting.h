#pragma once
// The sheet stage of Calculate: copies of the flat pattern nested on a sheet, once as
// entered and once with the sheet turned, laid out as values (SheetLayout), drawn side by
// side in the Sheet view and counted. The routines below are the window's names for it.

#include "CadDrawTypes.h"
#include "Calculate.h"
#include "ConeJob.h"
#include "SheetLayout.h"

#include <cstdint>
#include <string_view>

// The sheet stage of Calculate on the job: reads SheetWidth and SheetHeight, nests both layouts,
// writes Label17 when both sizes are positive, and draws the sheets.
void sheet_stage(TConeJob& job);

// Lays out and draws one sheet x_sheet across and y_sheet high; returns the number of copies
// that fit.
std::int64_t draw_sheet(TConeJob& job, double x_sheet, double y_sheet, double small_rad,
                        double big_rad, double Angle, double cone_width, double cone_height,
                        double new_x_origin);

// The sheet outline: x from 0 to x_sheet for a positive origin, else from -x_sheet to 0.
void draw_sheet_up_down(TConeJob& job, double x_sheet, double y_sheet, double new_x_origin);

// One copy centred on its apex (centerx, centery) in the Sheet view.
void draw_little_cone(TConeJob& job, double small_rad, double big_rad, double Angle, double centerx,
                      double centery);

// Fits view 1 (Result) or 2 (Sheet) to its drawing; other numbers do nothing.
void zoom_all(TConeJob& job, int view);
