#pragma once
// The Save Cad command of the Result and Sheet tabs: writes the drawing of one view as a
// CDL, DXF or IGES file, the format chosen by the file name's extension (an ".svg" name is
// written from the job's values instead, see JobSvg.h). The window shows the
// save dialog and calls this with the chosen name.

#include "ConeJob.h"

#include <string>

class TCadDraw;

// The save dialog's filter and default extension.
inline constexpr const char* save_cad_filter =
    "DXF Files (*.dxf)|*.dxf|CDL Files (*.cdl)|*.cdl|IGES Files (*.igs)|*.igs|SVG Files "
    "(*.svg)|*.svg|All Files (*.*)|*.*";
inline constexpr const char* save_cad_default_extension = "dxf";

// The view the command saves for the tab showing: 1 the Result view, 2 the Sheet view,
// null for any other tab.
TCadDraw* save_cad_view(int TabIndex, TCadDraw& ResultView, TCadDraw& SheetView);

// Sets the chosen view's CadType from FileName's extension (".CDL" CDL, ".IGS" IGES, anything
// else DXF) and writes its drawing under that very name. Layer 2 of the Result view (the
// pattern's dimensions) is hidden while writing, so a saved pattern holds only its outline,
// and is visible again afterwards in every case. When the file cannot be written, one message
// naming it and the system's reason goes to Sink, and an earlier file of that name stays as it
// was. True when written.
bool save_cad_file(TCadDraw& Chosen, TCadDraw& ResultView, const std::string& FileName,
                   const TMessageSink& Sink);
