#pragma once
// A job file made into a part of a nest list: the outline Calculate gives it (the sector of a
// cone or half cone, a cylinder's rectangle, or the piece when the job cuts its pattern into
// pieces). The one place that reads a job for the nest list.

#include "NestList.h"
#include "PairNesting.h"

#include <optional>
#include <string>

struct TNestPartRead {
    std::optional<TNestPiece> piece;
    std::string refusal; // why the job gives no part, its own message when it has one
};

// A job that asks for the fewest pieces that fit the sheet is cut to fit `room` (the list's
// first sheet inside its margin).
TNestPartRead nest_part_of(const std::string& job_file, const TStockSheet& room);
