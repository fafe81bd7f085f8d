#pragma once
// What Save Cad writes for an .svg name, from the job's values rather than a view: the
// pattern's outline (Result tab) or both nested sheets (Sheet tab). The contour a cutter
// follows is the group "cut", the sheet outlines the group "sheet".

#include "ConeJob.h"
#include "OutlineDistance.h"
#include "VectorDrawing.h"

#include <string>
#include <string_view>
#include <vector>

// The outline to cut: the piece when the pattern is cut into pieces, else the sector or the
// cylinder's rectangle; empty when there is no pattern.
TVectorDrawing pattern_svg_drawing(const TWindowState& State, TLengthUnit Unit);

// The sheet as entered and the turned one, with every copy placed on them (the pieces' grid
// when cut into pieces) inside the nesting's margin, or the best layout on one sheet when that
// is shown instead: what the Sheet view shows.
TVectorDrawing sheet_svg_drawing(const TWindowState& State, TLengthUnit Unit);

// True for a file name ending in ".svg", any letter case.
bool is_svg_name(std::string_view FileName);

// Writes the drawing of the tab showing (1 Result, 2 Sheet; any other tab writes nothing and
// gives false) as SVG under FileName. When the file cannot be written, one message naming it
// and the system's reason goes to Sink, and an earlier file of that name stays as it was.
bool save_svg_file(int TabIndex, const TWindowState& State, const std::string& FileName,
                   const TMessageSink& Sink, TLengthUnit Unit = TLengthUnit::Millimetre);
