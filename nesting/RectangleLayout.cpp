/*
 * Lays cylinder rectangles on a sheet in columns going left from x_origin and rows going up, each
 * copy one clearance past the one before. It counts every copy that fits but stores at most
 * max_drawn_copies places. rectangle_sheet_layout checks clearance and margin, then runs the
 * layout inside the margin on the sheet as entered and on the sheet laid across.
 */
#include "RectangleLayout.h"

#include "CylinderPattern.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr std::int64_t count_max = std::numeric_limits<std::int64_t>::max();

// Copies of `size` plus a clearance each that fit into `room`; saturates on absurd sheets. A
// room that holds them exactly holds them in inches as in millimetres, whatever the last bit of
// the division.
std::int64_t fits(double room, double size, double cl) {
    const double pitch = size + cl;
    if (!(pitch > 0)) return 0;
    // The tiny factor lifts a quotient that rounding left just below a whole number, so 1000 / (95
    // + 5) gives 10 even if the division yields 9.999….
    const double v = std::floor(room / pitch * (1 + 1e-12));
    if (!(v >= 1)) return 0;
    if (v >= 9223372036854775807.0) return count_max;
    return static_cast<std::int64_t>(v);
}

} // namespace

TSheet lay_out_rectangles(double x_sheet, double y_sheet, const TRectPiece& piece, double clearance,
                          double x_origin) {
    const double w = piece.width, h = piece.height, cl = clearance;
    TSheet sheet;
    sheet.width = x_sheet;
    sheet.height = y_sheet;
    sheet.x_origin = x_origin;
    if (!(w > 0) || !(h > 0)) {
        sheet.no_cones = true;
        sheet.message_at = {x_sheet / 2, y_sheet / 2};
        return sheet;
    }
    sheet.outline = sheet_outline(x_sheet, y_sheet, x_origin);
    // A negative clearance would push copies into each other and over the edge.
    if (!(cl >= 0)) return sheet;
    sheet.pitch = h + cl;
    // Each copy takes a clearance before it, counted from the sheet's edge.
    sheet.columns = fits(x_sheet, w, cl);
    sheet.rows = fits(y_sheet, h, cl);
    // This is a saturating product, so a huge sheet's count stops at the largest int64 instead of
    // overflowing.
    sheet.count = sheet.columns == 0 || sheet.rows == 0    ? 0
                  : sheet.columns > count_max / sheet.rows ? count_max
                                                           : sheet.columns * sheet.rows;
    const std::int64_t placed = std::min(sheet.count, max_drawn_copies);
    sheet.placements.reserve(static_cast<std::size_t>(placed));
    for (std::int64_t i = 0; i < sheet.columns && std::ssize(sheet.placements) < placed; ++i) {
        // Copy i's right side lies (w + cl)·i + cl left of x_origin. With x_sheet 1000, w 95 and
        // cl 5, the tenth copy's left side reaches exactly −1000, the far edge.
        const double x = x_origin - w / 2 - ((w + cl) * static_cast<double>(i) + cl);
        for (std::int64_t j = 0; j < sheet.rows && std::ssize(sheet.placements) < placed; ++j)
            sheet.placements.push_back({{x, cl + static_cast<double>(j) * (h + cl)}});
    }
    return sheet;
}

namespace {

TSheet margined_rectangles(double x_sheet, double y_sheet, const TRectPiece& piece, double cl,
                           double x_origin, double margin) {
    // inside_margin lays out the sheet shrunk by twice the margin, then restores the full size and
    // lifts every place by the margin.
    return inside_margin(x_sheet, y_sheet, x_origin, margin, [&](double w, double h, double o) {
        return lay_out_rectangles(w, h, piece, cl, o);
    });
}

} // namespace

TSheetLayout rectangle_sheet_layout(const TRectSheetInput& in) {
    TSheetLayout layout;
    const double W = in.sheet_width, H = in.sheet_height;
    layout.size_missing = !(W > 0) || !(H > 0);
    const TRectPiece piece = rect_piece(in.width, in.height);
    layout.rectangle = piece;
    layout.footprint = {in.width, in.height};
    if (!(in.clearance >= 0)) layout.refusal = "Clearance Between must not be negative";
    // If both are negative, the margin's refusal replaces the clearance's.
    if (!(in.margin >= 0)) layout.refusal = "Margin must not be negative";
    // A refusal turns the clearance to −1, so lay_out_rectangles returns the outline with no
    // copies.
    const double cl = layout.refusal.empty() ? in.clearance : -1;
    const double m = layout.refusal.empty() ? in.margin : 0;
    layout.as_given = margined_rectangles(W, H, piece, cl, 0, m);
    layout.count_as_given = layout.as_given.count;
    if (W != H) {
        layout.turned = margined_rectangles(H, W, piece, cl, H, m);
        layout.count_turned = layout.turned->count;
    }
    return layout;
}
