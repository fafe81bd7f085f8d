// Colour codes of the three drawing file formats. Each format has a small palette; a colour
// is written as the code of its palette entry and a code reads back as that entry's colour.
#pragma once

#include "CadDrawTypes.h"

// CDL codes 0..15; a colour outside the palette is written as 10 (lime).
int get_cdl_color(TAlphaColor Colour);
// Code 0 reads as silver on a black background and 15 as silver on a white one, so that the
// element stays visible; 16 and above read as code 1, negative codes as silver.
TAlphaColor set_cdl_color(int Code, TAlphaColor Background);

// DXF colour numbers 0..15; a colour outside the palette (black among them) is written as 3.
int get_dxf_color(TAlphaColor Colour);
// 0 reads as black (silver on a black background), 16 as white, unknown numbers as lime.
TAlphaColor set_dxf_color(int Number, TAlphaColor Background);

// IGES colour numbers 0..8; related colours share a number, others are written as 3 (green).
int get_igs_color(TAlphaColor Colour);
// Numbers 0..15 (9..15 are the light variants); any other reads as lime.
TAlphaColor set_iges_color(int Number);
