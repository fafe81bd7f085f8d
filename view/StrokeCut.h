#pragma once
// The parts of a stroke that lie inside a rectangle of pixels. A pan frame draws a thin strip
// of the bitmap, and Qt's stroker walks the whole of every stroke it is given, however little
// of it the clip lets through: handing it only the parts near the strip spares that work.

#include <array>

#include "ViewMapping.h"

// A rectangle of pixels, edges included.
struct TPixelArea {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

inline bool inside_area(const TPixelArea& A, double x, double y) {
    return x >= A.x0 && x <= A.x1 && y >= A.y0 && y <= A.y1;
}

// The cut of a segment that leaves Area somewhere (see cut_segment).
bool cut_crossing_segment(TPixel& a, TPixel& b, const TPixelArea& Area);

// Cuts the segment a-b to Area; false when nothing of it lies inside. Every stroke of a redraw
// asks, and nearly all lie inside: that answer takes no call.
inline bool cut_segment(TPixel& a, TPixel& b, const TPixelArea& Area) {
    if (inside_area(Area, a.x, a.y) && inside_area(Area, b.x, b.y)) return true;
    return cut_crossing_segment(a, b, Area);
}

// A part of an arc: start and sweep in degrees, clockwise on the screen like the arc's.
struct TSweep {
    double start = 0, sweep = 0;
};

// The parts inside Area of the arc of centre C and radius R (pixels) that starts at Start and
// runs Sweep degrees (0 < Sweep <= 360) clockwise on the screen, in the arc's own order; a
// part may start past 360. The circle crosses the lines of the four edges in at most eight
// points, so the arc falls into at most nine pieces. Returns the number of parts.
int arc_parts_inside(TPixel C, double R, double Start, double Sweep, const TPixelArea& Area,
                     std::array<TSweep, 9>& Parts);
