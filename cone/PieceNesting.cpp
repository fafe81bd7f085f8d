/*
 * Lays a segment piece out on a rectangular sheet in a grid of equal cells, each cell the piece's
 * reach along x and y once turned, and keeps whichever of two turns fits more copies. piece_layout
 * does this for the sheet as entered and, when it is not square, for the sheet turned.
 * placed_outline then moves an outline to any one of the resulting placements.
 */
#include "PieceNesting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

TPoint2 turned(TPoint2 p, double degrees) {
    const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// The turn comes before the shift, so the piece turns about its own origin and then lands at the
// offset.
TPoint2 placed(TPoint2 p, const TPiecePlacement& at) {
    const TPoint2 q = turned(p, at.rotation);
    return {q.x + at.offset.x, q.y + at.offset.y};
}

// Example: room 100, cell 20, cl 5 gives floor(95 / 25) = 3, since 5 + 3 * 25 = 80 fits and a
// fourth would need 105. A NaN or a count under one gives 0, and the cap of 1e15 keeps the cast in
// range.
std::int64_t fitting(double room, double cell, double cl) {
    if (!(cell > 0)) return 0;
    // cl, then per piece its cell and cl.
    const double n = std::floor((room - cl) / (cell + cl));
    if (!(n >= 1)) return 0;
    return n > 1e15 ? static_cast<std::int64_t>(1e15) : static_cast<std::int64_t>(n);
}

TPieceSheet grid(const TSegmentPiece& piece, double x_sheet, double y_sheet, double cl,
                 double x_origin, double rotation) {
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
    sheet.cell_width = right + left;
    sheet.cell_height = top + bottom;
    sheet.columns = fitting(x_sheet, sheet.cell_width, cl);
    sheet.rows = fitting(y_sheet, sheet.cell_height, cl);
    sheet.count = sheet.columns * sheet.rows;
    const double x0 = x_origin > 0 ? 0 : -x_sheet;
    for (std::int64_t i = 0; i < sheet.columns; ++i)
        for (std::int64_t j = 0; j < sheet.rows; ++j) {
            // Only the drawn placements stop here; count keeps the full columns times rows.
            if (std::ssize(sheet.placements) >= max_drawn_copies) return sheet;
            // Adding left puts the piece's leftmost point on its cell's left edge; adding bottom
            // does the same for its lowest point.
            const double x = x0 + cl + static_cast<double>(i) * (sheet.cell_width + cl) + left;
            const double y = cl + static_cast<double>(j) * (sheet.cell_height + cl) + bottom;
            sheet.placements.push_back({rotation, {x, y}});
        }
    return sheet;
}

} // namespace

TPieceSheet lay_out_pieces(const TSegmentPiece& piece, double x_sheet, double y_sheet,
                           double clearance, double x_origin) {
    // Along the sheet or across it, whichever holds more.
    const TPieceSheet a = grid(piece, x_sheet, y_sheet, clearance, x_origin, piece.box.angle);
    const TPieceSheet b = grid(piece, x_sheet, y_sheet, clearance, x_origin, piece.box.angle + 90);
    // On a tie the layout at the box's own angle is kept.
    return b.count > a.count ? b : a;
}

TPieceLayout piece_layout(const TSegmentPiece& piece, double W, double H, double clearance) {
    TPieceLayout layout;
    const double cl = std::max(clearance, 0.0);
    layout.as_given = lay_out_pieces(piece, W, H, cl, 0);
    // The turned sheet takes origin H, so it lies over x from 0 to H beside the first, which lies
    // left of x = 0.
    if (W != H) layout.turned = lay_out_pieces(piece, H, W, cl, H);
    return layout;
}

TOutline placed_outline(const TOutline& outline, const TPiecePlacement& at) {
    TOutline out;
    for (TPiecePart part : outline.parts) {
        // An arc moves by its centre and turns by adding the rotation to both end angles.
        if (part.is_arc) {
            part.arc.centre = placed(part.arc.centre, at);
            part.arc.start_angle += at.rotation;
            part.arc.end_angle += at.rotation;
        } else {
            part.line.from = placed(part.line.from, at);
            part.line.to = placed(part.line.to, at);
        }
        out.parts.push_back(part);
    }
    return out;
}
