#pragma once
// The job sheet's page grid: three text columns and numbered rows, measured on the printer.
// The job sheet and its pieces pages both print on it.

#include "CadDrawTypes.h"

#include <string>
#include <vector>

class Printer;

// The job sheet's text, and the part of the page width each drawing takes.
inline constexpr const char* job_sheet_font = "ARIAL";
inline constexpr double job_sheet_font_size = 13;
inline constexpr float job_sheet_drawing_scale = 0.7f;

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
