/*
 * Turns a nest list result into drawings, text and files. each_placed_part walks every placement
 * on a sheet. For each outline part of the placed piece, already turned and moved, it calls a
 * callback with the part's index and whether this is the placement's first part.
 * nest_sheet_drawing and draw_nest_sheet both build on it. nest_cut_list writes the text summary.
 * save_nest_sheets writes one file per sheet needed, naming each through nest_sheet_file_name and
 * choosing SVG or DXF by that name.
 */
#include "NestListSheets.h"

#include "CadDraw.h"
#include "JobSvg.h"
#include "NumberText.h"
#include "SaveCad.h"
#include "SheetDrawing.h"
#include "SvgFile.h"
#include "ViewStrokes.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <numbers>

namespace {

// Degrees per radian: the outline parts hold their arcs in radians, and both drawings want
// degrees.
constexpr double degrees = 180 / std::numbers::pi;

// Colours that tell the jobs of a sheet apart in the view.
constexpr TAlphaColor job_colors[] = {0xFF000000, 0xFFC00000, 0xFF0060C0,
                                      0xFF008000, 0xFF8000A0, 0xFFB06000};

template <class F>
void each_placed_part(const TNestListSheet& sheet, const std::vector<TNestPart>& parts, F&& f) {
    for (const TPartPlace& place : sheet.places) {
        bool first = true;
        // place.part indexes parts and must be a valid index into it.
        for (const TOutlinePart& part : parts[place.part].piece.outline) {
            // quarter_turns and at are this copy's turn and position.
            f(place.part, first,
              placed_part(part, place.place.quarter_turns, place.place.at.x, place.place.at.y));
            first = false;
        }
    }
}

} // namespace

TVectorDrawing nest_sheet_drawing(const TNestListSheet& sheet,
                                  const std::vector<TNestPart>& parts) {
    TVectorDrawing d;
    TVectorGroup& outline = d.Group("sheet");
    outline.color = sheet_line_color;
    const double w = sheet.width, h = sheet.height;
    // The four edges form a closed loop from the origin to (w, h).
    outline.items = {TVectorLine{0, 0, w, 0}, TVectorLine{w, 0, w, h}, TVectorLine{w, h, 0, h},
                     TVectorLine{0, h, 0, 0}};
    TVectorGroup& cut = d.Group("cut");
    each_placed_part(sheet, parts, [&](std::size_t, bool, const TOutlinePart& p) {
        // An arc runs from start to start + sweep, both converted to degrees; every other part is
        // a straight line.
        if (p.arc)
            cut.items.emplace_back(
                TVectorArc{p.cx, p.cy, p.r, p.start * degrees, (p.start + p.sweep) * degrees});
        else
            cut.items.emplace_back(TVectorLine{p.x1, p.y1, p.x2, p.y2});
    });
    return d;
}

void draw_nest_sheet(TCadDraw& view, const TNestListSheet& sheet,
                     const std::vector<TNestPart>& parts) {
    // The rectangle is centred at half the sheet's size, so it spans from the origin like the
    // places.
    draw_rect(view, sheet_fill_color, sheet_line_color,
              sheet_rect(sheet.width / 2, sheet.height / 2, sheet.width, sheet.height));
    each_placed_part(sheet, parts, [&](std::size_t part, bool first, const TOutlinePart& p) {
        // The colour follows the part's job, so every copy of one job shares a colour.
        const TAlphaColor color = job_colors[part % std::size(job_colors)];
        // The first part on the copies' arc layer, the rest on their edge layer, as the sheets
        // of one job are drawn.
        const int layer = first && p.arc ? copy_arc_layer : copy_edge_layer;
        view.CadSettings().current_layer = layer;
        if (p.arc)
            draw_arc(view, layer, color,
                     {{p.cx, p.cy}, p.r, p.start * degrees, (p.start + p.sweep) * degrees});
        else
            draw_segment(view, color, {{p.x1, p.y1}, {p.x2, p.y2}});
    });
}

std::string nest_cut_list(const TNestListResult& r, const std::vector<TNestPart>& parts) {
    std::string text;
    char line[512];
    // Sheet numbers start at 1, and each entry stands for s.copies equal sheets. Example: entries
    // of 3 and 1 copies print "Sheets 1 to 3" and "Sheet 4".
    std::int64_t first = 1;
    for (const TNestListSheet& s : r.sheets) {
        const std::int64_t last = first + s.copies - 1;
        const std::string which =
            first == last ? "Sheet " + std::to_string(first)
                          : "Sheets " + std::to_string(first) + " to " + std::to_string(last);
        // The yield is printed to one decimal; the sizes go through myformat.
        std::snprintf(line, sizeof line, "%s: %s x %s, yield %.1f %%, remnant %s x %s\n",
                      which.c_str(), myformat(s.width).c_str(), myformat(s.height).c_str(),
                      s.yield_percent, myformat(s.remnant.width).c_str(),
                      myformat(s.remnant.height).c_str());
        text += line;
        // s.counts is indexed like parts; a job with no copies on this sheet is left out.
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (s.counts[i] > 0)
                text += "  " + parts[i].name + ": " + std::to_string(s.counts[i]) + "\n";
        first = last + 1;
    }
    // The total printed is r.sheets_needed as given, not a sum of the entries' copies.
    text += "Sheets needed: " + std::to_string(r.sheets_needed) + "\n";
    return text;
}

std::string nest_sheet_file_name(const std::string& file_name, std::int64_t k) {
    // For k of 1 or less, the name is returned unchanged.
    if (k <= 1) return file_name;
    const std::filesystem::path path(file_name);
    std::filesystem::path named = path;
    // Example: "jobs/order.dxf" with k 3 becomes "jobs/order-3.dxf"; a name with no extension just
    // gets "-3" appended.
    named.replace_filename(path.stem().string() + "-" + std::to_string(k) +
                           path.extension().string());
    return named.string();
}

bool save_nest_sheets(const TNestListResult& result, const std::vector<TNestPart>& parts,
                      const std::string& file_name, const TMessageSink& Sink) {
    // k runs from 0 over every sheet needed, and nth_sheet maps it to its sheet entry. A null
    // entry ends the save with false and no message.
    for (std::int64_t k = 0; k < result.sheets_needed; ++k) {
        const TNestListSheet* sheet = nth_sheet(result, k);
        if (!sheet) return false;
        const std::string name = nest_sheet_file_name(file_name, k + 1);
        // The number goes before the extension, so the test on the numbered name gives every file
        // of the order the same format.
        if (is_svg_name(name)) {
            try {
                write_svg(nest_sheet_drawing(*sheet, parts), name);
            } catch (const std::exception& e) {
                if (Sink) Sink("Could not save the drawing to " + name + "\n" + e.what());
                // The first file that fails stops the save; files already written stay on disk.
                return false;
            }
            continue;
        }
        // A fresh view is drawn for this sheet alone and passed twice, as both of the views that
        // save_cad_file takes.
        TCadDraw view;
        draw_nest_sheet(view, *sheet, parts);
        if (!save_cad_file(view, view, name, Sink)) return false;
    }
    return true;
}
