/*
 * Draws the cone's flat pattern and its dimensioning into the job's views. The pattern is an
 * annular sector centred on the origin and symmetric about 90 degrees. Height Y and Width X are
 * drawn with arrows and stroked letters, and Angle A as a split arc. Every primitive picks its
 * view by window number and does nothing when that view is absent. drawpattern stores height_y in
 * the state. screen2 sets width_x, draws, and fills the result labels from both.
 */
#include "FlatPattern.h"

#include "CadDraw.h"
#include "ConeSolver.h"

#include <cmath>

namespace {

// The value of 180 divided by pi.
constexpr double degrees_per_radian = 57.29577951308232;

double sin_deg(double a) {
    return std::sin(a / degrees_per_radian);
}
double cos_deg(double a) {
    return std::cos(a / degrees_per_radian);
}

// Window 2 is the Sheet view; any other number means the Result view.
TCadDraw* view_of(TConeJob& job, int Window) {
    return Window == 2 ? job.SheetView : job.ResultView;
}

// Arrow heads and letters grow with the ring, not with the zoom.
double symbol_size(const TConeJob& job) {
    // For example, radii of 40 and 110 give a symbol size of 10 drawing units.
    return (job.State.large_radius - job.State.small_radius) / 7;
}

void set_layer(TConeJob& job, int Window, int layer) {
    if (TCadDraw* v = view_of(job, Window)) v->CadSettings().current_layer = layer;
}

// The letter and arrow strokes are dimensioning: always dimension_color, Result view.
void dim_line(TConeJob& job, double x1, double y1, double x2, double y2) {
    line2(job, job.State.dimension_color, x1, y1, x2, y2, 1);
}

void show(const TConeJob& job, const std::string& text) {
    if (job.ShowMessage) job.ShowMessage(text);
}

} // namespace

void line2(TConeJob& job, TAlphaColor color, double x1, double y1, double x2, double y2,
           int Window) {
    TCadDraw* v = view_of(job, Window);
    if (!v) return;
    v->SetDrawColor(color);
    v->MakeLine(x1, y1, 0, x2, y2, 0);
}

// Unlike line2, this sets the layer itself. Lines drawn after it land on the layer the last arc2
// or set_layer left current.
void arc2(TConeJob& job, int layer, TAlphaColor color, double center_x, double center_y,
          double start_angle, double end_angle, double radius, int Window) {
    TCadDraw* v = view_of(job, Window);
    if (!v) return;
    v->CadSettings().current_layer = layer;
    v->SetDrawColor(color);
    v->MakeArc(1, center_x, center_y, 0, radius, start_angle, end_angle);
}

// Besides the filled rectangle, its four edges are also stroked as lines in linecolor.
void rectangle2(TConeJob& job, TAlphaColor fillcolor, TAlphaColor linecolor, double center_x,
                double center_y, double rect_width, double rect_height, int Window) {
    TCadDraw* v = view_of(job, Window);
    if (!v) return;
    v->MakeRectangle(center_x, center_y, rect_width, rect_height, fillcolor, linecolor);
    const double left = center_x - rect_width / 2, right = center_x + rect_width / 2;
    const double bottom = center_y - rect_height / 2, top = center_y + rect_height / 2;
    line2(job, linecolor, left, bottom, right, bottom, Window);
    line2(job, linecolor, left, bottom, left, top, Window);
    line2(job, linecolor, right, top, right, bottom, Window);
    line2(job, linecolor, right, top, left, top, Window);
}

// The two barbs run from d-offset points to the tip at (x, y). Direction 1 has its barbs below, so
// it points up; 2 points down; 3 has its barbs to the left, so it points right; 4 points left. Any
// other direction draws nothing. Arrows always go to the Result view.
void arrow(TConeJob& job, TAlphaColor color, int direction, [[maybe_unused]] int pixels, double x,
           double y) {
    const double d = symbol_size(job);
    double ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0;
    switch (direction) {
    case 1:
        ax1 = x + d, ay1 = y - d, ax2 = x - d, ay2 = y - d;
        break;
    case 2:
        ax1 = x + d, ay1 = y + d, ax2 = x - d, ay2 = y + d;
        break;
    case 3:
        ax1 = x - d, ay1 = y - d, ax2 = x - d, ay2 = y + d;
        break;
    case 4:
        ax1 = x + d, ay1 = y - d, ax2 = x + d, ay2 = y + d;
        break;
    default:
        return;
    }
    line2(job, color, ax1, ay1, x, y, 1);
    line2(job, color, ax2, ay2, x, y, 1);
}

// The letter is stroked inside a box 2d wide around (x, y). Any text other than X, Y or A draws
// nothing.
void textout(TConeJob& job, double x, double y, std::string_view s) {
    const double d = symbol_size(job);
    if (s == "X") {
        dim_line(job, x + d, y + d, x - d, y - d);
        dim_line(job, x - d, y + d, x + d, y - d);
    } else if (s == "Y") {
        dim_line(job, x + d, y + d, x, y);
        dim_line(job, x - d, y + d, x, y);
        dim_line(job, x, y, x, y - d);
    } else if (s == "A") {
        dim_line(job, x + d, y - d, x, y + d);
        dim_line(job, x - d, y - d, x, y + d);
        dim_line(job, x + d / 2, y, x - d / 2, y);
    }
}

bool drawpattern(TConeJob& job, double small_rad, double big_rad, double Angle) {
    TWindowState& st = job.State;
    // Cleared before the checks, so a refused pattern leaves the Result view empty.
    if (job.ResultView) job.ResultView->Elements().Clear();

    const double r = small_rad, R = big_rad, Fa = Angle;
    // Written as negations so that a value that is not a number stops here too.
    if (!(r < R)) {
        show(job, "Error: Small radius is larger than big radius");
        return false;
    }
    if (!(Fa >= 1)) {
        show(job, "Error: Flat angle is less than 1 degree");
        return false;
    }

    // For example, Fa = 120 gives s = 30 and e = 150. (Xo, Yo) and (Xi, Yi) are the right outer
    // and inner corners; the left corners mirror them in x.
    const double s = 90 - Fa / 2, e = 90 + Fa / 2;
    const double Xo = R * cos_deg(s), Yo = R * sin_deg(s);
    const double Xi = r * cos_deg(s), Yi = r * sin_deg(s);
    const TAlphaColor dim = st.dimension_color;

    // Outline
    arc2(job, 1, st.pattern_color, 0, 0, s, e, R, 1);
    arc2(job, 1, st.pattern_color, 0, 0, s, e, r, 1);
    line2(job, st.pattern_color, Xo, Yo, Xi, Yi, 1);
    line2(job, st.pattern_color, -Xo, Yo, -Xi, Yi, 1);

    // The dimension lines below go on layer 2. The Angle A arcs set their own layer.
    set_layer(job, 1, 2);

    // Height Y: beside the pattern, from its lowest point up to the top of the outer arc.
    if (Fa > 180) {
        const double m = (R + Yo) / 2, x = Xo + 1.3 * R;
        line2(job, dim, Xo, Yo, Xo + 1.4 * R, Yo, 1);
        line2(job, dim, 0, R, Xo + 1.4 * R, R, 1);
        // The dimension line is broken R/8 above and below its middle m to leave room for the
        // letter.
        line2(job, dim, x, Yo, x, m - R / 8, 1);
        line2(job, dim, x, R, x, m + R / 8, 1);
        arrow(job, dim, 1, 5, x, R);
        arrow(job, dim, 2, 5, x, Yo);
        textout(job, x, m, "Y");
        st.height_y = std::fabs(Yo) + R;
    } else {
        const double x = 1.4 * Xo, q = R - Yi;
        line2(job, dim, Xi, Yi, 1.5 * Xo, Yi, 1);
        line2(job, dim, 0, R, 1.5 * Xo, R, 1);
        line2(job, dim, x, R, x, R - q / 4, 1);
        line2(job, dim, x, Yi, x, Yi + q / 4, 1);
        arrow(job, dim, 1, 5, x, R);
        arrow(job, dim, 2, 5, x, Yi);
        textout(job, x, Yi + q / 2, "Y");
        st.height_y = R - Yi;
    }

    // Width X: across the whole circle when the ends hang below the centre, else between the
    // outer corners, below the pattern.
    if (Fa > 180) {
        // The widest span is then the full diameter through the centre, so X is drawn along y = 0
        // from -R to R.
        line2(job, dim, R, 0, R - R / 1.3, 0, 1);
        line2(job, dim, -R, 0, R / 1.3 - R, 0, 1);
        arrow(job, dim, 3, 5, R, 0);
        arrow(job, dim, 4, 5, -R, 0);
        textout(job, 0, 0, "X");
    } else {
        // The width line sits below the corners by the pattern's height. With the figures above, w
        // = 50 - 80 = -30.
        const double w = Yo - (R - Yi);
        line2(job, dim, -Xo, Yo, -Xo, w, 1);
        line2(job, dim, Xo, Yo, Xo, w, 1);
        line2(job, dim, -Xo, w, -2.0 / 3 * Xo, w, 1);
        line2(job, dim, Xo, w, 2.0 / 3 * Xo, w, 1);
        arrow(job, dim, 3, 5, Xo, w);
        arrow(job, dim, 4, 5, -Xo, w);
        textout(job, 0, w, "X");
    }

    // Angle A on the mid radius, split around the top for the letter. A narrow sector keeps
    // its split inside the sector; a 10 degree gap would leave it.
    const double a = r + (R - r) / 2;
    // For example, Fa = 8 spans 86 to 94, and a gap of 2 gives arcs from 86 to 88 and from 92 to
    // 94. A gap of 5 would give reversed arcs such as 86 to 85.
    const double gap = Fa < 10 ? Fa / 4 : 5;
    arc2(job, 2, st.angle_arc_color, 0, 0, s, 90 - gap, a, 1);
    arc2(job, 2, st.angle_arc_color, 0, 0, 90 + gap, e, a, 1);
    textout(job, 0, a, "A");
    return true;
}

bool screen2(TConeJob& job) {
    TWindowState& st = job.State;
    // From 180 degrees on, the width is the full diameter. Below that it is chord_x, taken as it
    // is in the state.
    st.width_x = st.flat_angle >= 180 ? 2 * st.large_radius : st.chord_x;
    const bool drawn = drawpattern(job, st.small_radius, st.large_radius, st.flat_angle);
    // drawpattern has set height_y by now, and do_result reads it. The labels are written only
    // after a successful drawing.
    if (drawn)
        do_result(job.Controls, st.diameter_a, st.diameter_b, st.height_f, st.cone_angle,
                  st.large_radius, st.small_radius, st.flat_angle, st.width_x, st.height_y,
                  st.inner_chord, !job.Controls.FullCone);
    return drawn;
}
