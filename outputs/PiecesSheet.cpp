/*
 * Turns a cone's piece data into rows of text cells for the job sheet and prints them.
 * pieces_sheet_rows builds the rows: the piece's numbers, then courses, bends and marking-out
 * offsets when present. print_pieces_pages lays the rows on the printer's grid and starts a new
 * page when the row counter passes the page's capacity.
 */
#include "PiecesSheet.h"

#include "NumberText.h"
#include "Printer.h"

namespace {

std::string n(double v) {
    return myformat(v);
}

} // namespace

std::vector<std::vector<std::string>> pieces_sheet_rows(const TConePieces& p) {
    std::vector<std::vector<std::string>> rows;
    const TSegmentPiece& s = p.piece;
    // An empty first cell puts the heading in the second column.
    rows.push_back({"", "Pieces:"});
    rows.push_back({"Segments: " + std::to_string(s.count) + (p.proposed ? " (fit to sheet)" : ""),
                    "Piece Angle: " + n(s.angle) + " deg", "Area: " + n(s.area)});
    rows.push_back({"Outer Chord: " + n(s.chord_outer), "Outer Rise: " + n(s.rise_outer),
                    "Inner Chord: " + n(s.chord_inner)});
    rows.push_back({"Diagonal: " + n(s.diagonal),
                    s.weight ? "Weight: " + n(*s.weight) + " " + weight_unit(p.units) : ""});
    // The box's two sizes run wider than a column: a row of its own.
    rows.push_back({"Box: " + n(s.box.width) + " X " + n(s.box.height)});
    if (!p.courses.empty()) {
        // An empty row leaves a blank line before each section.
        rows.push_back({});
        rows.push_back({"", "Courses: " + std::to_string(p.courses.size()) +
                                " (shown: " + std::to_string(p.shown_course) + ")"});
        for (std::size_t k = 0; k < p.courses.size(); ++k) {
            const TCourse& c = p.courses[k];
            // Two lines a course, so that no cell runs into the next.
            rows.push_back({"Course " + std::to_string(k + 1) + ": A " + n(c.diameter_a),
                            "B " + n(c.diameter_b), "Height " + n(c.height)});
            rows.push_back(
                {"Angle " + n(c.flat_angle), "R " + n(c.large_radius), "r " + n(c.small_radius)});
        }
    }
    if (p.bends) {
        rows.push_back({});
        rows.push_back({"Bends: " + std::to_string(p.bends->count),
                        "Pitch: " + n(p.bends->pitch_angle) + " deg"});
        rows.push_back({"Bend Angle: " + n(p.bends->bend_angle) + " deg",
                        "Outer Pitch: " + n(p.bends->pitch_outer),
                        "Inner Pitch: " + n(p.bends->pitch_inner)});
    }
    if (p.ordinates_refused) {
        rows.push_back({});
        rows.push_back({ordinates_refusal});
    } else if (p.outer_ordinates || p.inner_ordinates) {
        rows.push_back({});
        rows.push_back({"", "Marking Out (offsets from the chord):"});
        const auto& o = p.outer_ordinates;
        const auto& i = p.inner_ordinates;
        // A divider setting only when its steps were asked for: 0 would read as a setting.
        if ((o && o->divider > 0) || (i && i->divider > 0))
            rows.push_back({o ? "Outer Divider: " + n(o->divider) : "",
                            i ? "Inner Divider: " + n(i->divider) : ""});
        rows.push_back({"Outer x / y", "Inner x / y"});
        // The table runs as long as the longer list, and the shorter side's cells stay empty.
        // Example: 5 outer points and 3 inner points give 5 rows, the last two with only an outer
        // cell.
        const std::size_t count = std::max(o ? o->points.size() : 0, i ? i->points.size() : 0);
        for (std::size_t k = 0; k < count; ++k) {
            std::vector<std::string> row(2);
            if (o && k < o->points.size())
                row[0] = n(o->points[k].first) + " / " + n(o->points[k].second);
            if (i && k < i->points.size())
                row[1] = n(i->points[k].first) + " / " + n(i->points[k].second);
            rows.push_back(row);
        }
    }
    return rows;
}

void print_pieces_pages(Printer& printer, const TJobSheetPage& page, const TConePieces& pieces) {
    const auto rows = pieces_sheet_rows(pieces);
    // Rows per page are the page height over the line height, less two lines, and at least 1.
    // Example: page height 1000 and line height 40 give 23.
    const int per_page = std::max(1, static_cast<int>(printer.PageHeight() / page.LineHeight) - 2);
    int row = 1;
    printer.NewPage();
    for (const auto& cells : rows) {
        if (row > per_page) {
            printer.NewPage();
            row = 1;
        }
        // The counter advances by what print_row returns, and the check before each row starts a
        // new page once the counter passes per_page.
        row += print_row(printer, page, row, cells);
    }
}
