#pragma once
// The sheet stage of Calculate: copies of the flat pattern nested on a sheet, once as
// entered and once with the sheet turned, laid out as values (SheetLayout), drawn side by
// side in the Sheet view and counted. The routines below are the window's names for it.

#include "CadDrawTypes.h"
#include "ConeJob.h"
#include "SheetLayout.h"

#include <cstdint>
#include <string_view>

// The sheet stage of Calculate: reads SheetWidth and SheetHeight, nests both layouts and
// writes Label17 when both sizes are positive.
void sheet_stage(TConeJob& job);

// Both sheet sizes left empty: the user wants the pattern only, and no sheet is nested.
bool no_sheet_asked(const TWindowControls& controls);

// A sheet size entry as a plain number: anything that is not a whole finite number gives 0.
double sheet_number(std::string_view text);

// Empties the Sheet view, lays out and draws both sheets, keeps the layout as job.Sheet, sets
// count_as_given and count_turned and returns the larger.
std::int64_t do_sheet(TConeJob& job, double sheet_height, double sheet_width, double sr, double lr,
                      double b, double lg);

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
