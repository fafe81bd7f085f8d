#include "ConeSolver.h"

#include "CadCalcFMX.h"
#include "CadDraw.h"
#include "FlatPattern.h"
#include "SheetNesting.h"
#include "ExpressionParser.h"

#include <charconv>
#include <cmath>

namespace {

constexpr double degrees_per_radian = 57.295779513082320877;
constexpr double half_pi = 1.5707963267948966;
constexpr double two_pi = 6.283185307179586;
constexpr double pi = 3.1415926535897932385;

double sin_deg(double a) {
    return std::sin(a / degrees_per_radian);
}
double cos_deg(double a) {
    return std::cos(a / degrees_per_radian);
}
double tan_deg(double a) {
    return std::tan(a / degrees_per_radian);
}

void show(const TConeJob& job, const std::string& text) {
    if (job.ShowMessage) job.ShowMessage(text);
}

// The horizontal run of a wall of length L at angle theta: the x of the point
// at that angle on the circle of radius L about the origin.
double wall_run(double L, double theta) {
    TCadCalcFMX calc;
    TDArc arc;
    arc.r = L;
    TDPoint p;
    calc.PointArcAngle(arc, theta, p);
    return p.x;
}

} // namespace

bool calculate_items(TConeJob& job) {
    TWindowControls& c = job.Controls;
    TWindowState& s = job.State;
    const TWindowState before = s;

    s.diameter_a = parsew(c.DiameterA);
    s.diameter_b = parsew(c.DiameterB);
    s.height_f = parsew(c.HeightF);
    s.cone_angle = parsew(c.Angle);
    s.side_length = parsew(c.SideLength);
    s.clearance = parsew(c.ClearenceEdit);
    s.given_a = s.given_b = s.given_h = s.given_angle = s.given_length = false;

    double& A = s.diameter_a;
    double& B = s.diameter_b;
    double& H = s.height_f;
    double& theta = s.cone_angle;
    double& L = s.side_length;

    if (theta >= 90) {
        show(job, "Angle is too big");
        return false;
    }

    // Zero, negative or unreadable counts as not given.
    const bool a = A > 0, b = B > 0, h = H > 0, t = theta > 0, l = L > 0;

    if (h && a && b)
        s.given_a = s.given_b = s.given_h = true;
    else if (t && a && b)
        s.given_angle = s.given_a = s.given_b = true;
    else if (t && a && h)
        s.given_angle = s.given_a = s.given_h = true;
    else if (t && b && h)
        s.given_angle = s.given_b = s.given_h = true;
    else if (t && a && l)
        s.given_angle = s.given_a = s.given_length = true;
    else if (t && b && l)
        s.given_angle = s.given_b = s.given_length = true;
    else if (h && a && l)
        s.given_length = s.given_a = s.given_h = true;
    else if (h && b && l)
        s.given_length = s.given_b = s.given_h = true;

    if (!((a || b) && (h || l || t))) {
        show(job, "Must have at least one dia and two other dims.");
        return false;
    }

    if (t && b && h) {
        A = B + 2 * cos_deg(theta) * (H / sin_deg(theta));
    } else if (t && a && b) {
        H = tan_deg(theta) * (A - B) / 2;
    } else if (t && a && l) {
        B = A - 2 * wall_run(L, theta);
        H = tan_deg(theta) * (A - B) / 2;
    } else if (t && b && l) {
        A = B + 2 * wall_run(L, theta);
        H = tan_deg(theta) * (A - B) / 2;
    } else if (h && (a || b) && l) {
        // A wall shorter than the height has no run: nothing to solve.
        if (L < H) {
            s = before;
            show(job, "Length must be longer than Height");
            return false;
        }
        const double run = std::sqrt(L * L - H * H);
        if (a)
            B = A - 2 * run;
        else
            A = B + 2 * run;
    } else if (t && a && h) {
        B = A - 2 * cos_deg(theta) * (H / sin_deg(theta));
    }

    if (!(B > 0 && A > 0 && H > 0)) {
        show(job, "Not Enough Data Input");
        return false;
    }

    // Angle and length always follow from the diameters and the height.
    const double run = (A - B) / 2;
    double phi = std::atan(run / H);
    theta = (half_pi - phi) * degrees_per_radian;
    L = std::sqrt(run * run + H * H);

    phi = std::atan((A - B) * 0.5 / H);
    if (std::sin(phi) == 0 || std::cos(phi) == 0) {
        show(job, "Angle is too big");
        return false;
    }
    const double slant = H / std::cos(phi);
    s.large_radius = A / (2 * std::sin(phi));
    s.small_radius = s.large_radius - slant;
    s.flat_angle = two_pi * std::sin(phi);
    if (!c.FullCone) s.flat_angle = s.flat_angle / 2;
    if (s.flat_angle < pi) {
        s.chord_x = 2 * s.large_radius * std::sin(s.flat_angle / 2);
    } else {
        const double gap = two_pi - s.flat_angle;
        s.chord_x = 2 * s.large_radius * std::sin(gap / 2);
    }
    s.flat_angle = s.flat_angle * degrees_per_radian;

    c.DiameterAColor = s.given_a ? s.entry_text_color : computed_color;
    c.DiameterBColor = s.given_b ? s.entry_text_color : computed_color;
    c.HeightFColor = s.given_h ? s.entry_text_color : computed_color;
    c.AngleColor = s.given_angle ? s.entry_text_color : computed_color;
    c.SideLengthColor = s.given_length ? s.entry_text_color : computed_color;

    s.inner_chord = 2 * s.small_radius * std::cos((90 - s.flat_angle / 2) / degrees_per_radian);
    return true;
}

void do_result(TWindowControls& controls, double /*ld*/, double /*sd*/, double /*h*/, double /*ca*/,
               double lr, double sr, double Fa, double x, double y, double xcord, bool /*half*/) {
    controls.LargeRadius = myformat(lr);
    controls.SmallRadius = myformat(sr);
    controls.AngleA = myformat(Fa);
    controls.WidthX = myformat(x);
    controls.HeightY = myformat(y);
    controls.Cord = myformat(xcord);
}

bool CalculateClick(TConeJob& job) {
    if (job.ResultView) job.ResultView->Elements().Clear();
    if (!calculate_items(job)) return false;

    // The pattern is drawn solid.
    if (job.ResultView) job.ResultView->CadSettings().current_linetype = 21;
    screen2(job);

    // The user's expressions give way to their values, drawn or not.
    TWindowControls& c = job.Controls;
    const TWindowState& s = job.State;
    c.DiameterA = myformat(s.diameter_a);
    c.DiameterB = myformat(s.diameter_b);
    c.HeightF = myformat(s.height_f);
    c.Angle = myformat(s.cone_angle);
    c.SideLength = myformat(s.side_length);
    c.ClearenceEdit = myformat(s.clearance);

    sheet_stage(job);
    zoom_all(job, 1);
    zoom_all(job, 2);
    return true;
}

std::string myformat(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";

    // to_chars ignores the locale and rounds the binary value exactly.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 4);
    std::string text(buf, r.ptr);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    const bool negative = text.front() == '-';
    std::string digits = negative ? text.substr(1) : text;
    if (digits.starts_with("0.")) digits.erase(0, 1);
    // Only a value that rounds to nothing leaves "0" or "-0" here.
    if (digits == "0") return "0";
    return negative ? "-" + digits : digits;
}
