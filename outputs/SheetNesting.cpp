/*
 * Reads the two sheet size entries and refuses a blank or non-positive one, naming it. It then
 * lays out copies of the flat pattern, or a cylinder's rectangle, on the sheet as entered and
 * turned, draws both into the Sheet view and writes the counts into Label17. sheet_stage drives
 * this: sheet_number parses the entries, and do_sheet keeps the layout in job.Sheet and the counts
 * in the window state. nesting_stage runs after it, and its job.Nesting text is appended to the
 * label. draw_sheet, draw_sheet_up_down and draw_little_cone draw a single sheet or copy without
 * keeping a layout.
 */
#include "SheetNesting.h"

#include "CadDraw.h"
#include "NestingStage.h"
#include "PlateJob.h"
#include "SheetDrawing.h"
#include "ViewStrokes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <tuple>

namespace {

void show(const TConeJob& job, const std::string& text) {
    if (job.ShowMessage) job.ShowMessage(text);
}

// Draws one laid-out sheet; a sheet without copies says so.
void put_sheet(TConeJob& job, const TSheet& sheet, const std::optional<TPieceOutline>& piece) {
    // The view also gets the "No Cones Defined" text; the message goes out even without a view.
    if (job.SheetView) draw_sheet_in(*job.SheetView, sheet, piece, job.State.little_cone_color);
    if (sheet.no_cones) show(job, "No Cones Defined");
}

bool blank(const std::string& text) {
    // Only spaces and tabs count as blank; an empty string is blank too.
    return text.find_first_not_of(" \t") == std::string::npos;
}

// A layout's sheet with its copies, sectors or a cylinder's rectangles.
void put_sheet(TConeJob& job, const TSheet& sheet, const TSheetLayout& layout) {
    // Without a rectangle the layout is a sector one and its piece outline is drawn.
    if (!layout.rectangle) return put_sheet(job, sheet, layout.piece);
    if (job.SheetView)
        draw_sheet_in(*job.SheetView, sheet, layout.rectangle, job.State.little_cone_color);
    if (sheet.no_cones) show(job, "No Cones Defined");
}

} // namespace

double sheet_number(std::string_view text) {
    // Spaces and tabs are trimmed and one leading '+' is dropped, since from_chars takes no '+'.
    // So " +12.5\t" gives 12.5, "++5" gives 0 and "-5" gives -5, which sheet_stage later refuses
    // as not greater than 0.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole trimmed text must parse, so "12mm" gives 0. "inf" and "nan" parse but are not
    // finite and give 0 too.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return 0;
    return v;
}

void draw_sheet_up_down(TConeJob& job, double x_sheet, double y_sheet, double new_x_origin) {
    if (job.SheetView)
        draw_rect(*job.SheetView, sheet_fill_color, sheet_line_color,
                  sheet_outline(x_sheet, y_sheet, new_x_origin));
}

void draw_little_cone(TConeJob& job, double small_rad, double big_rad, double Angle, double centerx,
                      double centery) {
    const auto piece = piece_outline(small_rad, big_rad, Angle);
    if (job.SheetView && piece)
        draw_copy(*job.SheetView, *piece, {centerx, centery}, job.State.little_cone_color);
}

std::int64_t draw_sheet(TConeJob& job, double x_sheet, double y_sheet, double small_rad,
                        double big_rad, double Angle, double cone_width, double cone_height,
                        double new_x_origin) {
    const TSheet sheet =
        lay_out_sheet(x_sheet, y_sheet, small_rad, big_rad, Angle, {cone_width, cone_height},
                      job.State.clearance, new_x_origin);
    // The outline is rebuilt from the same radii and angle that lay_out_sheet used.
    put_sheet(job, sheet, piece_outline(small_rad, big_rad, Angle));
    return sheet.count;
}

std::int64_t do_sheet(TConeJob& job, double sheet_height, double sheet_width, double sr, double lr,
                      double b, double lg) {
    TWindowState& st = job.State;
    if (job.SheetView) job.SheetView->Elements().Clear();
    // The height of this run's pattern: after a refused drawing there is none, and an earlier
    // job's height must not nest copies of a pattern nobody sees.
    const double height_y = job.Pattern ? job.Pattern->height_y : 0;
    const double margin = job.NestOptions.asked ? job.NestOptions.margin : 0;
    // A cylinder is nested from width_x and height_y of the window state. A cone is nested from
    // the sector's radii, angle, chord and this run's pattern height.
    job.Sheet = is_cylinder(job) ? cylinder_sheet_layout(st, sheet_width, sheet_height, margin)
                                 : sheet_layout({sr, lr, b, lg, height_y, st.clearance, sheet_width,
                                                 sheet_height, margin});
    const TSheetLayout& layout = *job.Sheet;

    if (job.SheetView) {
        // Room for every copy at once: growing a list of a million elements step by step
        // copies it again and again.
        std::size_t copies = layout.as_given.placements.size();
        if (layout.turned) copies += layout.turned->placements.size();
        constexpr std::size_t per_copy = 4, per_sheet = 6;
        // Four elements per copy and six per sheet, so 1000 copies reserve 4012. The cap at 2^30
        // keeps the cast to int in range.
        job.SheetView->Elements().Reserve(
            static_cast<int>(std::min<std::size_t>(per_copy * copies + 2 * per_sheet, 1u << 30)));
    }
    // Messages come in this order: missing size, the layout's refusal, then, after drawing, the
    // too-large note.
    if (layout.size_missing) show(job, "Sheet Size = 0");
    if (!layout.refusal.empty()) show(job, layout.refusal);
    put_sheet(job, layout.as_given, layout);
    if (layout.turned) put_sheet(job, *layout.turned, layout);
    st.count_as_given = layout.count_as_given;
    st.count_turned = layout.count_turned;

    if (layout.too_large()) show(job, "Sheet layout too large to draw every piece");
    // The sheet orientation that holds more copies decides the result.
    return std::max(st.count_as_given, st.count_turned);
}

bool no_sheet_asked(const TWindowControls& controls) {
    return blank(controls.SheetWidth) && blank(controls.SheetHeight);
}

// Parses both entries first, so the window state always holds the latest sizes, even when the
// stage refuses or nothing is asked.
void sheet_stage(TConeJob& job) {
    TWindowControls& c = job.Controls;
    TWindowState& st = job.State;
    st.sheet_width = sheet_number(c.SheetWidth);
    st.sheet_height = sheet_number(c.SheetHeight);
    // The outputs written from values keep the margin the Sheet view keeps.
    st.sheet_margin = job.NestOptions.asked ? job.NestOptions.margin : 0;
    // Any layout shown from an earlier run is forgotten before this one starts.
    st.shown_layout.reset();
    // Both sizes empty: the user wants the pattern only. A size that is there but
    // no size is said so, naming it.
    if (no_sheet_asked(c)) {
        if (job.SheetView) job.SheetView->Elements().Clear();
        st.count_as_given = st.count_turned = 0;
        return;
    }
    // Width is checked before height, and only the first refusal is shown. Its entry name goes to
    // FaultEntry, and the Sheet view and both counts are emptied.
    for (auto [text, caption, entry, size] :
         {std::tuple{&c.SheetWidth, "Sheet Width", "SheetWidth", st.sheet_width},
          {&c.SheetHeight, "Sheet Height", "SheetHeight", st.sheet_height}}) {
        std::string refusal;
        if (blank(*text))
            refusal = std::string(caption) + " is empty: give both sheet sizes, or neither";
        else if (!(size > 0))
            refusal = std::string(caption) + ": \"" + *text +
                      "\" is not a size. Give a plain number greater than 0, e.g. 1250";
        if (!refusal.empty()) {
            if (job.SheetView) job.SheetView->Elements().Clear();
            st.count_as_given = st.count_turned = 0;
            c.FaultEntry = entry;
            show(job, refusal);
            return;
        }
    }
    // Height is passed before width, as do_sheet takes them. lg is the pattern's chord.
    do_sheet(job, st.sheet_height, st.sheet_width, st.small_radius, st.large_radius, st.flat_angle,
             st.chord_x);
    nesting_stage(job);
    if (st.sheet_height > 0 && st.sheet_width > 0) {
        // The label repeats the entries as typed, not the parsed numbers. Width "1250" and height
        // "2500" give "1250 X 2500 = N pcs." and then the turned line "2500 X 1250 = M pcs.".
        std::string text = "Sheet:\r\n" + c.SheetWidth + " X " + c.SheetHeight + " = " +
                           std::to_string(st.count_as_given) + " pcs." + "\r\n";
        // A square sheet turned is the same sheet, so only one line is written.
        if (st.sheet_height != st.sheet_width)
            text += "Sheet:\r\n" + c.SheetHeight + " X " + c.SheetWidth + " = " +
                    std::to_string(st.count_turned) + " pcs.";
        if (job.Nesting)
            text += (text.ends_with("\r\n") ? "" : "\r\n") + nesting_text(*job.Nesting);
        c.Label17 = text;
    }
}

void zoom_all(TConeJob& job, int view) {
    // Any number other than 1 or 2 has no view and does nothing.
    TCadDraw* v = view == 1 ? job.ResultView : view == 2 ? job.SheetView : nullptr;
    if (!v) return;
    v->SetExtents();
    v->ZoomAll();
}
