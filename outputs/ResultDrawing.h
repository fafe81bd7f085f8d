#pragma once
// A calculation's result drawn into the views: the Result view shows the pattern (or the
// piece to cut, or the pattern with its bend lines), the Sheet view the sheets with their
// copies (or the pieces', or the best layout when that is shown). Both views are emptied first
// and fitted last; the views' drawing files declare the job's units. Nothing is computed here.

#include "ConeJob.h"

class TCadDraw;

// Either view may be null (a run without it draws nothing there).
void draw_result(const TCalcResult& result, TCadDraw* result_view, TCadDraw* sheet_view);

// With units chosen, the view's IGES file declares them and its DXF file carries $INSUNITS;
// unset units leave the view's file settings alone.
void apply_units(TCadDraw& view, const TPlateEntries& entries);
