/*
 * Builds everything a solved cone is cut into, in one pass: the whole cone as a single course, or
 * the chosen course of a split, then the segment piece of that course, its marking-out ordinates
 * and its bend lines. Each stage checks its request against a limit and returns at the first
 * refusal, with the refusal text and no pieces. Only when every asked stage passes does the
 * outcome carry the pieces. Stages not asked for leave their members empty.
 */
#include "ConePieces.h"

#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// A zero sheet width or height only matters when the segment count is chosen automatically; it
// then gives the "needs the sheet size" refusal instead of "no number fits".
TPiecesOutcome cone_pieces(const TPiecesRequest& rq, const TSolvedCone& cone, double sheet_width,
                           double sheet_height, double margin) {
    TPiecesOutcome out;
    TConePieces p;
    p.units = rq.units;
    const TCourseInput whole{cone.diameter_a,
                             cone.diameter_b,
                             cone.height_f,
                             cone.large_radius,
                             cone.small_radius,
                             cone.flat_angle,
                             1};
    // The first course of a count of 1 stands for the whole cone, so shown is set even when no
    // courses are asked.
    p.shown = courses(whole).front();
    if (rq.courses > max_courses) {
        out.refusal = "Courses takes a whole number up to " + std::to_string(max_courses);
        return out;
    }
    if (rq.courses > 0) {
        TCourseInput in = whole;
        in.count = rq.courses;
        p.courses = courses(in);
        // The course is 1-based: with 3 courses, course 3 shows p.courses[2], while 0 or 4 is
        // refused.
        if (rq.course < 1 || rq.course > rq.courses) {
            out.refusal = "Course " + std::to_string(rq.course) + " is not one of the " +
                          std::to_string(rq.courses) + " courses";
            return out;
        }
        p.shown = p.courses[static_cast<std::size_t>(rq.course - 1)];
        p.shown_course = rq.course;
    }

    TSegmentInput seg{p.shown.small_radius, p.shown.large_radius, p.shown.flat_angle, rq.segments,
                      rq.weld_gap,          rq.thickness,         rq.density,         rq.units};
    if (rq.segments_auto) {
        const auto n = proposed_count(seg, sheet_width, sheet_height, margin);
        if (!n) {
            out.refusal = sheet_width > 0 && sheet_height > 0
                              ? "No number of segments fits the sheet: split the cone in courses"
                              : "Segments auto needs the sheet size";
            return out;
        }
        seg.count = *n;
        p.proposed = true;
    }
    // Checked after an automatic count has replaced the typed one, so a proposed count meets the
    // same rules.
    if (const auto why = segment_refusal(seg)) {
        out.refusal = *why;
        return out;
    }
    p.piece = segment_piece(seg).value();
    if (rq.courses > 1) {
        // Many courses of a short wall make bands thinner than a shop cuts; the first course
        // has the longest arc, so it is the most slender.
        const TCourse& first = p.courses.front();
        // Example: a first course with radii 500 and 400, flat angle 90 and 3 segments gives band
        // 100 and arc 500·90·π/180/3 ≈ 261.8, refused when 100 × max_piece_slenderness is below
        // 261.8; the max with 1 keeps a zero count from dividing by zero.
        const double band = first.large_radius - first.small_radius;
        const double arc =
            first.large_radius * first.flat_angle * std::numbers::pi / 180 / std::max(seg.count, 1);
        if (band * max_piece_slenderness < arc) {
            out.refusal = "Courses: a course would be " + myformat(band) + " wide and " +
                          myformat(arc) + " long, a sliver no shop cuts (at most " +
                          myformat(max_piece_slenderness) + " times longer than wide): take fewer";
            return out;
        }
    }

    if (rq.divider_steps > max_divider_steps) {
        out.refusal =
            "Divider steps takes a whole number up to " + std::to_string(max_divider_steps);
        return out;
    }
    if (rq.ordinate_step > 0) {
        const double rows =
            std::max(ordinate_rows(p.piece.large_radius, p.piece.outer_span, rq.ordinate_step),
                     ordinate_rows(p.piece.small_radius, p.piece.inner_span, rq.ordinate_step));
        if (rows > max_ordinate_rows) {
            out.refusal = "Ordinate step " + myformat(rq.ordinate_step) + " needs " +
                          myformat(rows) + " rows; a marking-out table has at most " +
                          std::to_string(max_ordinate_rows) + ": take a larger step";
            return out;
        }
    }
    // With only divider steps asked, the step is the whole chord, so each arc gets just its
    // chord's end; the outer and inner arcs each use their own chord.
    if (rq.ordinate_step > 0 || rq.divider_steps > 0) {
        // No step asked: the chord's end alone, with the divider setting.
        const double step = rq.ordinate_step > 0 ? rq.ordinate_step : p.piece.chord_outer;
        p.outer_ordinates =
            arc_ordinates(p.piece.large_radius, p.piece.outer_span, step, rq.divider_steps);
        p.inner_ordinates = arc_ordinates(
            p.piece.small_radius, p.piece.inner_span,
            rq.ordinate_step > 0 ? rq.ordinate_step : p.piece.chord_inner, rq.divider_steps);
        // Only the outer table sets the flag; the pieces still come out with the ordinates marked
        // refused.
        p.ordinates_refused = !p.outer_ordinates;
    }

    if (rq.bends > 0) {
        // Half apex angle in degrees: diameters 200 and 100 with height 50 give atan2(50, 50) =
        // 45°.
        const double half_apex =
            std::atan2(std::fabs(cone.diameter_a - cone.diameter_b) / 2, cone.height_f) * 180 /
            std::numbers::pi;
        // The wall goes as far round the axis as the pattern's share of the full sector.
        const double full = 360 * std::sin(half_apex * std::numbers::pi / 180);
        // A pattern under 75% of the full sector (about 190.9° in that example) wraps half round
        // the axis, so 180; a full sector of 0, as for equal diameters, takes 360.
        const double turn = full > 0 && p.shown.flat_angle < 0.75 * full ? 180 : 360;
        if (const auto why = bends_refusal(rq.bends, turn)) {
            out.refusal = *why;
            return out;
        }
        p.bends = bend_lines({p.shown.small_radius, p.shown.large_radius, p.shown.flat_angle,
                              half_apex, turn, rq.bends});
        // Bend segments are cut to the piece only when bend lines came back.
        if (p.bends)
            p.bend_segments =
                bend_segments(*p.bends, p.piece.angle, p.piece.small_radius, p.piece.large_radius);
    }
    out.pieces = std::move(p);
    return out;
}
