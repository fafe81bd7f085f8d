#pragma once
// What a big cone is asked to be cut into (segments, weld gap, courses, the course shown,
// marking-out table, bend lines): as typed, kept in the job file after the other keys, and
// read into a request. All empty: the whole pattern, as before.

#include "PlateGeometry.h"

#include <functional>
#include <string>

struct TPiecesRequest {
    int segments = 1;
    bool segments_auto = false; // the smallest count that fits the sheet
    double weld_gap = 0;
    int courses = 0;          // 0: the cone is one course
    int course = 1;           // the one shown and written, 1 at the large end
    double ordinate_step = 0; // 0: no marking-out table
    int divider_steps = 0;
    int bends = 0;
    // For the weight, from the plate entries; none while thickness or density is 0.
    double thickness = 0, density = 0;
    TJobUnits units = TJobUnits::unset;
    // The numbers are wanted even where they change nothing (one segment, no gap).
    bool report = false;

    // Anything asked for at all: without it every result stays the whole pattern's.
    bool any() const {
        return segments != 1 || segments_auto || weld_gap != 0 || courses > 0 ||
               ordinate_step > 0 || divider_steps > 0 || bends > 0;
    }
    // The piece differs from the whole pattern.
    bool cuts() const { return segments != 1 || segments_auto || weld_gap != 0 || courses > 0; }
};

struct TPiecesEntries {
    std::string Segments;     // a whole number from 1, or "auto"
    std::string WeldGap;      // a length, 0 or more
    std::string Courses;      // a whole number from 1
    std::string Course;       // the one shown, 1 to Courses
    std::string OrdinateStep; // a length above 0
    std::string DividerSteps; // a whole number from 1
    std::string Bends;        // a whole number from 1
    bool used() const {
        return !(Segments + WeldGap + Courses + Course + OrdinateStep + DividerSteps + Bends)
                    .empty();
    }
};

// Calls f(key, text) for each entry, in the order a job file holds them.
template <class E, class F> void visit_pieces_entries(E& e, F&& f) {
    f("Segments", e.Segments);
    f("WeldGap", e.WeldGap);
    f("Courses", e.Courses);
    f("Course", e.Course);
    f("OrdinateStep", e.OrdinateStep);
    f("DividerSteps", e.DividerSteps);
    f("Bends", e.Bends);
}

struct TPiecesRead {
    TPiecesRequest request;
    std::string refusal; // names the entry at fault; empty when all were read
    bool ok() const { return refusal.empty(); }
};

// The request of the entries; with any entry given, the numbers are reported even where
// they change nothing. `name` says how a refusal names an entry (by default its key).
TPiecesRead read_pieces_entries(const TPiecesEntries& entries,
                                const std::function<std::string(const char*)>& name = {});
