#pragma once
// The state the main window shares with the solver, the pattern drawing, the
// nesting, the job data file and the job sheet. The window copies its controls
// into TWindowState, the core works on it, the window copies it back.

#include <cstdint>
#include <functional>
#include <string>

// Where the core "shows a message": a message box in the window, stderr in the
// CLI, a recorder in the tests.
using TMessageSink = std::function<void(const std::string&)>;

constexpr std::uint32_t computed_color = 0xFF008000;

// What the user sees and types: the controls' texts, colours and checks.
struct TWindowControls {
    std::string PartNumber;
    bool FullCone = true; // HalfCone is its negation (one radio group)
    std::string DiameterA, DiameterB, HeightF, Angle, SideLength;
    std::string ClearenceEdit = "0";
    std::string SheetWidth, SheetHeight;
    // Text colours of the five dimension entries, in the order above.
    std::uint32_t DiameterAColor = 0xFF000000, DiameterBColor = 0xFF000000,
                  HeightFColor = 0xFF000000, AngleColor = 0xFF000000,
                  SideLengthColor = 0xFF000000;
    // Result labels of the Result tab and the sheet count label.
    std::string LargeRadius = "---", SmallRadius = "---", AngleA = "---", WidthX = "---",
                HeightY = "---", Cord = "---", Label17 = "---";
};

// The window state table: dimensions, flags, results, counts, colours, folders.
struct TWindowState {
    std::string install_path;
    std::string data_folder;
    double diameter_a = 0, diameter_b = 0, height_f = 0, cone_angle = 0, side_length = 0;
    double clearance = 0.25;
    bool given_a = false, given_b = false, given_h = false, given_angle = false,
         given_length = false;
    double large_radius = 0, small_radius = 0;
    double flat_angle = 0;
    double chord_x = 0;
    double width_x = 0, height_y = 0, inner_chord = 0;
    double sheet_width = 0, sheet_height = 0;
    // 64-bit so that absurd sheet sizes never overflow the counts.
    std::int64_t count_as_given = 0, count_turned = 0;
    std::uint32_t pattern_color = 0xFF000000, little_cone_color = 0xFF000000,
                  dimension_color = 0xFF1300DB, angle_arc_color = 0xFF00931F,
                  entry_text_color = 0xFF000000;
};
