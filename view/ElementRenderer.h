#pragma once
// The small rules of element rendering, kept apart from the view so that they
// read (and test) on their own.

#include <optional>

#include "CadDrawTypes.h"
#include "Canvas.h"

// The dash kind of a line type; none for a line type that keeps the pen's.
// Inline: asked for every line and arc of a redraw.
inline std::optional<DashKind> dash_for_linetype(int linetype) {
    // Line types 21 to 24 dash as 1 to 4.
    switch (linetype >= 21 && linetype <= 24 ? linetype - 20 : linetype) {
    case 0:
    case 1:
        return DashKind::Solid;
    case 2:
        return DashKind::Dot;
    case 3:
        return DashKind::DashDot;
    case 4:
        return DashKind::DashDotDot;
    default:
        return std::nullopt;
    }
}

// The colour an element is drawn in: highlights 1 to 7 override the line
// colour of points, lines, arcs and circles.
// Inline: asked for every element of a redraw.
inline TAlphaColor highlight_color(const TElement& E, TAlphaColor background) {
    if (E.Etype() < 1 || E.Etype() > 4) return E.LineColor();
    switch (E.Highlight()) {
    case 1:
    case 8:
        return 0xFFFFFF00;
    case 2:
        return 0xFFFF0000;
    case 3:
        return background;
    case 5:
        return 0xFFFF00FF;
    case 7:
        return 0x00000063;
    default:
        return E.LineColor();
    }
}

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
inline bool plot_mode_accepts(int mode, const TElement& E,
                              const std::array<bool, 255>& visible_layer) {
    switch (mode) {
    case 0:
        return true;
    case 1:
    case 4:
        return E.Layer() >= 0 && E.Layer() <= 254 &&
               visible_layer[static_cast<std::size_t>(E.Layer())];
    case 2:
        return E.Highlight() == 2;
    case 3:
        return E.Highlight() == 5;
    default:
        return false;
    }
}
