// IGES exchange in the fixed 80-column ASCII form: points (116), lines (110) and circular arcs
// (100), with an identity transformation matrix (124) that nothing references. Reading also
// applies the transformation matrices entries point at, and draws composite curves (102) through
// their members, conic arcs (104), copious data (106) and B-spline curves (126) as lines.
#pragma once

#include "CadDrawSettings.h"
#include "CadDrawTypes.h"
#include "CadTextFile.h"
#include "ReadReport.h"

#include <string>
#include <string_view>

class TTextSink;

// Writes the non-deleted points, lines and arcs on visible layers. The unit is
// millimetres when metric_machine is set, inches otherwise; coordinates are not scaled. A
// parameter record longer than the 64 parameter columns continues on further lines. Stores the
// name in cdl_filename. Throws std::system_error (the system's reason) when the file cannot be
// created or written; an earlier file of that name is then left as it was. Returns true.
bool write_iges(TSettings& Settings, const TElements& Elements, const std::string& FileName);
// The same text into Out, a file being saved or a string in memory; Name stands for the file name
// (stored and written into the start section).
void write_iges_to(TSettings& Settings, const TElements& Elements, const std::string& Name,
                   TTextSink& Out);

// Reads points, lines and arcs; replaces the elements unless merge_cad is set. Sets
// metric_machine from the unit name. False when the file cannot be opened (nothing changes)
// or a read fails part-way (the list then holds what was read: make_cad reads into a fresh
// list).
// Entities of other kinds are counted in Report->Skipped ("IGES 126"), the transformation
// matrix and the structure entities (400 and above) excepted. A file without any directory
// or parameter line, or without a drawable entity, reads as a failure with Report->Problem.
bool read_iges(TSettings& Settings, TElements& Elements, const std::string& FileName,
               TAlphaColor Background, TReadReport* Report = nullptr);
// The same read from a reader already open (on a file or on bytes); FileName is stored.
bool read_iges(TSettings& Settings, TElements& Elements, TLineReader& Reader,
               const std::string& FileName, TAlphaColor Background, TReadReport* Report = nullptr);

// Appends one line: the data, spaces up to column 80 less the sequence text, the sequence
// text, a line feed. Data longer than that space is written whole.
void write_igs(std::string& Out, std::string_view Data, std::string_view Sequence);

// n as decimal text padded on the left with zeros to Width characters.
std::string f_str(int Width, long long n);

// n spaces (none for n below 1).
std::string space_str(int n);
