#include "NestingStage.h"

#include "CadDraw.h"
#include "FillNesting.h"
#include "SheetDrawing.h"

#include <cstdio>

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

void nest_layouts(TConeJob& job, TNestInput input, std::vector<TNestLayout> grids, bool pairs) {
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
    if (job.NestOptions.show_best)
        for (TNestLayout& l : filled_layouts(n.input, n.layouts))
            n.layouts.push_back(std::move(l));
    job.State.shown_layout.reset();
    if (n.layouts.empty()) return;
    n.best = best_layout(n.layouts);
    n.shown_best = job.NestOptions.show_best;
    n.chosen = n.shown_best || !any_grid ? n.best : better_grid;
    n.quantity = sheets_for(job.NestOptions.quantity, n.layouts[n.chosen], n.input);
    if (n.shown_best)
        job.State.shown_layout = TShownLayout{n.input.piece, n.layouts[n.best].places};
    if (n.shown_best && job.SheetView) {
        job.SheetView->Elements().Clear();
        draw_layout_in(*job.SheetView, n.input.sheet_width, n.input.sheet_height,
                       n.layouts[n.best].places, n.input.piece.outline,
                       job.State.little_cone_color);
    }
    job.Nesting = std::move(n);
}

void nesting_stage(TConeJob& job) {
    job.Nesting.reset();
    if (!job.NestOptions.asked || !job.Sheet) return;
    const TSheetLayout& grid = *job.Sheet;
    const TWindowState& st = job.State;
    TNestInput in;
    in.sheet_width = st.sheet_width;
    in.sheet_height = st.sheet_height;
    in.clearance = st.clearance;
    in.margin = job.NestOptions.margin;
    // No pattern, no sheet or a refused nesting: nothing to choose from.
    if ((!grid.piece && !grid.rectangle) || grid.size_missing || !grid.refusal.empty() ||
        grid.as_given.no_cones)
        return;
    in.piece = grid.rectangle ? rectangle_piece(*grid.rectangle) : sector_piece(*grid.piece);
    std::vector<TNestLayout> grids{grid_as_layout(grid.as_given, false, in)};
    if (grid.turned) grids.push_back(grid_as_layout(*grid.turned, true, in));
    // A cylinder's rectangles: the grid with the sheet as entered or turned is the best there is.
    nest_layouts(job, std::move(in), std::move(grids), !grid.rectangle);
}
