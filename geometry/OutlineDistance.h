#pragma once
// Exact distances between outlines made of straight segments and circular arcs, in the
// plane. Pieces to be cut are such outlines; nesting keeps them a clearance apart.

#include <vector>

struct TOutlineBox {
    double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
};

// A segment from (x1, y1) to (x2, y2), or an arc about (cx, cy) of radius r running
// counter-clockwise from start (radians) through sweep (0 < sweep <= 2 pi). An arc keeps
// its end points in x1, y1 (start) and x2, y2 (end).
struct TOutlinePart {
    bool arc = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double cx = 0, cy = 0, r = 0, start = 0, sweep = 0;
    TOutlineBox box; // kept by the functions below that make and move parts
};

TOutlinePart outline_segment(double x1, double y1, double x2, double y2);
// start and sweep in degrees, as drawings keep them.
TOutlinePart outline_arc(double cx, double cy, double r, double start_degrees,
                         double sweep_degrees);

// The part turned by quarter_turns * 90 degrees about the origin (exact: no rounding), then
// moved by (dx, dy).
TOutlinePart placed_part(const TOutlinePart& p, int quarter_turns, double dx, double dy);

// The part turned by any angle (degrees) about the origin, then moved by (dx, dy). Pieces
// laid along their smallest rectangle turn by such angles; nesting turns by quarters.
TOutlinePart turned_part(const TOutlinePart& p, double degrees, double dx, double dy);

// The smallest box holding the part (an arc's bulge included).
TOutlineBox part_box(const TOutlinePart& p);
TOutlineBox outline_box(const std::vector<TOutlinePart>& outline);

// The distance between two boxes; 0 when they touch or overlap.
double box_distance(const TOutlineBox& a, const TOutlineBox& b);

double point_part_distance(double x, double y, const TOutlinePart& p);

// The distance between two parts: 0 when they cross or touch.
double part_distance(const TOutlinePart& a, const TOutlinePart& b);

// The distance between two outlines, part by part; pairs whose boxes lie at least `enough`
// apart are skipped, so the answer is exact below `enough` and otherwise at least `enough`.
double outline_distance(const std::vector<TOutlinePart>& a, const std::vector<TOutlinePart>& b,
                        double enough);
