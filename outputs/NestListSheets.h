#pragma once
// The sheets of a nest list drawn and written from their values: a sheet's outline with every
// piece on it, into a view (the window's CAD view, a DXF file) or as a vector drawing (an SVG
// file), one file per sheet of the order.

#include "ConeJob.h"
#include "NestList.h"
#include "VectorDrawing.h"

#include <cstdint>
#include <string>
#include <vector>

class TCadDraw;

// The sheet's outline (group "sheet") and its pieces' outlines (group "cut").
TVectorDrawing nest_sheet_drawing(const TNestListSheet& sheet, const std::vector<TNestPart>& parts);

// The same into a view, each job in a colour of its own.
void draw_nest_sheet(TCadDraw& view, const TNestListSheet& sheet,
                     const std::vector<TNestPart>& parts);

// The cut list: each sheet (a run of equal sheets as one line) with its size, yield and
// remnant, the pieces of each job on it, and the sheets the order needs; one line each.
std::string nest_cut_list(const TNestListResult& result, const std::vector<TNestPart>& parts);

// The name the k-th sheet (from 1) is written under: the name itself for the first, "-k"
// before the extension for the others ("order.dxf", "order-2.dxf").
std::string nest_sheet_file_name(const std::string& file_name, std::int64_t k);

// Writes every sheet of the order, SVG for an ".svg" name and DXF otherwise. Stops at the first
// file that cannot be written, with one message naming it to Sink. True when all were written.
bool save_nest_sheets(const TNestListResult& result, const std::vector<TNestPart>& parts,
                      const std::string& file_name, const TMessageSink& Sink);
