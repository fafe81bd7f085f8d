#pragma once
// Clipping a straight segment to an axis-aligned box (Liang-Barsky), for the screen's strokes and
// for the dimensions' texts alike.

// The segment from (ax, ay) running (dx, dy) for t from 0 to 1: the part of it inside the box
// x0..x1 by y0..y1 is t0..t1. False, leaving t0 and t1 undefined, when no part lies inside.
bool clip_segment_to_box(double ax, double ay, double dx, double dy, double x0, double y0,
                         double x1, double y1, double& t0, double& t1);
