#pragma once
// A drawing as plain values for the outputs that are written straight from geometry (SVG,
// the tiled paper template): named groups of lines, counter-clockwise arcs and texts, in one
// length unit with y pointing up. Writers flip y for their own page.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <variant>
#include <vector>

enum class TLengthUnit { Millimetre, Inch };

// Millimetres in one unit: 1 or 25.4.
double millimetres_per_unit(TLengthUnit Unit);
// "mm" or "in", as SVG and the page texts write it.
const char* unit_suffix(TLengthUnit Unit);

struct TVectorLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Counter-clockwise from start_angle to end_angle (degrees); a sweep of 360 is a full circle.
struct TVectorArc {
    double cx = 0, cy = 0, radius = 0, start_angle = 0, end_angle = 0;
    // The counter-clockwise sweep in degrees, in (0, 360]; equal angles mean a full circle.
    double Sweep() const;
    double StartX() const;
    double StartY() const;
    double EndX() const;
    double EndY() const;
};

enum class TTextAnchor { Left, Centre, Right };

// A single line of text whose baseline starts (Left), is centred (Centre) or ends (Right) at
// (x, y); height is the font's size in the drawing's unit.
struct TVectorText {
    double x = 0, y = 0, height = 0;
    std::string text;
    TTextAnchor anchor = TTextAnchor::Left;
};

using TVectorItem = std::variant<TVectorLine, TVectorArc, TVectorText>;

struct TVectorBox {
    double left = 0, bottom = 0, right = 0, top = 0;
    double Width() const { return right - left; }
    double Height() const { return top - bottom; }
    bool Contains(double x, double y) const {
        return x >= left && x <= right && y >= bottom && y <= top;
    }
};

struct TVectorGroup {
    std::string id;                   // "cut", "marking", ...
    std::uint32_t color = 0xFF000000; // ARGB
    double stroke_width = 0.25;       // in the drawing's unit
    bool dashed = false;
    std::optional<TVectorBox> clip; // only what lies inside shows
    std::vector<TVectorItem> items;
};

struct TVectorDrawing {
    TLengthUnit unit = TLengthUnit::Millimetre;
    // A deque, so that a group in hand stays valid while more are added.
    std::deque<TVectorGroup> groups;

    // The group of that id, added at the end when missing.
    TVectorGroup& Group(const std::string& Id);
    bool Empty() const;
};

// The smallest box around the lines and arcs (texts are left out: their extent depends on a
// font); nullopt when there are none, all NaN when a coordinate is not finite.
std::optional<TVectorBox> stroke_extent(const TVectorDrawing& Drawing);
std::optional<TVectorBox> stroke_extent(const TVectorGroup& Group);

// A paper page: its size in millimetres, the drawing on it with (0, 0) at the paper's lower
// left corner, in millimetres.
struct TVectorPage {
    double width = 0, height = 0;
    TVectorDrawing drawing;
};
