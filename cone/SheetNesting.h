#pragma once
// Copies of the flat pattern nested on a sheet, once as entered and once with the sheet
// turned, drawn side by side in the Sheet view and counted.

#include "CadDrawTypes.h"
#include "ConeJob.h"

#include <cstdint>
#include <string_view>

// A layout draws at most this many copies; the count still covers them all.
inline constexpr std::int64_t max_drawn_copies = 100000;

// The sheet stage of Calculate: reads SheetWidth and SheetHeight, nests both layouts and
// writes Label17 when both sizes are positive.
void sheet_stage(TConeJob& job);

// A sheet size entry as a plain number: anything that is not a whole finite number gives 0.
double sheet_number(std::string_view text);

// Empties the Sheet view, sets count_as_given and count_turned and returns the larger.
std::int64_t do_sheet(TConeJob& job, double sheet_height, double sheet_width, double sr, double lr,
                      double b, double lg);

// Lays out one sheet x_sheet across and y_sheet high; returns the number of copies that fit.
std::int64_t draw_sheet(TConeJob& job, double x_sheet, double y_sheet, double small_rad,
                        double big_rad, double Angle, double cone_width, double cone_height,
                        double new_x_origin);

// The sheet outline: x from 0 to x_sheet for a positive origin, else from -x_sheet to 0.
void draw_sheet_up_down(TConeJob& job, double x_sheet, double y_sheet, double new_x_origin);

// The height at which the circle of radius big_rad about the origin passes above old_point.
double get_stack_y(double big_rad, TDPoint old_point);

// One copy centred on its apex (centerx, centery) in the Sheet view.
void draw_little_cone(TConeJob& job, double small_rad, double big_rad, double Angle, double centerx,
                      double centery);

// Fits view 1 (Result) or 2 (Sheet) to its drawing; other numbers do nothing.
void zoom_all(TConeJob& job, int view);
