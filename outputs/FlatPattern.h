#pragma once
// The dimensioned flat pattern in the Result view, and the small drawing routines
// the window has always had. Window 2 means the Sheet view, any other value the
// Result view; a job without that view draws nothing. The geometry comes from
// PatternGeometry; these routines only put it into the view.

#include "CadDrawTypes.h"
#include "ConeJob.h"

#include <string_view>

// Sets the current colour and adds a line (z = 0) on the current layer.
void line2(TConeJob& job, TAlphaColor color, double x1, double y1, double x2, double y2,
           int Window);

// Sets the current layer and colour (the layer stays set) and adds an arc in view 1,
// counter-clockwise from start_angle to end_angle.
void arc2(TConeJob& job, int layer, TAlphaColor color, double center_x, double center_y,
          double start_angle, double end_angle, double radius, int Window);

// A filled rectangle element plus its four edges as lines in linecolor.
void rectangle2(TConeJob& job, TAlphaColor fillcolor, TAlphaColor linecolor, double center_x,
                double center_y, double rect_width, double rect_height, int Window);

// An open arrow head with its tip at (x, y) in the Result view: direction 1 up, 2 down,
// 3 right, 4 left; anything else draws nothing. Its size is the ring width / 7.
void arrow(TConeJob& job, TAlphaColor color, int direction, int pixels, double x, double y);

// The letter "X", "Y" or "A" stroked as lines centred on (x, y) in the Result view; other
// texts draw nothing.
void textout(TConeJob& job, double x, double y, std::string_view s);

// Fills the Result view with the pattern of radii small_rad < big_rad and sector angle Angle
// (degrees) with its Y, X and A dimensions, keeps it as job.Pattern and sets height_y. Shows
// a message and returns false, leaving the view and job.Pattern empty, when there is no
// such pattern.
bool drawpattern(TConeJob& job, double small_rad, double big_rad, double Angle);
