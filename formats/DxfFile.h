// DXF exchange: a minimal writer (an ENTITIES section with points, lines, arcs and circles)
// and a reader for what drawing programs write (DxfReader.cpp).
#pragma once

#include "CadDrawSettings.h"
#include "CadDrawTypes.h"
#include "CadTextFile.h"
#include "ReadReport.h"

#include <string>

class TTextSink;

// Writes the non-deleted elements on visible layers; arcs as drawn in plan. Stores the name in
// cdl_filename. A HEADER section with $INSUNITS comes first when dxf_insunits is set. Throws
// std::system_error when the file cannot be created or written; an earlier file of that name is
// then left as it was. Returns true.
bool write_dxf(TSettings& Settings, const TElements& Elements, const std::string& FileName);
// The same text into Out, a file being saved or a string in memory; Name stands for the file name
// (stored).
void write_dxf_to(TSettings& Settings, const TElements& Elements, const std::string& Name,
                  TTextSink& Out);

// Reads a DXF file into Elements (replacing them unless merge_cad is set): group code and
// value pairs; points, lines, arcs, circles, old-style polylines (with bulges, closing flags,
// polygon and polyface meshes), LWPOLYLINE, INSERT of the blocks in the BLOCKS section (which
// are drawn only where inserted), SPLINE and ELLIPSE (as lines within the chord tolerance of
// CurveGeometry.h). Arcs of the ENTITIES section on the axis planes get their view and, for
// the front and side planes, the arc-view matrix; polylines and insertions in other planes
// are placed by the arbitrary axis algorithm. Entities of other kinds are counted in
// Report->Skipped. False, with Report->Problem saying why, when the file cannot be opened
// (nothing changes), is a binary DXF, reads no drawable entity, or a read fails part-way (the
// list then holds what was read: make_cad reads into a fresh list).
bool read_dxf2(TSettings& Settings, TElements& Elements, const std::string& FileName,
               TAlphaColor Background, TReadReport* Report = nullptr);
// The same read from a reader already open (on a file or on bytes); FileName is stored.
bool read_dxf2(TSettings& Settings, TElements& Elements, TLineReader& Reader,
               const std::string& FileName, TAlphaColor Background, TReadReport* Report = nullptr);
