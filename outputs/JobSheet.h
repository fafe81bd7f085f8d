#pragma once
// The printed job sheet: one page for the shop floor with the date, the cone as
// entered, the flat pattern's values and drawing and, when a sheet size is set,
// the sheet counts and the nested sheet. The text sits on a grid of three
// columns and numbered rows; the drawings are the views' own vector print into
// the same job. The window prints it on the printer the user chose, the batch
// tool into a PDF file, the tests on a recording printer.

#include "CadDrawTypes.h"
#include "ConeJob.h"
#include "JobSheetGrid.h"

#include <string>
#include <vector>

class Printer;
class TCadDraw;
struct TConePieces;

// The size the Result and the Sheet view get in the window at its default
// client area of 686 x 438: the tabs beside the 210 wide entry panel, less the
// tab bar, the frame and each tab's tool bars (the Sheet tab has two: sizes and nesting).
// Headless views take it so that the batch tool frames the drawings on paper as the
// window does.
inline constexpr float result_view_width = 472;
inline constexpr float result_view_height = 329;
inline constexpr float sheet_view_width = 472;
inline constexpr float sheet_view_height = 305;

// The part of the page width the views' width takes: 0.7, or less when the
// views at 0.7 would run off the foot of the page (a tall window, a landscape
// page). with_sheet: the sheet drawing is printed under the pattern; added_rows: text rows
// (a plate job's) and lift: printer units, that move the drawings down; sheet_top: a page y
// the sheet block starts at when that is lower than its usual place (0: none); sheet_rows: the
// lines printed under the sheet line, which move the sheet drawing down.
float job_sheet_scale(const TJobSheetPage& page, int PageHeight, const TCadDraw& ResultView,
                      const TCadDraw& SheetView, bool with_sheet, int added_rows = 0,
                      double lift = 0, double sheet_top = 0, int sheet_rows = 0);

// The sheet count line: both layouts, or only the first for a square sheet.
std::string sheet_line(const TWindowControls& controls, const TWindowState& state);

// The lines the nesting adds to the counts line (Label17): from "Best: " to its end; none
// when the nesting was not asked for.
std::vector<std::string> nesting_lines(const std::string& label17);

// Today's date in the user's short date form.
std::string short_date_text();

// Prints the whole job sheet as one job titled "Cone-" + the part number: the
// texts as the window shows them (nothing is recalculated) and both views in
// black at job_sheet_scale of the page width. The views keep the print settings given to
// them here and print on this printer only for the duration of the call. A
// printer error drops the job and is passed on.
// With pieces, their numbers, courses, bends and marking-out table follow on pages of
// their own.
void print_job_sheet(const TWindowControls& controls, const TWindowState& state,
                     TCadDraw& ResultView, TCadDraw& SheetView, Printer& printer,
                     const std::string& date, const TConePieces* pieces = nullptr);
