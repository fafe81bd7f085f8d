#include "JobSheet.h"

#include "CadDraw.h"
#include "JobSheetGrid.h"
#include "PartNumber.h"
#include "PiecesSheet.h"
#include "Printer.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t black = 0xFF000000;

// While alive, the view prints on the given printer; its own printer comes
// back however the print ends.
class UsePrinter {
  public:
    UsePrinter(TCadDraw& view, Printer& printer) : FView(view), FOld(view.GetPrinter()) {
        view.SetPrinter(&printer);
    }
    ~UsePrinter() { FView.SetPrinter(FOld); }
    UsePrinter(const UsePrinter&) = delete;
    UsePrinter& operator=(const UsePrinter&) = delete;

  private:
    TCadDraw& FView;
    Printer* FOld;
};

void set_print_pen(TCadDraw& view, const TJobSheetPage& page) {
    view.CadSettings().print_monochrome = true;
    view.CadSettings().print_stroke_width = page.StrokeWidth;
}

void rule(Printer& printer, const TJobSheetPage& page, TPointF from) {
    printer.GetCanvas().DrawLine(QPointF(from.x, from.y), QPointF(page.RuleRight, from.y));
}

// Prints the texts one after another from cell (column, row) on, each over as many columns as
// its width needs; one that would run off the page starts the next row. Returns the row of
// the last.
int flow_texts(Printer& printer, const TJobSheetPage& page, int column, int row,
               const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        int last = last_column(printer, page, column, text);
        if (column > 1 && last > 3) {
            column = 1, ++row;
            last = last_column(printer, page, column, text);
        }
        draw_text(printer, page, column, row, text);
        column = last + 1;
        if (column > 3) column = 1, ++row;
    }
    return column == 1 ? row - 1 : row;
}

// The plate's entries in the empty row under the dimensions; its numbers beside "Inner Cord"
// and in rows of their own under it, none running into the next. Returns how many rows it
// added under "Inner Cord". Nothing for a thin-sheet job.
int print_plate(Printer& printer, const TJobSheetPage& page, const TWindowControls& c) {
    if (c.PlateResults.empty()) return 0;
    const TPlateEntries& e = c.Plate;
    const bool plate = !e.Thickness.empty();
    print_row(printer, page, 4,
              {"Units: " + (e.Units.empty() ? std::string("-") : e.Units),
               plate
                   ? "Plate: " + e.Thickness + " " + (e.Diameters.empty() ? "inside" : e.Diameters)
                   : "",
               plate && !e.KFactor.empty() ? "K-factor: " + e.KFactor : ""});
    std::vector<std::string> numbers;
    for (const auto& [caption, value] : c.PlateResults)
        numbers.push_back(caption + ": " + value);
    return flow_texts(printer, page, 2, 8, numbers) - 8;
}

// Where the texts end: the point under "Angle A:", from which the pattern drawing's place
// follows, the rows a plate job added under "Inner Cord", which move the drawing down, and the
// page y under the last row.
struct TTextsEnd {
    TPointF under_angle;
    int added_rows;
    double bottom;
};

// The header, the cone's dimensions and the pattern's values.
TTextsEnd print_texts(Printer& printer, const TJobSheetPage& page, const TWindowControls& c,
                      const std::string& date) {
    TPointF p = draw_text(printer, page, 1, 1, "Date: " + date);
    rule(printer, page, p);
    draw_text(printer, page, 2, 1, "Cone Dimensions:");
    draw_text(printer, page, 1, 2, "Diameter A: " + c.DiameterA);
    draw_text(printer, page, 2, 2, "Diameter B: " + c.DiameterB);
    draw_text(printer, page, 3, 2, "Height: " + c.HeightF);
    p = draw_text(printer, page, 1, 3, "Angle: " + c.Angle);
    draw_text(printer, page, 2, 3, "Length: " + c.SideLength);
    draw_text(printer, page, 3, 3, c.FullCone ? "Full Cone" : "Half Cone");
    rule(printer, page, p);

    draw_text(printer, page, 2, 5, "Flat Pattern:");
    draw_text(printer, page, 1, 6, "Part Number: " + shown_part_number(c.PartNumber));
    draw_text(printer, page, 2, 6, "Large Radius: " + c.LargeRadius);
    draw_text(printer, page, 3, 6, "Small Radius: " + c.SmallRadius);
    p = draw_text(printer, page, 1, 7, "Angle A: " + c.AngleA);
    draw_text(printer, page, 2, 7, "Width X: " + c.WidthX);
    draw_text(printer, page, 3, 7, "Height Y: " + c.HeightY);
    const double under_cord = draw_text(printer, page, 1, 8, "Inner Cord: " + c.Cord).y;
    const int added = print_plate(printer, page, c);
    return {p, added, under_cord + added * page.LineHeight};
}

bool has_sheet(const TWindowState& state) {
    return state.sheet_height > 0 && state.sheet_width > 0;
}

// The sheet block: its text rows from row on, its drawing from p on.
void print_sheet(Printer& printer, const TJobSheetPage& page, const TWindowControls& controls,
                 const TWindowState& state, TCadDraw& SheetView, int row, TPointF p, float scale) {
    if (!has_sheet(state)) return;
    draw_text(printer, page, 1, row, sheet_line(controls, state));
    // The best layout's count and what a quantity takes, when the counts line has them: the
    // drawing below may be that layout, so its count goes with it.
    for (const std::string& line : nesting_lines(controls.Label17)) {
        draw_text(printer, page, 1, ++row, line);
        p.y += static_cast<float>(page.LineHeight);
    }
    set_print_pen(SheetView, page);
    SheetView.PrintCad(p, scale);
}

// Height over width of a view; a view never counts as narrower than 4 pixels.
double aspect(const TCadDraw& view) {
    return view.Height() / std::max(view.Width(), 4.0f);
}

// Where the sheet block starts under the pattern: its text row and the page y of its drawing.
// Usually at 0.9 of the page y below the pattern's frame (below, as PrintCad returns it); when
// the pattern's ink (its lowest stroke at page y bottom, and half the pen) reaches below that
// row's top, moved to the first row a quarter line clear of the ink.
struct TSheetPlace {
    int row;
    float y;
    bool moved;
};

TSheetPlace sheet_place(const TJobSheetPage& page, int below, double bottom) {
    const float y = 0.9f * static_cast<float>(below);
    const int usual = static_cast<int>(y / page.LineHeight);
    const double ink = bottom + page.StrokeWidth / 2.0;
    if (ink <= usual * page.LineHeight) return {usual, y, false};
    const int row = static_cast<int>(std::ceil((ink + page.LineHeight / 4) / page.LineHeight));
    return {row, static_cast<float>(row * page.LineHeight), true};
}

} // namespace

float job_sheet_scale(const TJobSheetPage& page, int PageHeight, const TCadDraw& ResultView,
                      const TCadDraw& SheetView, bool with_sheet, int added_rows, double lift,
                      double sheet_top, int sheet_rows) {
    // The pattern starts at 7.2 line heights and the rows added above it; the sheet block at
    // 0.9 of the page y below the pattern, or at sheet_top when that is lower, and the sheet
    // takes its own height from the rows under its line on.
    const double top = (0.9 * 8 + added_rows) * page.LineHeight + lift;
    const double under_line = sheet_rows * page.LineHeight;
    double room = PageHeight - top;
    double per_scale = page.PW * aspect(ResultView);
    if (with_sheet) {
        room = PageHeight - 0.9 * top - under_line;
        per_scale = page.PW * (0.9 * aspect(ResultView) + aspect(SheetView));
    }
    double fit = per_scale > 0 ? room / per_scale : job_sheet_drawing_scale;
    const double sheet_per_scale = page.PW * aspect(SheetView);
    if (with_sheet && sheet_top > 0 && sheet_per_scale > 0)
        fit = std::min(fit, (PageHeight - sheet_top - under_line) / sheet_per_scale);
    // A page too short for even the texts keeps the usual scale.
    if (fit <= 0 || fit >= job_sheet_drawing_scale) return job_sheet_drawing_scale;
    // A hair smaller, so that the page y truncated from the scale stays on the page.
    return static_cast<float>(fit * 0.999);
}

std::string sheet_line(const TWindowControls& c, const TWindowState& s) {
    std::string line = "Sheet:" + c.SheetWidth + " X " + c.SheetHeight + " = " +
                       std::to_string(s.count_as_given) + " pcs.";
    if (s.sheet_width != s.sheet_height)
        line += "   " + c.SheetHeight + " X " + c.SheetWidth + " = " +
                std::to_string(s.count_turned) + " pcs.";
    return line;
}

std::vector<std::string> nesting_lines(const std::string& label17) {
    std::vector<std::string> lines;
    const std::size_t from = label17.find("Best: ");
    if (from == std::string::npos) return lines;
    std::size_t at = from;
    while (at < label17.size()) {
        const std::size_t end = label17.find("\r\n", at);
        lines.push_back(label17.substr(at, end == std::string::npos ? end : end - at));
        if (end == std::string::npos) break;
        at = end + 2;
    }
    return lines;
}

std::string short_date_text() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

void print_job_sheet(const TWindowControls& controls, const TWindowState& state,
                     TCadDraw& ResultView, TCadDraw& SheetView, Printer& printer,
                     const std::string& date, const TConePieces* pieces) {
    Canvas& canvas = printer.GetCanvas();
    canvas.SetFillColor(black);
    const TJobSheetPage page = job_sheet_page(printer);
    // The rules take the drawings' pen, so they print alike on every job
    // whatever the views left on the canvas before.
    canvas.SetStrokeColor(black);
    canvas.SetDash(DashKind::Solid);
    canvas.SetStrokeThickness(page.StrokeWidth);

    // The title names the job only when given before it opens.
    printer.SetTitle("Cone-" + shown_part_number(controls.PartNumber));
    const UsePrinter result_printer(ResultView, printer);
    const UsePrinter sheet_printer(SheetView, printer);
    printer.BeginDoc();
    try {
        const TTextsEnd texts = print_texts(printer, page, controls, date);
        const int sheet_rows = static_cast<int>(nesting_lines(controls.Label17).size());
        const auto scale_for = [&](double lift, double sheet_top) {
            return job_sheet_scale(page, printer.PageHeight(), ResultView, SheetView,
                                   has_sheet(state), texts.added_rows, lift, sheet_top, sheet_rows);
        };
        float scale = scale_for(0, 0);
        set_print_pen(ResultView, page);
        TPointF p = texts.under_angle;
        p.y = 0.9f * p.y + static_cast<float>(texts.added_rows * page.LineHeight);
        // The pattern's frame starts under "Angle A:", and a pattern leaves room above it for
        // the rows beside and under "Inner Cord"; a drawing that fills its frame to the top (a
        // piece, fitted without dimensions) would print over them, so it moves down, and the
        // scale makes room for that. A pattern that prints below the sheet block's usual row
        // (a steep cone's width dimension hangs under its outline) moves the block down, and
        // the scale keeps the sheet on the page. A smaller scale raises the drawing a little in
        // its frame: a few passes settle it.
        const auto sheet_under = [&](TPointF at, float at_scale) {
            return sheet_place(page, ResultView.PrintedFoot(at, at_scale),
                               ResultView.PrintedBottom(at, at_scale));
        };
        double lift = 0, lowest = 0;
        for (int pass = 0; pass < 3; ++pass) {
            const double rise = std::max(lift, texts.bottom - ResultView.PrintedTop(p, scale));
            const TSheetPlace sheet =
                sheet_under({p.x, p.y + static_cast<float>(std::ceil(rise))}, scale);
            // The moved block's top, for the scale; 0 when the block stays.
            const double under = has_sheet(state) && sheet.moved ? sheet.y : 0.0;
            if (rise <= lift && under <= lowest) break;
            lift = rise;
            lowest = std::max(lowest, under);
            scale = scale_for(lift, lowest);
        }
        lift = std::max(lift, texts.bottom - ResultView.PrintedTop(p, scale));
        p.y += static_cast<float>(std::ceil(lift));
        const TSheetPlace sheet = sheet_under(p, scale);
        ResultView.PrintCad(p, scale);
        print_sheet(printer, page, controls, state, SheetView, sheet.row, {p.x, sheet.y}, scale);
        if (pieces) print_pieces_pages(printer, page, *pieces);
        printer.EndDoc();
    } catch (...) {
        // An unfinished job must not block the next print.
        printer.Abort();
        throw;
    }
}
