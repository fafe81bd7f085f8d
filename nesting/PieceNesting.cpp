/*
 * Lays segmented-pattern pieces out in plain grids. Each piece is turned to its smallest
 * rectangle's angle or a quarter more, each cell is sized from the piece's reach in four
 * directions, and whichever turn holds more is kept. piece_layout does this on the sheet as
 * entered and, unless the sheet is square, on the sheet laid across. nest_piece and
 * piece_grid_layout restate the result in the pairs nesting's terms, so both kinds can be
 * compared.
 */
#include "PieceNesting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

std::int64_t fitting(double room, double cell, double cl) {
    if (!(cell > 0)) return 0;
    // cl, then per piece its cell and cl.
    const double n = std::floor((room - cl) / (cell + cl));
    if (!(n >= 1)) return 0;
    return n > 1e15 ? static_cast<std::int64_t>(1e15) : static_cast<std::int64_t>(n);
}

TPieceSheet grid(const TSegmentPiece& piece, double x_sheet, double y_sheet, double cl,
                 double margin, double x_origin, double rotation) {
    TPieceSheet sheet;
    sheet.width = x_sheet;
    sheet.height = y_sheet;
    sheet.outline = sheet_outline(x_sheet, y_sheet, x_origin);
    sheet.rotation = rotation;
    // The turned piece's reach along x and y: its reach before turning, by -rotation.
    const double right = piece_support(piece, -rotation);
    const double left = piece_support(piece, 180 - rotation);
    const double top = piece_support(piece, 90 - rotation);
    const double bottom = piece_support(piece, 270 - rotation);
    // The cell is the turned piece's axis-parallel extent: the reference point sits `left` from
    // the cell's left side and `bottom` above its floor.
    sheet.cell_width = right + left;
    sheet.cell_height = top + bottom;
    sheet.columns = fitting(x_sheet - 2 * margin, sheet.cell_width, cl);
    sheet.rows = fitting(y_sheet - 2 * margin, sheet.cell_height, cl);
    sheet.count = sheet.columns * sheet.rows;
    // A sheet with a positive x_origin spans 0 to x_sheet; any other spans −x_sheet to 0.
    const double x0 = (x_origin > 0 ? 0 : -x_sheet) + margin;
    for (std::int64_t i = 0; i < sheet.columns; ++i)
        for (std::int64_t j = 0; j < sheet.rows; ++j) {
            // Columns fill whole, one after another, until the drawn cap is reached; count still
            // holds every copy that fits.
            if (std::ssize(sheet.placements) >= max_drawn_copies) return sheet;
            const double x = x0 + cl + static_cast<double>(i) * (sheet.cell_width + cl) + left;
            const double y =
                margin + cl + static_cast<double>(j) * (sheet.cell_height + cl) + bottom;
            sheet.placements.push_back({rotation, {x, y}});
        }
    return sheet;
}

} // namespace

TPieceSheet lay_out_pieces(const TSegmentPiece& piece, double x_sheet, double y_sheet,
                           double clearance, double x_origin, double margin) {
    // Along the sheet or across it, whichever holds more.
    const TPieceSheet a =
        grid(piece, x_sheet, y_sheet, clearance, margin, x_origin, piece.box.angle);
    const TPieceSheet b =
        grid(piece, x_sheet, y_sheet, clearance, margin, x_origin, piece.box.angle + 90);
    // On a tie, the smallest rectangle's own angle is kept.
    return b.count > a.count ? b : a;
}

TPieceLayout piece_layout(const TSegmentPiece& piece, double W, double H, double clearance,
                          double margin) {
    TPieceLayout layout;
    // A negative clearance or margin is taken as zero here, not refused.
    const double cl = std::max(clearance, 0.0), m = std::max(margin, 0.0);
    layout.as_given = lay_out_pieces(piece, W, H, cl, 0, m);
    if (W != H) layout.turned = lay_out_pieces(piece, H, W, cl, H, m);
    return layout;
}

std::vector<TOutlinePart> placed_outline(const std::vector<TOutlinePart>& outline,
                                         const TPiecePlacement& at) {
    std::vector<TOutlinePart> out;
    out.reserve(outline.size());
    for (const TOutlinePart& part : outline)
        out.push_back(turned_part(part, at.rotation, at.offset.x, at.offset.y));
    return out;
}

TNestPiece nest_piece(const TSegmentPiece& piece) {
    TNestPiece n;
    n.outline = placed_outline(piece.outline, {piece.box.angle, {0, 0}});
    n.area = piece.area;
    return n;
}

TNestLayout piece_grid_layout(const TPieceSheet& sheet, bool turned, const TSegmentPiece& piece,
                              const TNestInput& input) {
    TNestLayout layout;
    layout.name = turned ? "grid turned" : "grid";
    layout.count = sheet.count;
    // The grid turns the piece by its smallest rectangle's angle, or a quarter more.
    const int quarter = static_cast<int>(std::lround((sheet.rotation - piece.box.angle) / 90));
    layout.places.reserve(sheet.placements.size());
    for (const TPiecePlacement& p : sheet.placements) {
        // This is the same mapping as grid_as_layout: the turned sheet rotates a quarter onto the
        // sheet as entered, and the other shifts right by the sheet width.
        if (turned)
            layout.places.push_back({{input.sheet_width - p.offset.y, p.offset.x}, quarter + 1});
        else
            layout.places.push_back({{p.offset.x + input.sheet_width, p.offset.y}, quarter});
    }
    finish_layout(layout, input);
    return layout;
}
