#pragma once
// Everything a big cone is made of when cut in pieces: the courses, the piece of the
// course shown, its marking-out table and its bend lines, as one value from the solved
// cone. What is not asked for stays empty.

#include "BendLines.h"
#include "ConeGeometry.h"
#include "CourseGeometry.h"
#include "MarkingOut.h"
#include "PieceGeometry.h"
#include "PieceNesting.h"

#include <optional>
#include <string>
#include <vector>

struct TPiecesRequest {
    int segments = 1;
    bool segments_auto = false; // the smallest count that fits the sheet
    double weld_gap = 0;
    int courses = 0;          // 0: the cone is one course
    int course = 1;           // the one shown and written, 1 at the large end
    double ordinate_step = 0; // 0: no marking-out table
    int divider_steps = 0;
    int bends = 0;
    double thickness = 0, density = 0; // for the weight; none while either is 0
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

struct TConePieces {
    std::vector<TCourse> courses; // asked for: all of them, else empty
    TCourse shown;                // the course drawn (the whole cone without courses)
    int shown_course = 1;
    bool proposed = false; // the count was chosen to fit the sheet
    TSegmentPiece piece;
    std::optional<TArcOrdinates> outer_ordinates, inner_ordinates;
    bool ordinates_refused = false; // asked for, but the piece spans over 180 degrees
    std::optional<TBends> bends;
    std::vector<TSegment> bend_segments; // those on the piece shown
};

struct TPiecesOutcome {
    std::optional<TConePieces> pieces;
    std::string refusal;
};

// sheet_width/height and margin serve the proposed count only.
TPiecesOutcome cone_pieces(const TPiecesRequest& request, const TSolvedCone& cone,
                           double sheet_width, double sheet_height, double margin);
