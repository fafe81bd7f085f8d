/*
 * Measures the job sheet's page grid on the printer and places text on it. job_sheet_page derives
 * every distance of the grid from the page width and the height of "M". draw_text, last_column and
 * print_row take that page and set the canvas font again before they draw or measure, so they
 * never depend on the font the canvas was left with. print_row uses last_column to find how many
 * columns a cell spans, and moves cells down a line when they would overlap or run off the page.
 */
#include "JobSheetGrid.h"

#include "Printer.h"

#include <cmath>

namespace {

constexpr std::uint32_t black = 0xFF000000;

} // namespace

TJobSheetPage job_sheet_page(Printer& printer) {
    TJobSheetPage page;
    Canvas& canvas = printer.GetCanvas();
    canvas.SetFont(job_sheet_font, job_sheet_font_size);
    // The font is set first because the line height is measured in it; every row's top is a
    // multiple of this height.
    page.LineHeight = 1.5 * canvas.TextSize("M").height();
    page.PW = printer.PageWidth();
    // PW / 5 is integer division. Example: PW 4961 gives 992, so RuleRight is 3969 and Margin is
    // 496.0.
    page.RuleRight = page.PW - page.PW / 5;
    page.Margin = (page.PW / 5) / 2.0;
    page.ColumnWidth = page.PW / 3.0;
    // Example: PW 4960 gives 4960 / 8 = 620, rounded 620, times 0.01 = 6.2.
    page.StrokeWidth = static_cast<float>(std::nearbyint(page.PW / 8.0) * 0.01);
    return page;
}

TPointF draw_text(Printer& printer, const TJobSheetPage& page, int column, int row,
                  const std::string& text) {
    Canvas& canvas = printer.GetCanvas();
    canvas.SetFont(job_sheet_font, job_sheet_font_size);
    canvas.SetFillColor(black);
    // Column 1 starts Margin / 2 in, and each further column starts one ColumnWidth later; the
    // 5000 x 5000 box only gives the text room.
    const double left = (column - 1) * page.ColumnWidth + page.Margin / 2;
    const double top = row * page.LineHeight;
    canvas.FillText(QRectF(left, top, 5000, 5000), text, TextAlign::Leading, TextAlign::Leading);
    return {static_cast<float>(left), static_cast<float>(top + page.LineHeight)};
}

int last_column(Printer& printer, const TJobSheetPage& page, int column, const std::string& text) {
    Canvas& canvas = printer.GetCanvas();
    canvas.SetFont(job_sheet_font, job_sheet_font_size);
    const double gap = page.LineHeight / 2;
    const double right =
        (column - 1) * page.ColumnWidth + page.Margin / 2 + canvas.TextSize(text).width();
    // Column `last` ends half a line before column last + 1 begins. Example: ColumnWidth 1000,
    // Margin 300, LineHeight 60, and a text 800 wide from column 1: it ends at 950, before 1120,
    // so the result is 1.
    for (int last = column; last < 3; ++last)
        if (right <= last * page.ColumnWidth + page.Margin / 2 - gap) return last;
    return right <= page.PW - gap ? 3 : 4;
}

int print_row(Printer& printer, const TJobSheetPage& page, int row,
              const std::vector<std::string>& cells) {
    // line is the row now being printed on; free is the first column on it that no earlier cell
    // has taken.
    int line = row, free = 1;
    for (std::size_t c = 0; c < cells.size() && c < 3; ++c) {
        if (cells[c].empty()) continue;
        int column = static_cast<int>(c) + 1;
        int last = last_column(printer, page, column, cells[c]);
        // A cell that overflows while already in column 1 stays on its line and runs past the page
        // edge.
        if (column < free || (last > 3 && column > 1)) { // the first column has nowhere to go
            ++line;
            if (last > 3) {
                column = 1;
                last = last_column(printer, page, column, cells[c]);
            }
        }
        draw_text(printer, page, column, line, cells[c]);
        free = last + 1;
    }
    // This is 1 when every cell fit on the starting row.
    return line - row + 1;
}
