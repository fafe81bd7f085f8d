#pragma once
// The small rules of element rendering, kept apart from the view so that they
// read (and test) on their own.

#include <optional>

#include "CadDrawTypes.h"
#include "Canvas.h"

// The dash kind of a line type; none for a line type that keeps the pen's.
std::optional<DashKind> dash_for_linetype(int linetype);

// The colour an element is drawn in: highlights 1 to 7 override the line
// colour of points, lines, arcs and circles.
TAlphaColor highlight_color(const TElement& E, TAlphaColor background);

// An angle in degrees brought into [0, 360).
double normalise_degrees(double angle);

// Counter-clockwise sweep from start to end in degrees, both normalised first;
// equal angles sweep the full 360.
double arc_sweep(double start, double end);

// Line segments for an arc of radius r and sweep degrees at xscale pixels per
// unit: one per 10 pixels of arc length, never fewer than 10 or more than 360.
int arc_segment_count(double r, double sweep, double xscale);

// The plot mode's choice of elements: 0 all, 1 visible layers, 2 the group,
// 3 fresh copies, 4 visible layers (the caller stops after 200).
bool plot_mode_accepts(int mode, const TElement& E, const std::array<bool, 255>& visible_layer);
