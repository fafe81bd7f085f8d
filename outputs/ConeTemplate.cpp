/*
 * Builds the paper template of the calculated job. pattern_outline gathers the cut outline into a
 * vector group tagged "cut". template_job turns the window's entries and results into text lines.
 * job_template joins the two, adding a piece line when the state holds a piece, and passes the
 * result to pattern_template.
 */
#include "ConeTemplate.h"

#include "NumberText.h"
#include "CutOutline.h"

TVectorGroup pattern_outline(const TWindowState& State) {
    TVectorGroup g;
    g.id = "cut";
    if (const auto cut = cut_outline(State)) add_cut_outline(g, *cut);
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
    // An empty outline means there is no template, so nullopt is returned before any text is
    // built.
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
