// The element factory: the one way elements come into a drawing, with its limits and the
// running extents of the owning view.
#include "CadDrawFMXOps.h"

#include <cmath>

namespace {

// A NaN is never in range, so it can never reach the extents or a file.
bool in_range(double v) {
    return v >= -ELEMENT_COORD_LIMIT && v <= ELEMENT_COORD_LIMIT;
}

// Appends the element; Text is set on a text element, Highlight on any other.
int add_element(TElements& Elements, int Etype, TAlphaColor LineColor, double c1, double c2,
                double c3, double c4, double c5, double c6, TAlphaColor FillColor, int linetype,
                int layer, int Highlight, std::string_view Text, int view) {
    if (Etype != 15 && !check_max_min(Etype, c1, c2, c3, c4, c5, c6)) return 0;
    if (Etype == 3 && std::fabs(c5 - c6) < 0.0001) {
        c5 = 0.0;
        c6 = 360.0;
    }
    const int Index = Elements.Count();
    TElement& E = Elements.Add();
    E.SetEtype(Etype);
    if (Etype == 0) return Index; // an IGES placeholder carries nothing else

    const double c[6] = {c1, c2, c3, c4, c5, c6};
    for (int i = 1; i <= 6; ++i)
        E.SetCoord(i, c[i - 1]);
    E.SetLineColor(LineColor);
    E.SetFillColor(FillColor);
    E.SetLinetype(linetype);
    E.SetLayer(layer < 1 || layer > 254 ? 252 : layer);
    if (Etype == 5) {
        E.SetText(Text);
        E.SetHighlight(0);
    } else {
        E.SetHighlight(static_cast<std::uint8_t>(Highlight));
    }
    E.SetView(view < 1 ? 1 : view);

    if (linetype == 10 || linetype == 20) {
        // Construction lines: drawn, but they do not stretch the drawing.
        E.SetLinetype(linetype / 10);
    } else {
        E.SetDeleted(false);
        if (TElementsOwner* Owner = Elements.GetCaddraw()) set_max_min(Owner->CadSettings(), E);
    }
    return Index;
}

// Widens a box with min_x, min_y, max_x and max_y members (the settings' extents among them).
template <class Box> void widen(Box& S, double x, double y) {
    if (x > S.max_x) S.max_x = x;
    if (x < S.min_x) S.min_x = x;
    if (y > S.max_y) S.max_y = y;
    if (y < S.min_y) S.min_y = y;
}

double degrees_0_360(double a) {
    a = std::fmod(a, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

// The arc's ends and, wherever it passes an axis direction (0, 90, 180, 270 degrees from its
// centre), the point there, where it bulges beyond its ends: its exact box, whatever its sweep.
template <class Box> void widen_by_arc(Box& S, const TElement& E) {
    double X1 = 0.0, Y1 = 0.0, X2 = 0.0, Y2 = 0.0;
    get_arc_end_points(E, X1, Y1, X2, Y2);
    widen(S, X1, Y1);
    widen(S, X2, Y2);
    const double cx = E.Coord(1), cy = E.Coord(2), r = E.Coord(4);
    if (!std::isfinite(E.Coord(5)) || !std::isfinite(E.Coord(6))) return;
    const double sa = degrees_0_360(E.Coord(5));
    const double ea = degrees_0_360(E.Coord(6));
    // Counter-clockwise from start to end; equal angles make a full circle.
    const double Sweep = ea > sa ? ea - sa : 360.0 - (sa - ea);
    const double Dx[4] = {r, 0.0, -r, 0.0};
    const double Dy[4] = {0.0, r, 0.0, -r};
    for (int q = 0; q < 4; ++q) {
        double Past = std::fmod(90.0 * q - sa, 360.0);
        if (Past < 0.0) Past += 360.0;
        if (Past <= Sweep) widen(S, cx + Dx[q], cy + Dy[q]);
    }
}

// Widens a box by what the element draws in its plane; false for a type that draws no stroke.
template <class Box> bool widen_by_drawing(Box& S, const TElement& E) {
    switch (E.Etype()) {
    case 1:
        widen(S, E.Coord(1), E.Coord(2));
        return true;
    case 2:
        widen(S, E.Coord(1), E.Coord(2));
        widen(S, E.Coord(4), E.Coord(5));
        return true;
    case 3:
        widen_by_arc(S, E);
        return true;
    case 5:
        // A text with a size of its own (width c3, height c4) hangs from its anchor; one
        // without is sized by the screen and takes no room in the drawing.
        if (!(E.Coord(4) > 0) || !(E.Coord(3) >= 0)) return false;
        widen(S, E.Coord(1), E.Coord(2));
        widen(S, E.Coord(1) + E.Coord(3), E.Coord(2) - E.Coord(4));
        return true;
    default:
        return false;
    }
}

} // namespace

int make_element(TElements& Elements, int Etype, TAlphaColor LineColor, double c1, double c2,
                 double c3, double c4, double c5, double c6, TAlphaColor FillColor, int linetype,
                 int layer, int Highlight, int view) {
    const std::string Text = Etype == 5 ? str_int(Highlight) : std::string();
    return add_element(Elements, Etype, LineColor, c1, c2, c3, c4, c5, c6, FillColor, linetype,
                       layer, Highlight, Text, view);
}

int make_element(TElements& Elements, int Etype, TAlphaColor LineColor, double c1, double c2,
                 double c3, double c4, double c5, double c6, TAlphaColor FillColor, int linetype,
                 int layer, std::string_view Text, int view) {
    const int Highlight = Etype == 5 ? 0 : val_int(Text);
    return add_element(Elements, Etype, LineColor, c1, c2, c3, c4, c5, c6, FillColor, linetype,
                       layer, Highlight, Text, view);
}

bool check_max_min(int Etype, double& c1, double& c2, double& c3, double c4, double /*c5*/,
                   double /*c6*/) {
    switch (Etype) {
    case 1:
    case 2:
    case 3:
    case 4:
        if (!in_range(c1) || !in_range(c2)) return false;
        if (Etype != 1 && !in_range(c4)) return false;
        if (!in_range(c3)) c3 = 0.0;
        return true;
    default:
        return true;
    }
}

void set_max_min(TSettings& Settings, const TElement& E) {
    if (E.Etype() == 3 && E.Coord(6) - E.Coord(5) > 180.0) {
        // A long arc: its circle's box is close enough.
        widen(Settings, E.Coord(1) + E.Coord(4), E.Coord(2) + E.Coord(4));
        widen(Settings, E.Coord(1) - E.Coord(4), E.Coord(2) - E.Coord(4));
    } else {
        widen_by_drawing(Settings, E);
    }
    if (Settings.min_x < -EXTENT_LIMIT) Settings.min_x = -EXTENT_LIMIT;
    if (Settings.min_y < -EXTENT_LIMIT) Settings.min_y = -EXTENT_LIMIT;
    if (Settings.max_x > EXTENT_LIMIT) Settings.max_x = EXTENT_LIMIT;
    if (Settings.max_y > EXTENT_LIMIT) Settings.max_y = EXTENT_LIMIT;
}

bool drawn_box(const TElement& E, TDrawnBox& Box) {
    Box = {};
    return widen_by_drawing(Box, E) && Box.min_x <= Box.max_x && Box.min_y <= Box.max_y;
}
