// CDL, the drawing component's own line-oriented text format: one record a line, a keyword
// padded to its column, then values separated by commas.
#pragma once

#include "CadDrawSettings.h"
#include "CadDrawTypes.h"
#include "CadTextFile.h"

#include <string>

class TTextSink;

// Writes the valid arc-view entries, then the non-deleted elements on visible layers (points,
// lines, arcs, circles, arrows, leaders, witness lines). Stores the name in cdl_filename.
// Throws std::system_error (the system's reason) when the file cannot be created or written;
// an earlier file of that name is then left as it was. Returns true.
bool write_cdl(TSettings& Settings, const TElements& Elements, const std::string& FileName);
// The same text into Out, a file being saved or a string in memory; Name stands for the file name
// (stored).
void write_cdl_to(TSettings& Settings, const TElements& Elements, const std::string& Name,
                  TTextSink& Out);

// Reads points, lines, arcs, circles and arc-view entries; replaces the elements unless
// merge_cad is set (which it clears). Returns 0, or the system error code when the file cannot
// be opened (then nothing changes) or a read fails part-way (then the list holds what was read:
// make_cad reads into a fresh list).
int read_cdl(TSettings& Settings, TElements& Elements, const std::string& FileName,
             TAlphaColor Background);
// The same read from a reader already open (on a file or on bytes); FileName is stored.
int read_cdl(TSettings& Settings, TElements& Elements, TLineReader& Reader,
             const std::string& FileName, TAlphaColor Background);
