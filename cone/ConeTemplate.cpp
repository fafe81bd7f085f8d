#include "ConeTemplate.h"

#include <cmath>

namespace {

constexpr double degrees_per_radian = 57.29577951308232;

} // namespace

TVectorGroup pattern_outline(const TWindowState& State) {
    TVectorGroup g;
    g.id = "cut";
    const double r = State.small_radius, R = State.large_radius, Fa = State.flat_angle;
    // The same refusals as the drawing; negated so that NaN is refused too.
    if (!(r < R) || !(Fa >= 1) || !std::isfinite(R)) return g;
    const double s = 90 - Fa / 2, e = 90 + Fa / 2;
    const double c = std::cos(s / degrees_per_radian), sn = std::sin(s / degrees_per_radian);
    g.items.emplace_back(TVectorArc{0, 0, R, s, e});
    if (r > 0) g.items.emplace_back(TVectorArc{0, 0, r, s, e});
    g.items.emplace_back(TVectorLine{R * c, R * sn, r * c, r * sn});
    g.items.emplace_back(TVectorLine{-R * c, R * sn, -r * c, r * sn});
    return g;
}

TTemplateJob template_job(const TWindowControls& c) {
    TTemplateJob job;
    job.part_number = c.PartNumber;
    job.numbers = {
        "Diameter A: " + c.DiameterA + "   Diameter B: " + c.DiameterB,
        "Height: " + c.HeightF + "   Angle: " + c.Angle + "   Length: " + c.SideLength,
        c.FullCone ? "Full Cone" : "Half Cone",
        "Large Radius: " + c.LargeRadius + "   Small Radius: " + c.SmallRadius,
        "Angle A: " + c.AngleA + "   Width X: " + c.WidthX,
        "Height Y: " + c.HeightY + "   Inner Cord: " + c.Cord,
    };
    return job;
}

std::optional<TPatternTemplate> job_template(const TWindowControls& Controls,
                                             const TWindowState& State,
                                             const TTileSettings& Settings, TLengthUnit Unit) {
    const TVectorGroup outline = pattern_outline(State);
    if (outline.items.empty()) return std::nullopt;
    return pattern_template(outline, Unit, Settings, template_job(Controls));
}
