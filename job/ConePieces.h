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
#include "PiecesEntries.h"

#include <optional>
#include <string>
#include <vector>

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
    TJobUnits units = TJobUnits::unset;  // of the weight: kg, or lb for inch jobs
};

struct TPiecesOutcome {
    std::optional<TConePieces> pieces;
    std::string refusal;
};

// sheet_width/height and margin serve the proposed count only.
TPiecesOutcome cone_pieces(const TPiecesRequest& request, const TSolvedCone& cone,
                           double sheet_width, double sheet_height, double margin);
