#pragma once
// Copies of the flat pattern nested on a sheet, as values: where each copy's apex
// lies, the sheet outlines and the counts, once with the sheet as entered and once
// with it turned. The Sheet view draws it; nothing here knows a view.

#include "PatternGeometry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A layout places at most this many copies; its count still covers them all.
inline constexpr std::int64_t max_drawn_copies = 100000;

inline constexpr TAlphaColor sheet_fill_color = 0xFFF0F0F0;
inline constexpr TAlphaColor sheet_line_color = 0xFF0000FF;

// A rectangle by its centre and size, with its four edges in the order they are
// drawn: bottom (left to right), left (up), right (down), top (right to left).
struct TSheetRect {
    TPoint2 centre;
    double width = 0, height = 0;
    TSegment edges[4];
};

TSheetRect sheet_rect(double center_x, double center_y, double width, double height);

// A sheet's outline: x from 0 to x_sheet for a positive origin, else from -x_sheet to 0;
// y from 0 to y_sheet.
TSheetRect sheet_outline(double x_sheet, double y_sheet, double x_origin);

// One copy, the same way up as the pattern, by the position of its apex.
struct TPlacement {
    TPoint2 apex;
};

// One sheet, `width` across and `height` high. The sheet as entered lies left of
// x = 0, the turned one right of it; both stand on y = 0.
struct TSheet {
    double width = 0, height = 0;
    double x_origin = 0; // the edge the columns start from, going left
    // The pattern has no footprint: nothing is placed and no outline drawn; the
    // message stands in the middle of the sheet instead.
    bool no_cones = false;
    TPoint2 message_at;
    TSheetRect outline;
    double pitch = 0; // from one row's apex to the next
    std::int64_t columns = 0, rows = 0, count = 0;
    std::vector<TPlacement> placements; // column by column, bottom up; at most max_drawn_copies
};

// What one copy takes on the sheet: its width across and its height above its lowest
// points.
struct TFootprint {
    double width = 0, height = 0;
};

struct TSheetInput {
    double small_radius = 0, large_radius = 0, flat_angle = 0; // flat_angle in degrees
    double chord_x = 0, height_y = 0, clearance = 0;
    double sheet_width = 0, sheet_height = 0;
    // Kept free along every sheet edge; 0 leaves the grid as it always was.
    double margin = 0;
};

struct TSheetLayout {
    bool size_missing = false;          // width or height not above 0
    std::string refusal;                // why nothing is nested (a negative clearance)
    std::optional<TPieceOutline> piece; // the copy about its apex; none for no sector
    // A cylinder's copy, placed by the middle of its bottom edge; then there is no piece.
    std::optional<TRectPiece> rectangle;
    TFootprint footprint;
    TSheet as_given;
    std::optional<TSheet> turned; // none for a square sheet
    std::int64_t count_as_given = 0, count_turned = 0;
    // More copies fit than a layout places.
    bool too_large() const {
        return count_as_given > max_drawn_copies || count_turned > max_drawn_copies;
    }
};

TFootprint footprint(double small_radius, double large_radius, double flat_angle, double chord_x,
                     double height_y);

// From one row's apex to the next: the upper copy clears the lower one by exactly the
// clearance.
double stack_pitch(double small_radius, double large_radius, double flat_angle, double clearance);

// One sheet x_sheet across and y_sheet high, the columns starting at x_origin. A negative
// clearance places nothing.
TSheet lay_out_sheet(double x_sheet, double y_sheet, double small_radius, double large_radius,
                     double flat_angle, TFootprint copy, double clearance, double x_origin);

// A grid laid out by lay(width, height, x_origin) on the sheet less a margin along every edge,
// under the outline of the whole sheet.
TSheet inside_margin(double x_sheet, double y_sheet, double x_origin, double margin,
                     const std::function<TSheet(double, double, double)>& lay);

// Both sheets of the job.
TSheetLayout sheet_layout(const TSheetInput& input);

// The height at which the circle of radius big_rad about the origin passes above old_point.
double get_stack_y(double big_rad, TDPoint old_point);
