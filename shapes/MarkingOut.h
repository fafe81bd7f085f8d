#pragma once
// Marking out an arc by hand: offsets from the chord through its ends, measured at
// equal steps out from the middle, and the divider setting that walks it in equal steps.

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TArcOrdinates {
    double radius = 0, span = 0; // span in degrees
    double chord = 0;
    std::vector<std::pair<double, double>> points; // (x, y): x from the middle, y above the chord
    double divider = 0;                            // 2 R sin(span / (2 k))
};

// A table that long is no longer marked by hand: a step that needs more rows makes none.
inline constexpr int max_ordinate_rows = 10000;
// The divider walks the arc in at most this many steps.
inline constexpr int max_divider_steps = 1000;

// The rows a table of the arc takes at `step`, its end included; 0 when the arc has none.
double ordinate_rows(double radius, double span, double step);

// Offsets at x = 0, step, 2 step ... and at the chord's end (offset 0 there). Nothing
// past half a turn (the chord then no longer spans the arc), nor for a step that needs
// more than max_ordinate_rows rows: a table is whole or not made.
std::optional<TArcOrdinates> arc_ordinates(double radius, double span, double step,
                                           int divider_steps);

// What stands in the table in place of the offsets of an arc over half a turn.
inline constexpr const char* ordinates_refusal =
    "The piece spans more than 180 degrees: split it into segments for a table";
