// DXF exchange: a minimal writer (an ENTITIES section with points, lines, arcs and circles)
// and a reader for points, lines, arcs, circles and old-style polylines.
#pragma once

#include "CadDrawSettings.h"
#include "CadDrawTypes.h"

#include <string>

// Writes the non-deleted elements on visible layers; arcs as drawn in plan. Stores the name in
// cdl_filename. A HEADER section with $INSUNITS comes first when dxf_insunits is set. Throws
// std::system_error when the file cannot be created or written; an earlier file of that name is
// then left as it was. Returns true.
bool write_dxf(TSettings& Settings, const TElements& Elements, const std::string& FileName);

// Reads the entities of a DXF file into Elements (replacing them unless merge_cad is set).
// Arcs on tilted planes get their view and, for the front and side planes, the arc-view
// matrix. False when the file cannot be opened (nothing changes).
bool read_dxf2(TSettings& Settings, TElements& Elements, const std::string& FileName,
               TAlphaColor Background);
