#pragma once
// The solved cone as a value: from the five dimensions as read (any three given)
// to the complete cone and the numbers of its flat pattern. No view, no window.

#include "PlateGeometry.h"

#include <string>

#include <array>

// The five dimensions in the order of the entries.
enum TConeDimension { dim_a, dim_b, dim_h, dim_angle, dim_length, dim_none = -1 };

// The numbers Calculate reads from the entries, before anything is completed.
// Zero or negative counts as not given.
struct TConeInput {
    double diameter_a = 0, diameter_b = 0, height_f = 0, cone_angle = 0, side_length = 0;
    double clearance = 0;
    bool full_cone = true;
    // When each dimension was typed, by TConeDimension: a larger number is later.
    // Entries given all at once (a job file, the command line) share one number.
    std::array<unsigned, 5> typed_order{};
    // Diameter B was typed as "0": a pointed cone, B given as nothing.
    bool pointed = false;
    TPlateInput plate{}; // thickness 0: the thin sheet of old
};

// A complete cone and its pattern numbers: angles in degrees, the sector angle of
// the flat pattern included. height_y is not here: it belongs to the drawn pattern.
struct TSolvedCone {
    double diameter_a = 0, diameter_b = 0, height_f = 0, cone_angle = 0, side_length = 0;
    double clearance = 0;
    bool given_a = false, given_b = false, given_h = false, given_angle = false,
         given_length = false;
    double large_radius = 0, small_radius = 0;
    double flat_angle = 0;
    double chord_x = 0;     // across the outer arc's ends, or across the gap past 180 degrees
    double inner_chord = 0; // across the inner arc's ends
    double width_x = 0;     // the pattern's overall width
    // The shape, the neutral diameters, end cut, area, weight and cut length. A
    // cylinder's pattern is the rectangle width_x by height_f; it has no radii.
    TPlateNumbers plate{};
};

// What the solve gives back. A refusal carries its one message; the cone then holds
// the dimensions and flags as far as the solve got (radii and chords untouched), and
// when keeps_dimensions is false not even those count: the caller keeps what it had.
struct TConeSolution {
    TSolvedCone cone;
    std::string refusal;
    bool keeps_dimensions = true;
    TConeDimension fault = dim_none; // the entry to put right, for a refusal
    bool plate_fault = false;        // or the plate's thickness
    bool ok() const { return refusal.empty(); }
};

// The largest dimension (entered or computed) a solve takes. Results are shown and written
// with four decimals; a double holds 15 significant digits, so 999999999.9999 (13 digits)
// stays exact with two digits to spare for the solve's subtractions (the small radius is
// the large one less the slant). Beyond it a result would show digits that are not there.
inline constexpr double largest_dimension = 1e9;

// Chooses three given dimensions by the rows of the priority table (among the rows
// whose three dimensions are all given, the one typed most recently; at a tie the
// earlier row) and completes the cone from those three only: a given dimension is
// never overwritten, and the others given are not used. A dimension beyond
// largest_dimension is refused, by its name, and nothing of the solve is kept.
TConeSolution solve_cone(const TConeInput& input);

// "Diameter A", "Diameter B", "Height", "Angle", "Length".
const char* dimension_caption(TConeDimension d);

// The pattern's overall width: past half a turn the whole circle, else the chord.
double pattern_width(double flat_angle, double large_radius, double chord_x);
