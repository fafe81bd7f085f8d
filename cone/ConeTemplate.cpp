/*
 * Turns the solved cone in the window state into a cutting outline and the text lines of a
 * printable pattern template, and hands both to pattern_template. The outline is the cut piece
 * when the state holds one. Otherwise it is the whole annular sector built from the radii and the
 * flat angle. No template is made when no outline can be built.
 */
#include "ConeTemplate.h"

#include "ConeSolver.h"
#include "JobSvg.h"
#include "PatternGeometry.h"

namespace {

// Copies the arc unchanged, angles in the same unit as the arc piece.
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
    // A piece carries its own finished outline, so no sector is built from the radii.
    if (State.piece) {
        add_outline(g, State.piece->outline);
        return g;
    }
    const auto piece = piece_outline(State.small_radius, State.large_radius, State.flat_angle);
    // piece_outline can give nothing, and the empty group then tells job_template there is no
    // template.
    if (!piece) return g;
    g.items = {arc_of(piece->outer), line_of(piece->right_edge), line_of(piece->left_edge)};
    // A cone to a point has no inner arc to cut.
    if (piece->inner.radius > 0) g.items.push_back(arc_of(piece->inner));
    return g;
}

// The lines repeat the entry and label texts as they stand, so the template reads as the window
// does.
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
    TTemplateJob job = template_job(Controls);
    if (const auto& p = State.piece) {
        // The template is of one piece: say which, and how many to cut.
        std::string line =
            "Piece: 1 of " + std::to_string(p->count) + " segments, angle " + myformat(p->angle);
        if (!Controls.Pieces.WeldGap.empty()) line += ", weld gap " + Controls.Pieces.WeldGap;
        if (!Controls.Pieces.Courses.empty())
            line += ", course " + (Controls.Pieces.Course.empty() ? "1" : Controls.Pieces.Course) +
                    " of " + Controls.Pieces.Courses;
        job.numbers.push_back(line);
    }
    return pattern_template(outline, Unit, Settings, job);
}
