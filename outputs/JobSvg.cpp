/*
 * Builds the SVG drawings Save Cad writes, taking them from the window state. Every drawing starts
 * with the group "cut", and the helpers reach that group as groups.front() for every contour.
 * Sheet edges go into a "sheet" group that takes the cut group's stroke width. sheet_svg_drawing
 * checks for a shown best layout first, then a pieces grid, and only then builds the cone or
 * cylinder grids. save_svg_file picks the drawing by tab and turns a failed write into one
 * message.
 */
#include "JobSvg.h"

#include "CutOutline.h"
#include "PieceNesting.h"
#include "PlateJob.h"
#include "SheetLayout.h"
#include "SvgFile.h"

#include <cctype>
#include <exception>

namespace {

TVectorDrawing drawing(TLengthUnit unit) {
    TVectorDrawing d;
    d.unit = unit;
    // The stroke is in the drawing's unit: 0.01 for inches, and 0.25 for every other unit.
    const double stroke = unit == TLengthUnit::Inch ? 0.01 : 0.25;
    // This must stay the first group created, because every helper below takes groups.front() as
    // the cut group.
    d.Group("cut").stroke_width = stroke;
    return d;
}

// The sheet's edges, in a group of their own beside the copies to cut.
void add_sheet_outline(TVectorDrawing& d, const TSheetRect& sheet) {
    TVectorGroup& outline = d.Group("sheet");
    outline.color = sheet_line_color;
    outline.stroke_width = d.groups.front().stroke_width;
    for (const TSegment& e : sheet.edges)
        outline.items.emplace_back(TVectorLine{e.from.x, e.from.y, e.to.x, e.to.y});
}

void add_sheet(TVectorDrawing& d, const TSheet& sheet, const std::optional<TCutOutline>& copy) {
    // A sheet holding no copies is left out entirely, outline included. Without an outline to cut,
    // only the sheet's edges are written.
    if (sheet.no_cones) return;
    add_sheet_outline(d, sheet.outline);
    if (!copy) return;
    for (const TPlacement& p : sheet.placements)
        add_cut_outline(d.groups.front(), *copy, p.apex);
}

// The best layout the Sheet view shows instead of the grids: one sheet from the origin.
void add_shown_layout(TVectorDrawing& d, const TShownLayout& layout, double width, double height) {
    // Centring the rectangle at half the width and height makes it span from the origin to (width,
    // height).
    add_sheet_outline(d, sheet_rect(width / 2, height / 2, width, height));
    for (const TPiecePlace& at : layout.places) {
        // Each place gets a cut of its own, made of the piece's outline parts moved to that place.
        TPieceCut cut;
        for (const TOutlinePart& part : layout.piece.outline)
            cut.parts.push_back(place_part(part, at));
        add_cut_outline(d.groups.front(), TCutOutline{std::move(cut)});
    }
}

void add_piece_sheet(TVectorDrawing& d, const TPieceSheet& sheet, const TSegmentPiece& piece) {
    add_sheet_outline(d, sheet.outline);
    for (const TPiecePlacement& at : sheet.placements)
        add_cut_outline(d.groups.front(),
                        TCutOutline{TPieceCut{placed_outline(piece.outline, at)}});
}

} // namespace

TVectorDrawing pattern_svg_drawing(const TWindowState& State, TLengthUnit Unit) {
    TVectorDrawing d = drawing(Unit);
    if (const auto cut = cut_outline(State)) add_cut_outline(d.groups.front(), *cut);
    return d;
}

TVectorDrawing sheet_svg_drawing(const TWindowState& s, TLengthUnit Unit) {
    TVectorDrawing d = drawing(Unit);
    if (s.shown_layout) {
        add_shown_layout(d, *s.shown_layout, s.sheet_width, s.sheet_height);
        return d;
    }
    if (s.piece) {
        const TPieceLayout pieces =
            piece_layout(*s.piece, s.sheet_width, s.sheet_height, s.clearance, s.sheet_margin);
        // A grid is written only when it holds at least one piece; the turned grid may be absent.
        if (pieces.as_given.count > 0) add_piece_sheet(d, pieces.as_given, *s.piece);
        if (pieces.turned && pieces.turned->count > 0) add_piece_sheet(d, *pieces.turned, *s.piece);
        return d;
    }
    // The same numbers the Calculate gave the Sheet view.
    const TSheetLayout layout =
        s.shape == TConeShape::cylinder
            ? cylinder_sheet_layout(s, s.sheet_width, s.sheet_height, s.sheet_margin)
            : sheet_layout({s.small_radius, s.large_radius, s.flat_angle, s.chord_x, s.height_y,
                            s.clearance, s.sheet_width, s.sheet_height, s.sheet_margin});
    // The outline is computed once and placed at each copy's apex on both sheets.
    const auto copy = cut_outline(s);
    add_sheet(d, layout.as_given, copy);
    if (layout.turned) add_sheet(d, *layout.turned, copy);
    return d;
}

bool is_svg_name(std::string_view FileName) {
    if (FileName.size() < 4) return false;
    std::string ext;
    // The last four characters are lower-cased; the cast to unsigned char keeps tolower defined
    // for bytes above 127.
    for (const char c : FileName.substr(FileName.size() - 4))
        ext += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

bool save_svg_file(int TabIndex, const TWindowState& State, const std::string& FileName,
                   const TMessageSink& Sink, TLengthUnit Unit) {
    if (TabIndex != 1 && TabIndex != 2) return false;
    const TVectorDrawing d =
        TabIndex == 1 ? pattern_svg_drawing(State, Unit) : sheet_svg_drawing(State, Unit);
    try {
        // write_svg's own result is returned; only an exception leads to the message, and then the
        // function returns false.
        return write_svg(d, FileName);
    } catch (const std::exception& e) {
        if (Sink) Sink("Could not save the drawing to " + FileName + "\n" + e.what());
    }
    return false;
}
