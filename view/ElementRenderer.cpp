#include "ElementRenderer.h"

#include <cmath>
#include <numbers>

std::optional<DashKind> dash_for_linetype(int linetype) {
    switch (linetype) {
    case 0:
    case 1:
    case 21:
        return DashKind::Solid;
    case 2:
    case 22:
        return DashKind::Dot;
    case 3:
    case 23:
        return DashKind::DashDot;
    case 4:
    case 24:
        return DashKind::DashDotDot;
    default:
        return std::nullopt;
    }
}

TAlphaColor highlight_color(const TElement& E, TAlphaColor background) {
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

double normalise_degrees(double angle) {
    if (!std::isfinite(angle)) return 0;
    double a = std::fmod(angle, 360.0);
    if (a < 0) a += 360.0;
    if (a >= 360.0) a -= 360.0; // -1e-20 lands on 360 after the addition
    return a;
}

double arc_sweep(double start, double end) {
    start = normalise_degrees(start);
    end = normalise_degrees(end);
    if (end > start) return end - start;
    if (end < start) return 360 - (start - end);
    return 360;
}

int arc_segment_count(double r, double sweep, double xscale) {
    double n = 1;
    if (sweep > 0)
        n = std::trunc(std::abs(2 * std::numbers::pi * r) / (360 / std::abs(sweep)) * xscale);
    // Large or broken values only ever end at the upper bound.
    if (!(n < 3610)) return 360;
    const int count = static_cast<int>(n) / 10;
    if (count < 10) return 10;
    return count > 360 ? 360 : count;
}

bool plot_mode_accepts(int mode, const TElement& E, const std::array<bool, 255>& visible_layer) {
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
