#pragma once
// Real plate as values: the neutral fibre of a plate of thickness t rolled to the
// typed diameters, the end cut, and the numbers a shop asks for (area, weight, cut
// length). With thickness 0 the neutral diameters are the typed ones, so the
// pattern stays that of a thin sheet. No view, no window.

#include <optional>
#include <string>

// Which surface of the plate the typed diameters describe.
enum class TDiameterReference { inside, outside, mean };

// The job's units. Unset keeps every file as it was before units existed.
enum class TJobUnits { unset, mm, in };

enum class TConeShape { frustum, pointed, cylinder };

struct TPlateInput {
    double thickness = 0;
    TDiameterReference reference = TDiameterReference::inside;
    double k_factor = 0.5; // where the neutral fibre lies, from the inside surface
    // g/cm3 for millimetre jobs, lb/in3 for inch jobs; 0 gives no weight.
    double density = 0;
    TJobUnits units = TJobUnits::unset;
};

// The neutral diameter of a typed diameter D of a wall whose half apex angle is
// beta (radians): the wall is t / cos(beta) thick across a plane square to the axis.
double neutral_diameter(double D, double beta, const TPlateInput& plate);

// The diameters of the plate's three surfaces at an end typed as D.
struct TPlateSurfaces {
    double inside = 0, neutral = 0, outside = 0;
};
TPlateSurfaces plate_surfaces(double D, double beta, const TPlateInput& plate);

// Why a plate cannot be rolled to the diameters A and B of a wall whose half apex angle is
// beta (radians): a surface whose diameter at either end is not above 0, named by the
// thickness that makes it so. A pointed cone's B end is its point and has no diameter.
std::optional<std::string> plate_refusal(double A, double B, bool pointed, double beta,
                                         const TPlateInput& plate);

// What the plate adds to a solved cone; lengths in the job's unit, angles in degrees.
struct TPlateNumbers {
    TConeShape shape = TConeShape::frustum;
    double neutral_a = 0, neutral_b = 0;
    double bevel_angle = 0; // the bevel that makes the ends square to the axis
    double end_step = 0;    // the height between inner and outer corner of a square cut
    double area = 0;        // one piece, on the neutral fibre
    double weight = 0;      // kg for millimetre (and unset) jobs, lb for inch jobs
    double cut_length = 0;  // both arcs (or the rectangle's long sides) and both edges
};

// A sector of radii r and R and angle flat_angle (degrees), or for a cylinder the
// rectangle width by height: area and cut length.
double piece_area(TConeShape shape, double r, double R, double flat_angle, double width,
                  double height);
double piece_cut_length(TConeShape shape, double r, double R, double flat_angle, double width,
                        double height);

// Weight of area x thickness of plate at density (see TPlateInput::density).
double plate_weight(double area, double thickness, double density, TJobUnits units);

// The unit of a weight: "kg" or "lb".
const char* weight_unit(TJobUnits units);

// Materials offered, with their density in g/cm3.
struct TMaterial {
    const char* name;
    double grams_per_cm3;
};
inline constexpr TMaterial plate_materials[] = {
    {"steel", 7.85}, {"stainless", 7.93}, {"aluminium", 2.70}, {"copper", 8.96}, {"brass", 8.50},
};

// The density of a listed material (case does not matter) in the units' form; nothing
// for a name not on the list.
std::optional<double> material_density(const std::string& name, TJobUnits units);

// g/cm3 in the form the units use: itself for millimetres, lb/in3 for inches.
double density_in_units(double grams_per_cm3, TJobUnits units);

// Texts as entered and saved: "inside", "outside", "mean"; "mm", "in".
std::optional<TDiameterReference> diameter_reference(const std::string& text);
const char* reference_name(TDiameterReference reference);
std::optional<TJobUnits> job_units(const std::string& text); // "" is unset
const char* units_name(TJobUnits units);                     // "" for unset
const char* shape_name(TConeShape shape);
