#include "Calculate.h"

#include "FillNesting.h"
#include "ConeGeometry.h"
#include "CylinderPattern.h"
#include "EntryReading.h"
#include "NumberText.h"
#include "PlateEntries.h"
#include "RectangleLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace {

constexpr const char* dimension_entries[] = {"DiameterA", "DiameterB", "HeightF", "Angle",
                                             "SideLength"};

// A message for the user; the first one that refuses something is the result's refusal.
void say(TCalcResult& r, const std::string& text) {
    r.messages.push_back(text);
}

void refuse(TCalcResult& r, const std::string& text, const std::string& entry = {}) {
    say(r, text);
    if (!r.refusal) r.refusal = TCalcRefusal{text, entry};
}

// The value of an entry the user filled; a refusal names the entry and says why.
bool read_entry(const std::string& text, const char* caption, double& value, std::string& refusal) {
    if (!read_expression(text, caption, value, refusal)) return false;
    if (value < 0) {
        refusal = std::string(caption) + " must be greater than 0";
        return false;
    }
    return true;
}

// A refused calculation no longer stands behind what the one before filled in: those entries
// empty, and the entries typed stay as typed.
void clear_computed_entries(TWindowControls& c, std::uint32_t text_color) {
    std::string* texts[] = {&c.DiameterA, &c.DiameterB, &c.HeightF, &c.Angle, &c.SideLength};
    std::uint32_t* colors[] = {&c.DiameterAColor, &c.DiameterBColor, &c.HeightFColor, &c.AngleColor,
                               &c.SideLengthColor};
    for (std::size_t i = 0; i < 5; ++i) {
        if (!c.Computed[i]) continue;
        texts[i]->clear();
        c.ComputedText[i].clear();
        *colors[i] = text_color;
        c.Computed[i] = false;
    }
}

bool is_cylinder(const TCalcResult& r) {
    return r.cone && r.cone->plate.shape == TConeShape::cylinder;
}

double margin_of(const TNestOptions& nest) {
    return nest.asked ? nest.margin : 0;
}

// The counts line of the grids: the sheet as entered, then turned when it is not square.
std::string sheets_text(const TWindowControls& c, std::int64_t as_given, bool turned,
                        std::int64_t count_turned) {
    std::string text = "Sheet:\r\n" + c.SheetWidth + " X " + c.SheetHeight + " = " +
                       std::to_string(as_given) + " pcs." + "\r\n";
    if (turned)
        text += "Sheet:\r\n" + c.SheetHeight + " X " + c.SheetWidth + " = " +
                std::to_string(count_turned) + " pcs.";
    return text;
}

std::string with_nesting(std::string text, const std::optional<TNesting>& nesting) {
    if (nesting) text += (text.ends_with("\r\n") ? "" : "\r\n") + nesting_text(*nesting);
    return text;
}

} // namespace

double sheet_number(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return 0;
    return v;
}

bool no_sheet_asked(const TWindowControls& controls) {
    const auto blank = [](const std::string& text) {
        return text.find_first_not_of(" \t") == std::string::npos;
    };
    return blank(controls.SheetWidth) && blank(controls.SheetHeight);
}

TSheetLayout cylinder_sheet_layout(const TWindowState& st, double sheet_width, double sheet_height,
                                   double margin) {
    return rectangle_sheet_layout(
        {st.width_x, st.height_y, st.clearance, sheet_width, sheet_height, margin});
}

std::string percent_text(double percent) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", percent);
    return buf;
}

std::string nesting_text(const TNesting& n) {
    const TNestLayout& best = n.layouts[n.best];
    std::string text = "Best: " + best.name + " = " + std::to_string(best.count) + " pcs., " +
                       percent_text(best.yield_percent) + " %";
    if (n.quantity)
        text += "\r\n" + std::to_string(n.quantity->pieces) +
                " pcs. = " + std::to_string(n.quantity->sheets) + " sheets, last " +
                std::to_string(n.quantity->last_sheet) + " pcs., " +
                percent_text(n.quantity->yield_percent) + " %";
    return text;
}

bool calculate_items(const TCalcEntries& entries, TCalcResult& r) {
    TWindowControls& c = r.controls;
    TWindowState& s = r.state;
    c.FaultEntry.clear();
    const auto refuse_entry = [&](const std::string& text, const std::string& entry) {
        c.FaultEntry = entry;
        refuse(r, text, entry);
        return false;
    };

    const std::string* texts[] = {&c.DiameterA, &c.DiameterB, &c.HeightF, &c.Angle, &c.SideLength};
    std::array<double, 5> value{};
    for (std::size_t i = 0; i < 5; ++i) {
        // What the solver filled in and nobody changed since is not a given.
        if (c.Computed[i] && *texts[i] == c.ComputedText[i]) continue;
        if (blank_entry(*texts[i])) continue;
        std::string refusal;
        if (!read_entry(*texts[i], dimension_caption(static_cast<TConeDimension>(i)), value[i],
                        refusal))
            return refuse_entry(refusal, dimension_entries[i]);
    }
    double clearance = 0;
    if (!blank_entry(c.ClearenceEdit)) {
        std::string refusal;
        if (!read_expression(c.ClearenceEdit, "Clearance", clearance, refusal))
            return refuse_entry(refusal, "ClearenceEdit");
    }

    // The plate entries follow the dimensions' rules: refused by name before anything is solved.
    const TPlateRead plate = read_plate_entries(c.Plate);
    if (!plate.ok()) return refuse_entry(plate.refusal, plate.entry);

    TConeInput input{
        value[dim_a], value[dim_b], value[dim_h], value[dim_angle],           value[dim_length],
        clearance,    c.FullCone,   c.TypedOrder, pointed_entry(c.DiameterB), plate.input};
    const TConeSolution solved = solve_cone(input);
    const TSolvedCone& cone = solved.cone;
    // A refused solve leaves the dimensions as far as it got, unless it says otherwise.
    if (solved.keeps_dimensions) {
        s.diameter_a = cone.diameter_a;
        s.diameter_b = cone.diameter_b;
        s.height_f = cone.height_f;
        s.cone_angle = cone.cone_angle;
        s.side_length = cone.side_length;
        s.clearance = cone.clearance;
        s.given_a = cone.given_a;
        s.given_b = cone.given_b;
        s.given_h = cone.given_h;
        s.given_angle = cone.given_angle;
        s.given_length = cone.given_length;
    }
    if (!solved.ok()) {
        std::string message = solved.refusal;
        std::string entry;
        if (solved.fault != dim_none) {
            entry = dimension_entries[solved.fault];
            // A refusal for want of a dimension names the entry to fill in, unless it does.
            const char* caption = dimension_caption(solved.fault);
            const bool absent =
                !(value[solved.fault] > 0) && !(solved.fault == dim_b && input.pointed);
            if (absent && message.find(caption) == std::string::npos)
                message = std::string(caption) + " is empty or 0. " + message;
        }
        if (solved.plate_fault) entry = "Thickness";
        return refuse_entry(message, entry);
    }
    s.large_radius = cone.large_radius;
    s.small_radius = cone.small_radius;
    s.flat_angle = cone.flat_angle;
    s.chord_x = cone.chord_x;
    s.inner_chord = cone.inner_chord;
    s.shape = cone.plate.shape;

    c.PlateResults = plate_result_lines(cone, plate.input, c.Plate.used());
    const std::uint32_t typed = entries.colours.entry_text;
    c.DiameterAColor = s.given_a ? typed : computed_color;
    c.DiameterBColor = s.given_b ? typed : computed_color;
    c.HeightFColor = s.given_h ? typed : computed_color;
    c.AngleColor = s.given_angle ? typed : computed_color;
    c.SideLengthColor = s.given_length ? typed : computed_color;
    c.Computed = {!s.given_a, !s.given_b, !s.given_h, !s.given_angle, !s.given_length};
    r.cone = cone;
    return true;
}

bool screen2(TCalcResult& r) {
    TWindowState& st = r.state;
    r.pattern.reset();
    const TPatternColors colors{st.pattern_color, st.dimension_color, st.angle_arc_color};
    if (is_cylinder(r)) {
        // The solve's width: the sector's width rule knows no rectangle.
        st.width_x = r.cone->width_x;
        r.pattern = cylinder_pattern(st.width_x, st.height_f, colors);
        if (!r.pattern) {
            refuse(r, "Error: the cylinder has no size");
            return false;
        }
    } else {
        st.width_x = pattern_width(st.flat_angle, st.large_radius, st.chord_x);
        if (const auto why = pattern_refusal(st.small_radius, st.large_radius, st.flat_angle)) {
            refuse(r, *why);
            return false;
        }
        // Arrow heads and letters grow with the ring of the solved cone.
        const double symbol_size = (st.large_radius - st.small_radius) / 7;
        // Not refused, so there is a pattern.
        r.pattern =
            flat_pattern({st.small_radius, st.large_radius, st.flat_angle, symbol_size, colors})
                .value();
    }
    st.height_y = r.pattern->height_y;
    st.dimensions = pattern_dimension_source(*r.pattern, r.controls.Plate.Units);
    do_result(r.controls, st.diameter_a, st.diameter_b, st.height_f, st.cone_angle, st.large_radius,
              st.small_radius, st.flat_angle, st.width_x, st.height_y, st.inner_chord,
              !r.controls.FullCone);
    return true;
}

void nest_layouts(const TNestOptions& options, TCalcResult& r, TNestInput input,
                  std::vector<TNestLayout> grids, bool pairs) {
    TNesting n;
    n.input = std::move(input);
    // The grid with more pieces (the sheet as entered on a tie) is what the Sheet view shows
    // unless the best layout is. Found among the grids themselves: a square sheet has no
    // turned grid, so whatever follows the first grid may be a pairs layout.
    std::size_t better_grid = 0;
    for (std::size_t i = 1; i < grids.size(); ++i)
        if (grids[i].count > grids[better_grid].count) better_grid = i;
    const bool any_grid = !grids.empty();
    n.layouts = std::move(grids);
    if (pairs)
        for (TNestLayout& l : pair_layouts(n.input))
            n.layouts.push_back(std::move(l));
    // Best of all also tries the lattice turned any way and fills the strip the others leave.
    if (options.show_best)
        for (TNestLayout& l : filled_layouts(n.input, n.layouts))
            n.layouts.push_back(std::move(l));
    r.state.shown_layout.reset();
    if (n.layouts.empty()) return;
    n.best = best_layout(n.layouts);
    n.shown_best = options.show_best;
    n.chosen = n.shown_best || !any_grid ? n.best : better_grid;
    n.quantity = sheets_for(options.quantity, n.layouts[n.chosen], n.input);
    if (n.shown_best) r.state.shown_layout = TShownLayout{n.input.piece, n.layouts[n.best].places};
    r.nesting = std::move(n);
}

void nesting_stage(const TCalcEntries& entries, TCalcResult& r) {
    r.nesting.reset();
    if (!entries.nest.asked || !r.sheet) return;
    const TSheetLayout& grid = *r.sheet;
    const TWindowState& st = r.state;
    TNestInput in;
    in.sheet_width = st.sheet_width;
    in.sheet_height = st.sheet_height;
    in.clearance = st.clearance;
    in.margin = entries.nest.margin;
    // No pattern, no sheet or a refused nesting: nothing to choose from.
    if ((!grid.piece && !grid.rectangle) || grid.size_missing || !grid.refusal.empty() ||
        grid.as_given.no_cones)
        return;
    in.piece = grid.rectangle ? rectangle_piece(*grid.rectangle) : sector_piece(*grid.piece);
    std::vector<TNestLayout> grids{grid_as_layout(grid.as_given, false, in)};
    if (grid.turned) grids.push_back(grid_as_layout(*grid.turned, true, in));
    // A cylinder's rectangles: the grid with the sheet as entered or turned is the best there is.
    nest_layouts(entries.nest, r, std::move(in), std::move(grids), !grid.rectangle);
}

void sheet_stage(const TCalcEntries& entries, TCalcResult& r) {
    TWindowControls& c = r.controls;
    TWindowState& st = r.state;
    st.sheet_width = sheet_number(c.SheetWidth);
    st.sheet_height = sheet_number(c.SheetHeight);
    // The outputs written from values keep the margin the Sheet view keeps.
    st.sheet_margin = margin_of(entries.nest);
    st.shown_layout.reset();
    r.sheet.reset();
    r.nesting.reset();
    st.count_as_given = st.count_turned = 0;
    // Both sizes empty: the user wants the pattern only. A size that is there but
    // no size is said so, naming it.
    if (no_sheet_asked(c)) return;
    for (auto [text, caption, entry, size] :
         {std::tuple{&c.SheetWidth, "Sheet Width", "SheetWidth", st.sheet_width},
          {&c.SheetHeight, "Sheet Height", "SheetHeight", st.sheet_height}}) {
        std::string refusal;
        if (blank_entry(*text))
            refusal = std::string(caption) + " is empty: give both sheet sizes, or neither";
        else if (!(size > 0))
            refusal = std::string(caption) + ": \"" + *text +
                      "\" is not a size. Give a plain number greater than 0, e.g. 1250";
        if (!refusal.empty()) {
            c.FaultEntry = entry;
            refuse(r, refusal, entry);
            return;
        }
    }
    // The height of this run's pattern: after a refused drawing there is none.
    const double height_y = r.pattern ? r.pattern->height_y : 0;
    const double margin = margin_of(entries.nest);
    r.sheet = is_cylinder(r)
                  ? cylinder_sheet_layout(st, st.sheet_width, st.sheet_height, margin)
                  : sheet_layout({st.small_radius, st.large_radius, st.flat_angle, st.chord_x,
                                  height_y, st.clearance, st.sheet_width, st.sheet_height, margin});
    const TSheetLayout& layout = *r.sheet;
    if (layout.size_missing) say(r, "Sheet Size = 0");
    if (!layout.refusal.empty()) refuse(r, layout.refusal);
    if (layout.as_given.no_cones) say(r, "No Cones Defined");
    if (layout.turned && layout.turned->no_cones) say(r, "No Cones Defined");
    st.count_as_given = layout.count_as_given;
    st.count_turned = layout.count_turned;
    if (layout.too_large()) say(r, "Sheet layout too large to draw every piece");

    nesting_stage(entries, r);
    if (st.sheet_height > 0 && st.sheet_width > 0)
        c.Label17 = with_nesting(
            sheets_text(c, st.count_as_given, st.sheet_height != st.sheet_width, st.count_turned),
            r.nesting);
}

void pieces_stage(const TCalcEntries& entries, TCalcResult& r) {
    const TPiecesRequest& request = entries.pieces;
    if (!(request.any() || request.report) || !r.cone) return;
    TWindowState& st = r.state;
    TWindowControls& c = r.controls;
    // The piece weighs what the plate of the job weighs (its thickness, density and units).
    TPiecesRequest rq = request;
    const TPlateInput plate = read_plate_entries(c.Plate).input;
    rq.thickness = plate.thickness;
    rq.density = plate.density;
    rq.units = plate.units;
    // The margin belongs to the nesting that saves plate; without it the grid is as it was.
    const double margin = margin_of(entries.nest);
    // Auto chooses a piece the grid can place: the margin and then the clearance stay free
    // along every edge.
    r.pieces = cone_pieces(rq, *r.cone, st.sheet_width, st.sheet_height,
                           std::max(margin, 0.0) + std::max(st.clearance, 0.0));
    if (!r.pieces.pieces) {
        refuse(r, r.pieces.refusal);
        return;
    }
    const TConePieces& p = *r.pieces.pieces;
    if (request.cuts()) st.piece = p.piece;
    if (request.cuts())
        st.dimensions = {p.piece, p.bend_segments, st.dimensions.units};
    else
        st.dimensions.marks = p.bend_segments;
    if (!request.cuts() || !(st.sheet_width > 0) || !(st.sheet_height > 0)) return;

    r.piece_sheets = piece_layout(p.piece, st.sheet_width, st.sheet_height, st.clearance, margin);
    const TPieceLayout& layout = *r.piece_sheets;
    st.count_as_given = layout.as_given.count;
    st.count_turned = layout.turned ? layout.turned->count : 0;
    // Past the drawing limit the counts still hold every piece; the drawing does not.
    if (layout.as_given.count > max_drawn_copies ||
        (layout.turned && layout.turned->count > max_drawn_copies))
        say(r, "Sheet layout too large to draw every piece");
    // The whole pattern's layouts no longer apply: the pieces are nested instead.
    r.nesting.reset();
    if (entries.nest.asked) {
        TNestInput in{nest_piece(p.piece), st.sheet_width, st.sheet_height, st.clearance, margin};
        std::vector<TNestLayout> grids{piece_grid_layout(layout.as_given, false, p.piece, in)};
        if (layout.turned) grids.push_back(piece_grid_layout(*layout.turned, true, p.piece, in));
        nest_layouts(entries.nest, r, std::move(in), std::move(grids));
    }
    c.Label17 = with_nesting(
        sheets_text(c, st.count_as_given, layout.turned.has_value(), st.count_turned), r.nesting);
}

bool same_entries(const TCalcEntries& a, const TCalcEntries& b) {
    const auto texts = [](const TCalcEntries& e) {
        std::vector<std::string> out;
        const auto add = [&](const char*, const std::string& text) { out.push_back(text); };
        const TWindowControls& c = e.controls;
        visit_entries(c, add);
        visit_plate_entries(c.Plate, add);
        visit_pieces_entries(c.Pieces, add);
        for (const std::string* nest : {&c.NestShow, &c.NestMargin, &c.NestQuantity})
            out.push_back(*nest);
        return out;
    };
    return a.controls.FullCone == b.controls.FullCone && a.nest == b.nest && texts(a) == texts(b);
}

void do_result(TWindowControls& controls, double /*ld*/, double /*sd*/, double /*h*/, double /*ca*/,
               double lr, double sr, double Fa, double x, double y, double xcord, bool /*half*/) {
    controls.LargeRadius = myformat(lr);
    controls.SmallRadius = myformat(sr);
    controls.AngleA = myformat(Fa);
    controls.WidthX = myformat(x);
    controls.HeightY = myformat(y);
    controls.Cord = myformat(xcord);
}

TCalcEntries job_entries(const TConeJob& job, const TPiecesRequest& pieces) {
    const TWindowState& s = job.State;
    TCalcEntries e;
    e.controls = job.Controls;
    e.nest = job.NestOptions;
    e.pieces = pieces;
    e.colours = {s.pattern_color, s.little_cone_color, s.dimension_color, s.angle_arc_color,
                 s.entry_text_color};
    return e;
}

TCalcResult job_result(const TConeJob& job) {
    TCalcResult r = job.Result;
    r.controls = job.Controls;
    r.state = job.State;
    return r;
}

void take_result(TConeJob& job, TCalcResult result, std::size_t shown) {
    job.Controls = result.controls;
    // The folders are the window's, not the calculation's.
    TWindowState state = result.state;
    state.install_path = job.State.install_path;
    state.data_folder = job.State.data_folder;
    job.State = std::move(state);
    job.Result = std::move(result);
    if (job.ShowMessage)
        for (std::size_t i = shown; i < job.Result.messages.size(); ++i)
            job.ShowMessage(job.Result.messages[i]);
}

TCalcResult calculate(const TCalcEntries& entries) {
    return calculate_over(entries, TWindowState{});
}

TCalcResult calculate_over(const TCalcEntries& entries, const TWindowState& before) {
    TCalcResult r;
    r.state = before;
    // Nothing of the earlier job's sheet or piece stays beside the entries, whatever this one
    // gives.
    r.state.count_as_given = r.state.count_turned = 0;
    r.state.piece.reset();
    r.state.sheet_margin = 0;
    r.state.shown_layout.reset();
    r.state.dimensions = {};
    r.controls = entries.controls;
    TWindowControls& c = r.controls;
    for (std::string* label :
         {&c.LargeRadius, &c.SmallRadius, &c.AngleA, &c.WidthX, &c.HeightY, &c.Cord, &c.Label17})
        *label = "---";
    c.PlateResults.clear();
    TWindowState& s = r.state;
    s.pattern_color = entries.colours.pattern;
    s.little_cone_color = entries.colours.little_cone;
    s.dimension_color = entries.colours.dimension;
    s.angle_arc_color = entries.colours.angle_arc;
    s.entry_text_color = entries.colours.entry_text;

    if (!calculate_items(entries, r) || !screen2(r)) {
        clear_computed_entries(c, s.entry_text_color);
        return r;
    }
    r.calculated = true;

    // The user's expressions give way to their values.
    c.DiameterA = myformat(s.diameter_a);
    c.DiameterB = myformat(s.diameter_b);
    c.HeightF = myformat(s.height_f);
    c.Angle = myformat(s.cone_angle);
    c.SideLength = myformat(s.side_length);
    c.ClearenceEdit = myformat(s.clearance);
    const std::string* refilled[] = {&c.DiameterA, &c.DiameterB, &c.HeightF, &c.Angle,
                                     &c.SideLength};
    for (std::size_t i = 0; i < 5; ++i)
        c.ComputedText[i] = c.Computed[i] ? *refilled[i] : std::string();

    sheet_stage(entries, r);
    const bool sheet_ok = no_sheet_asked(c) || (r.sheet && r.sheet->refusal.empty());
    if (sheet_ok || !entries.pieces_need_sheet) pieces_stage(entries, r);
    return r;
}
