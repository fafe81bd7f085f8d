#pragma once
// The state the main window shares with the solver, the pattern drawing, the
// nesting, the job data file and the job sheet. The window copies its controls
// into TWindowControls, the core works on them and on TWindowState, the window
// copies the controls back. Calculate also leaves what it computed as values in
// the job (the solved cone, the flat pattern, the sheet layout), so that an
// output can read geometry without going through a view's elements.

#include "ConeGeometry.h"
#include "PairNesting.h"
#include "PatternGeometry.h"
#include "PieceGeometry.h"
#include "PiecesEntries.h"
#include "PlateEntries.h"
#include "SheetLayout.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    TPlateEntries Plate;   // thickness, units, material: all empty for a thin sheet
    TPiecesEntries Pieces; // segments, courses, tables, bends: all empty for the whole pattern
    // The Sheet tab's nesting choices as typed: "best" or empty for the grid, the margin and
    // the quantity; all empty for the grid alone.
    std::string NestShow, NestMargin, NestQuantity;
    // Text colours of the five dimension entries, in the order above.
    std::uint32_t DiameterAColor = 0xFF000000, DiameterBColor = 0xFF000000,
                  HeightFColor = 0xFF000000, AngleColor = 0xFF000000, SideLengthColor = 0xFF000000;
    // Per dimension entry, in the order above: when the user last typed it (a larger
    // number is later; 0 for entries given all at once), and whether it holds what the
    // solver filled in, untouched since (it then counts as not given).
    std::array<unsigned, 5> TypedOrder{};
    std::array<bool, 5> Computed{};
    // The text a Computed entry held when it was filled in: changed since, it is a given again.
    std::array<std::string, 5> ComputedText{};
    // The entry a refused command is about, by control name; empty when none.
    std::string FaultEntry;
    // Result labels of the Result tab and the sheet count label.
    std::string LargeRadius = "---", SmallRadius = "---", AngleA = "---", WidthX = "---",
                HeightY = "---", Cord = "---", Label17 = "---";
    // What the plate adds to the results (caption, text); empty when it adds nothing.
    std::vector<std::pair<std::string, std::string>> PlateResults;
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
    // The shape of the last solve: a cylinder's pattern is width_x by height_y, without radii.
    TConeShape shape = TConeShape::frustum;
    double sheet_width = 0, sheet_height = 0;
    // 64-bit so that absurd sheet sizes never overflow the counts.
    std::int64_t count_as_given = 0, count_turned = 0;
    // The piece to cut when the pattern is cut into pieces (segments, a weld gap, courses):
    // what the Result view shows and the outputs write instead of the whole pattern.
    std::optional<TSegmentPiece> piece;
    // The nesting that saves plate as the Sheet view shows it, for the outputs written from
    // values: the margin the grids keep, and the best layout when it is shown instead of them.
    // 0 and none unless that nesting is asked for.
    double sheet_margin = 0;
    std::optional<TShownLayout> shown_layout;
    std::uint32_t pattern_color = 0xFF000000, little_cone_color = 0xFF000000,
                  dimension_color = 0xFF1300DB, angle_arc_color = 0xFF00931F,
                  entry_text_color = 0xFF000000;
};

class TCadDraw;

// The nesting that saves plate. Off by default: nothing but the grid is laid out, drawn or
// counted until one of these is asked for.
struct TNestOptions {
    bool asked = false;
    bool show_best = false;    // the Sheet view shows the best layout instead of the grids
    double margin = 0;         // kept free along every sheet edge, by every layout
    std::int64_t quantity = 0; // pieces needed; 0: none asked
};

// Every layout tried, the best of them, and what the quantity takes.
struct TNesting {
    TNestInput input;
    std::vector<TNestLayout> layouts; // the grids first
    std::size_t best = 0;
    // The layout the Sheet view shows and Save Cad writes: the best one, or else the better
    // grid (the sheet as entered or turned).
    std::size_t chosen = 0;
    bool shown_best = false;
    std::optional<TQuantity> quantity; // for the chosen layout
};

// Everything one command of the window works on. The views are null until the
// caller has them (a headless run without drawings leaves them null).
struct TConeJob {
    TWindowControls& Controls;
    TWindowState& State;
    TMessageSink ShowMessage;
    TCadDraw* ResultView = nullptr; // CadDraw1
    TCadDraw* SheetView = nullptr;  // CadDraw2
    // The values of the last Calculate, emptied when it starts. Each is set as its stage
    // runs: no cone after a refused solve, no pattern after a refused drawing.
    std::optional<TSolvedCone> Cone{};
    std::optional<TFlatPattern> Pattern{};
    std::optional<TSheetLayout> Sheet{};
    TNestOptions NestOptions{};
    std::optional<TNesting> Nesting{}; // only when NestOptions.asked
};

// Calls f(name, text) for each entry of the window, in the window's order.
template <class F> void visit_entries(const TWindowControls& c, F&& f) {
    f("PartNumber", c.PartNumber);
    f("DiameterA", c.DiameterA);
    f("DiameterB", c.DiameterB);
    f("HeightF", c.HeightF);
    f("Angle", c.Angle);
    f("SideLength", c.SideLength);
    f("ClearenceEdit", c.ClearenceEdit);
    f("SheetWidth", c.SheetWidth);
    f("SheetHeight", c.SheetHeight);
}

// Calls f(name, colour) for the five dimension entries.
template <class F> void visit_dimension_colors(const TWindowControls& c, F&& f) {
    f("DiameterA", c.DiameterAColor);
    f("DiameterB", c.DiameterBColor);
    f("HeightF", c.HeightFColor);
    f("Angle", c.AngleColor);
    f("SideLength", c.SideLengthColor);
}

// Calls f(name, text) for the six result labels and Label17.
template <class F> void visit_labels(const TWindowControls& c, F&& f) {
    f("LargeRadius", c.LargeRadius);
    f("SmallRadius", c.SmallRadius);
    f("AngleA", c.AngleA);
    f("WidthX", c.WidthX);
    f("HeightY", c.HeightY);
    f("Cord", c.Cord);
    f("Label17", c.Label17);
}

// Calls f(name, value) for every field of the state table, in its order; the
// value keeps its own type (text, double, bool, count or colour).
template <class F> void visit_state(const TWindowState& s, F&& f) {
    f("install_path", s.install_path);
    f("data_folder", s.data_folder);
    f("diameter_a", s.diameter_a);
    f("diameter_b", s.diameter_b);
    f("height_f", s.height_f);
    f("cone_angle", s.cone_angle);
    f("side_length", s.side_length);
    f("clearance", s.clearance);
    f("given_a", s.given_a);
    f("given_b", s.given_b);
    f("given_h", s.given_h);
    f("given_angle", s.given_angle);
    f("given_length", s.given_length);
    f("large_radius", s.large_radius);
    f("small_radius", s.small_radius);
    f("flat_angle", s.flat_angle);
    f("chord_x", s.chord_x);
    f("width_x", s.width_x);
    f("height_y", s.height_y);
    f("inner_chord", s.inner_chord);
    f("sheet_width", s.sheet_width);
    f("sheet_height", s.sheet_height);
    f("count_as_given", s.count_as_given);
    f("count_turned", s.count_turned);
    f("pattern_color", s.pattern_color);
    f("little_cone_color", s.little_cone_color);
    f("dimension_color", s.dimension_color);
    f("angle_arc_color", s.angle_arc_color);
    f("entry_text_color", s.entry_text_color);
}
