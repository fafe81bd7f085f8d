#include "ConeTemplate.h"

#include "PatternGeometry.h"

namespace {

TVectorArc arc_of(const TArcPiece& a) {
    return {a.centre.x, a.centre.y, a.radius, a.start_angle, a.end_angle};
}

TVectorLine line_of(const TSegment& s) {
    return {s.from.x, s.from.y, s.to.x, s.to.y};
}

} // namespace

TVectorGroup pattern_outline(const TWindowState& State) {
    TVectorGroup g;
    g.id = "cut";
    const auto piece = piece_outline(State.small_radius, State.large_radius, State.flat_angle);
    if (!piece) return g;
    g.items = {arc_of(piece->outer), line_of(piece->right_edge), line_of(piece->left_edge)};
    // A cone to a point has no inner arc to cut.
    if (piece->inner.radius > 0) g.items.push_back(arc_of(piece->inner));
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
