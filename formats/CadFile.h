// Reading and writing a drawing in one of its three file formats: CDL (the component's own
// text format), DXF and IGES. The format is chosen by the settings' cad_type; the readers and
// writers work on a settings object and an element list, so they run with or without a view.
#pragma once

#include "CadDrawSettings.h"
#include "CadDrawTypes.h"
#include "CadFields.h"
#include "ReadReport.h"

#include <cstdint>
#include <string>
#include <string_view>

// A drawing without a view: its settings and elements, for batch work and tests. Drawing an
// element does nothing.
class TCadDocument final : public TElementsOwner {
  public:
    TCadDocument() : Elements(this) {}
    TCadDocument(const TCadDocument&) = delete;
    TCadDocument& operator=(const TCadDocument&) = delete;
    TSettings& CadSettings() override { return Settings; }
    void DrawSingleElement(const TElement&) override {}
    void Redraw() override {}

    TSettings Settings;
    TElements Elements;
};

// The format a file name's extension asks for: ".CDL" CDL, ".IGS" IGES (any letter case),
// anything else DXF.
int cad_type_from_extension(std::string_view FileName);

// Reads FileName into Elements with the reader for Settings.cad_type (any value other than 2
// or 3 reads CDL and stores 1). Resets the arc-view table first. Background is the colour the
// drawing is shown on: colours that would vanish on it are read as silver.
// Result: 0 after a CDL read, the system error code when the CDL file cannot be opened or
// read, -1 after a DXF or IGES read (0 when that read failed), -1 for an empty file name.
// A failed read changes neither the elements nor the settings the readers set. Report, when
// given, receives the entities skipped and why a read failed; a DXF or IGES file without a
// drawable entity fails (a CDL file of no element reads as an empty drawing).
int make_cad(TSettings& Settings, TElements& Elements, const std::string& FileName,
             TAlphaColor Background = 0, TReadReport* Report = nullptr);

// The same read from the bytes of a drawing file held in memory, by the same readers; Name
// stands for the file name (stored like it, and may be empty).
int make_cad_from_bytes(TSettings& Settings, TElements& Elements, std::string_view Bytes,
                        const std::string& Name, TAlphaColor Background = 0,
                        TReadReport* Report = nullptr);

// Writes the non-deleted elements on visible layers with the writer for Settings.cad_type
// (anything other than 2 or 3 writes CDL). Every writer throws std::system_error, which says
// why, when the file could not be written; an earlier file of that name survives a failure.
bool save_cad(TSettings& Settings, const TElements& Elements, const std::string& FileName);
// The bytes save_cad would write, made by the same writers in memory; Name stands for the
// file name (stored like it, and written into an IGES file's start section).
std::string save_cad_to_bytes(TSettings& Settings, const TElements& Elements,
                              const std::string& Name);
