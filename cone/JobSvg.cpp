/*
 * Builds the vector drawings that are saved as SVG. The pattern (tab 1) is a single "cut" group.
 * The sheet (tab 2) adds the sheet outlines in a "sheet" group, with every placed piece added to
 * the cut group. drawing() makes the cut group first, and the rest of the code reaches it as
 * groups.front(). When the state holds a cut piece, it replaces the sector built from the radii in
 * both drawings. save_svg_file picks the drawing by tab and reports a failed write to the sink.
 */
#include "JobSvg.h"

#include "PatternGeometry.h"
#include "PieceNesting.h"
#include "SheetLayout.h"
#include "SvgFile.h"

#include <cctype>
#include <numbers>

namespace {

// Piece coordinates are relative to the apex, so adding the apex puts the piece where it was
// placed on the sheet.
TVectorArc arc_at(const TArcPiece& a, TPoint2 apex) {
    return {apex.x + a.centre.x, apex.y + a.centre.y, a.radius, a.start_angle, a.end_angle};
}

TVectorLine line_at(const TSegment& s, TPoint2 apex) {
    return {apex.x + s.from.x, apex.y + s.from.y, apex.x + s.to.x, apex.y + s.to.y};
}

void add_piece(TVectorGroup& to, const TPieceOutline& piece, TPoint2 apex) {
    to.items.emplace_back(arc_at(piece.outer, apex));
    // A cone to a point has no inner arc to cut.
    if (piece.inner.radius > 0) to.items.emplace_back(arc_at(piece.inner, apex));
    to.items.emplace_back(line_at(piece.right_edge, apex));
    to.items.emplace_back(line_at(piece.left_edge, apex));
}

TVectorDrawing drawing(TLengthUnit unit) {
    TVectorDrawing d;
    d.unit = unit;
    // Inch drawings get a stroke of 0.01, any other unit 0.25.
    const double stroke = unit == TLengthUnit::Inch ? 0.01 : 0.25;
    d.Group("cut").stroke_width = stroke;
    return d;
}

void add_sheet(TVectorDrawing& d, const TSheet& sheet, const std::optional<TPieceOutline>& piece) {
    // A sheet marked no_cones adds nothing, not even its outline.
    if (sheet.no_cones) return;
    TVectorGroup& outline = d.Group("sheet");
    outline.color = sheet_line_color;
    outline.stroke_width = d.groups.front().stroke_width;
    for (const TSegment& edge : sheet.outline.edges)
        outline.items.emplace_back(line_at(edge, {0, 0}));
    // Without a piece outline, the sheet edge is drawn but no placements are.
    if (!piece) return;
    for (const TPlacement& p : sheet.placements)
        add_piece(d.groups.front(), *piece, p.apex);
}

// This draws the outline even when no piece fits, so its callers check count > 0 first.
void add_piece_sheet(TVectorDrawing& d, const TPieceSheet& sheet, const TSegmentPiece& piece) {
    TVectorGroup& outline = d.Group("sheet");
    outline.color = sheet_line_color;
    outline.stroke_width = d.groups.front().stroke_width;
    for (const TSegment& edge : sheet.outline.edges)
        outline.items.emplace_back(line_at(edge, {0, 0}));
    for (const TPiecePlacement& at : sheet.placements)
        add_outline(d.groups.front(), placed_outline(piece.outline, at));
}

} // namespace

void add_outline(TVectorGroup& to, const std::vector<TOutlinePart>& outline, TPoint2 at) {
    // Outline parts hold their angles in radians, as a start and a sweep, while vector arcs take
    // degrees from start to end. For example, start 0.5236 with sweep 1.0472 becomes an arc from
    // 30 to 90 degrees.
    constexpr double degrees = 180 / std::numbers::pi;
    for (const TOutlinePart& p : outline) {
        if (p.arc)
            to.items.emplace_back(TVectorArc{at.x + p.cx, at.y + p.cy, p.r, p.start * degrees,
                                             (p.start + p.sweep) * degrees});
        else
            to.items.emplace_back(TVectorLine{at.x + p.x1, at.y + p.y1, at.x + p.x2, at.y + p.y2});
    }
}

TVectorDrawing pattern_svg_drawing(const TWindowState& State, TLengthUnit Unit) {
    TVectorDrawing d = drawing(Unit);
    if (State.piece) {
        add_outline(d.groups.front(), State.piece->outline);
        return d;
    }
    if (const auto piece = piece_outline(State.small_radius, State.large_radius, State.flat_angle))
        add_piece(d.groups.front(), *piece, {0, 0});
    return d;
}

TVectorDrawing sheet_svg_drawing(const TWindowState& s, TLengthUnit Unit) {
    TVectorDrawing d = drawing(Unit);
    if (s.piece) {
        // The piece is laid out as it is and turned. Each layout with at least one piece gets its
        // own sheet outline.
        const TPieceLayout pieces =
            piece_layout(*s.piece, s.sheet_width, s.sheet_height, s.clearance);
        if (pieces.as_given.count > 0) add_piece_sheet(d, pieces.as_given, *s.piece);
        if (pieces.turned && pieces.turned->count > 0) add_piece_sheet(d, *pieces.turned, *s.piece);
        return d;
    }
    // The same numbers the Calculate gave the Sheet view.
    const TSheetLayout layout =
        sheet_layout({s.small_radius, s.large_radius, s.flat_angle, s.chord_x, s.height_y,
                      s.clearance, s.sheet_width, s.sheet_height});
    add_sheet(d, layout.as_given, layout.piece);
    if (layout.turned) add_sheet(d, *layout.turned, layout.piece);
    return d;
}

// The extension is compared in lower case, so "PLAN.SVG" passes, while a name shorter than four
// characters never does.
bool is_svg_name(std::string_view FileName) {
    if (FileName.size() < 4) return false;
    std::string ext;
    for (const char c : FileName.substr(FileName.size() - 4))
        ext += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

bool save_svg_file(int TabIndex, const TWindowState& State, const std::string& FileName,
                   const TMessageSink& Sink, TLengthUnit Unit) {
    // Any other tab writes nothing and sends no message.
    if (TabIndex != 1 && TabIndex != 2) return false;
    const TVectorDrawing d =
        TabIndex == 1 ? pattern_svg_drawing(State, Unit) : sheet_svg_drawing(State, Unit);
    if (write_svg(d, FileName)) return true;
    if (Sink) Sink("Could not save the drawing to " + FileName);
    return false;
}
