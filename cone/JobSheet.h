#pragma once
// The printed job sheet: one page for the shop floor with the date, the cone as
// entered, the flat pattern's values and drawing and, when a sheet size is set,
// the sheet counts and the nested sheet. The text sits on a grid of three
// columns and numbered rows; the drawings are the views' own vector print into
// the same job. The window prints it on the printer the user chose, the batch
// tool into a PDF file, the tests on a recording printer.

#include "CadDrawTypes.h"
#include "ConeJob.h"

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

// The job sheet's text, and the part of the page width each drawing takes.
inline constexpr const char* job_sheet_font = "ARIAL";
inline constexpr double job_sheet_font_size = 13;
inline constexpr float job_sheet_drawing_scale = 0.7f;
// The square view the small isometric model beside the pattern is framed in.
inline constexpr float model_view_size = 200;

// The page grid in printer units, measured on the printer's canvas.
struct TJobSheetPage {
    int PW = 0;             // page width
    double LineHeight = 0;  // 1.5 times the height of "M" in the sheet's font
    int RuleRight = 0;      // right end of the rules: PW - PW div 5
    double Margin = 0;      // (PW div 5) / 2; a text column starts Margin / 2 in
    double ColumnWidth = 0; // PW / 3
    float StrokeWidth = 0;  // the drawings' strokes: nint(PW / 8) * 0.01
};

// Measures the grid on the printer (sets the canvas's font to the sheet's).
TJobSheetPage job_sheet_page(Printer& printer);

// The part of the page width the views' width takes: 0.7, or less when the
// views at 0.7 would run off the foot of the page (a tall window, a landscape
// page). with_sheet: the sheet drawing is printed under the pattern; added_rows: text rows
// (a plate job's) and lift: printer units, that move the drawings down; sheet_top: a page y
// the sheet block starts at when that is lower than its usual place (0: none); sheet_rows: the
// lines printed under the sheet line, which move the sheet drawing down.
float job_sheet_scale(const TJobSheetPage& page, int PageHeight, const TCadDraw& ResultView,
                      const TCadDraw& SheetView, bool with_sheet, int added_rows = 0,
                      double lift = 0, double sheet_top = 0, int sheet_rows = 0);

// Prints text black in the cell of column 1 to 3 and row n (left and top
// aligned, no wrap) and returns the left end of the line under it: the cell's
// left edge, the cell's top plus one line height.
TPointF draw_text(Printer& printer, const TJobSheetPage& page, int column, int row,
                  const std::string& text);

// The last of the columns a text printed from column `column` covers (a column ends half a line
// before the next begins, the third as far before the page's right edge); 4 when it runs past
// that.
int last_column(Printer& printer, const TJobSheetPage& page, int column, const std::string& text);

// Prints a row of up to three cells from row `row` on, each in its own column, so that a row
// of a table stays in its columns; a cell whose column the cell before it needed too goes to the
// next line, and so does one that would run off the page, from the first column then. Returns
// the lines the row took.
int print_row(Printer& printer, const TJobSheetPage& page, int row,
              const std::vector<std::string>& cells);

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
