// Real plate, pointed cones and cylinders: the values of the solve, what Calculate draws and
// nests, the job file keys and the units of the drawing files. The end-to-end check against
// an independent offset of the wall is plate_check.py; here the rules that need the program's
// insides (messages, files of old, layers).

#include "ConeDataFile.h"
#include "ConeTemplate.h"
#include "ConeGeometry.h"
#include "CylinderPattern.h"
#include "DxfFile.h"
#include "JobSvg.h"
#include "CadDrawFMXOps.h"
#include "PatternDrawing.h"
#include "PatternFixture.h"
#include "PlateEntries.h"
#include "RectangleLayout.h"
#include "TempFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

constexpr double pi = std::numbers::pi;

std::string slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TConeInput frustum(double A, double B, double H, double t, TDiameterReference ref, double K) {
    TConeInput in;
    in.diameter_a = A, in.diameter_b = B, in.height_f = H;
    in.plate.thickness = t;
    in.plate.reference = ref;
    in.plate.k_factor = K;
    return in;
}

// The worked example of a shop: 10 mm plate rolled to 1000 / 500 inside, 500 high.
TEST(PlateSolve, WorkedExample) {
    const TConeSolution s = solve_cone(frustum(1000, 500, 500, 10, TDiameterReference::inside, .5));
    ASSERT_TRUE(s.ok()) << s.refusal;
    const TSolvedCone& c = s.cone;
    EXPECT_NEAR(c.plate.neutral_a, 1011.18, 0.005);
    EXPECT_NEAR(c.plate.neutral_b, 511.18, 0.005);
    EXPECT_NEAR(c.large_radius, 1130.53, 0.005);
    EXPECT_NEAR(c.small_radius, 571.52, 0.005);
    EXPECT_NEAR(c.flat_angle, 161.00, 0.005);
    // The typed cone stays as typed: the plate changes the pattern, not the cone.
    EXPECT_EQ(c.diameter_a, 1000);
    EXPECT_EQ(c.diameter_b, 500);
    EXPECT_NEAR(c.plate.bevel_angle, 26.5651, 5e-5);
    EXPECT_NEAR(c.plate.end_step, 4.4721, 5e-5);
}

// Each reference puts the neutral fibre at its own distance from the typed surface; measured
// square to the wall, that distance is K t, (K - 1) t or (K - 1/2) t.
TEST(PlateSolve, EachReferenceAndK) {
    struct TCase {
        TDiameterReference ref;
        double K, across_wall;
    };
    const double t = 8;
    const TCase cases[] = {
        {TDiameterReference::inside, .5, .5 * t},   {TDiameterReference::inside, .33, .33 * t},
        {TDiameterReference::outside, .5, -.5 * t}, {TDiameterReference::outside, .4, -.6 * t},
        {TDiameterReference::mean, .5, 0},          {TDiameterReference::mean, .3, -.2 * t}};
    const double A = 600, B = 200, H = 300;
    const double beta = std::atan((A - B) / 2 / H);
    for (const TCase& k : cases) {
        SCOPED_TRACE(std::string(reference_name(k.ref)) + " K " + std::to_string(k.K));
        const TConeSolution s = solve_cone(frustum(A, B, H, t, k.ref, k.K));
        ASSERT_TRUE(s.ok());
        // The rim of the neutral surface: the typed rim moved across the wall, then along the
        // wall back onto the end plane.
        const double moved = k.across_wall;
        const double rim_a =
            A / 2 + moved * std::cos(beta) + moved * std::sin(beta) * std::tan(beta);
        EXPECT_NEAR(s.cone.plate.neutral_a, 2 * rim_a, 1e-9);
        EXPECT_NEAR(s.cone.plate.neutral_a - s.cone.plate.neutral_b, A - B, 1e-9);
        // The outer arc is the neutral circumference.
        EXPECT_NEAR(s.cone.large_radius * s.cone.flat_angle * pi / 180, pi * 2 * rim_a, 1e-8);
    }
}

TEST(PlateSolve, NoThicknessIsTheThinSheetBitForBit) {
    TConeInput thin = frustum(1000, 500, 500, 0, TDiameterReference::outside, .2);
    TConeInput plain;
    plain.diameter_a = 1000, plain.diameter_b = 500, plain.height_f = 500;
    const TSolvedCone a = solve_cone(thin).cone, b = solve_cone(plain).cone;
    EXPECT_EQ(a.large_radius, b.large_radius);
    EXPECT_EQ(a.small_radius, b.small_radius);
    EXPECT_EQ(a.flat_angle, b.flat_angle);
    EXPECT_EQ(a.chord_x, b.chord_x);
    EXPECT_EQ(a.inner_chord, b.inner_chord);
    EXPECT_EQ(a.plate.end_step, 0);
    EXPECT_EQ(a.plate.shape, TConeShape::frustum);
}

TEST(PlateSolve, HalfConeHalvesTheAngleNotTheRadii) {
    TConeInput in = frustum(1000, 500, 500, 10, TDiameterReference::inside, .5);
    const TSolvedCone full = solve_cone(in).cone;
    in.full_cone = false;
    const TSolvedCone half = solve_cone(in).cone;
    EXPECT_EQ(half.large_radius, full.large_radius);
    EXPECT_NEAR(half.flat_angle, full.flat_angle / 2, 1e-12);
    EXPECT_NEAR(half.plate.area, full.plate.area / 2, 1e-6);
}

// Diameter B typed "0": the entries that make a pointed cone, each completed to the same cone.
TEST(PointedCone, EveryWayOfTypingIt) {
    struct TCase {
        const char *a, *h, *angle, *len;
    };
    // A 30, H 20: wall 25 long at atan(20/15).
    const double angle = std::atan2(20, 15) * 180 / pi;
    const std::string ang = std::to_string(angle);
    const TCase cases[] = {{"30", "20", "", ""}, {"30", "", ang.c_str(), ""},
                           {"30", "", "", "25"}, {"", "20", ang.c_str(), ""},
                           {"", "20", "", "25"}, {"30", "20", "", "25"}};
    for (const TCase& k : cases) {
        SCOPED_TRACE(std::string(k.a) + "|" + k.h + "|" + k.angle + "|" + k.len);
        TWindowControls c;
        c.DiameterA = k.a, c.DiameterB = "0", c.HeightF = k.h, c.Angle = k.angle,
        c.SideLength = k.len;
        TWindowState st;
        std::vector<std::string> messages;
        TConeJob job{c, st, [&](const std::string& m) { messages.push_back(m); }};
        ASSERT_TRUE(CalculateClick(job)) << (messages.empty() ? "" : messages[0]);
        ASSERT_TRUE(job.Result.cone && job.Result.pattern);
        EXPECT_EQ(job.Result.cone->plate.shape, TConeShape::pointed);
        EXPECT_NEAR(job.Result.cone->diameter_a, 30, 1e-4);
        EXPECT_EQ(job.Result.cone->diameter_b, 0);
        EXPECT_NEAR(job.Result.cone->height_f, 20, 1e-4);
        EXPECT_NEAR(job.Result.cone->large_radius, 25, 1e-4);
        EXPECT_EQ(job.Result.cone->small_radius, 0);
        EXPECT_EQ(c.DiameterB, "0");
    }
}

TEST(PointedCone, AnEmptyBIsNotAPoint) {
    TWindowControls c;
    c.DiameterA = "30", c.HeightF = "20";
    TWindowState st;
    std::vector<std::string> messages;
    TConeJob job{c, st, [&](const std::string& m) { messages.push_back(m); }};
    EXPECT_FALSE(CalculateClick(job));
    EXPECT_EQ(messages, std::vector<std::string>{"Not Enough Data Input"});
    c.DiameterB = "2-2"; // reads as 0 but is not typed as 0
    messages.clear();
    EXPECT_FALSE(CalculateClick(job));
    EXPECT_EQ(messages, std::vector<std::string>{"Not Enough Data Input"});
}

TEST(PointedCone, WallShorterThanItsRunIsRefused) {
    TConeInput in;
    in.diameter_a = 30, in.side_length = 15, in.pointed = true;
    const TConeSolution s = solve_cone(in);
    EXPECT_EQ(s.refusal, "Length must be longer than half of Diameter A");
}

class PlateCalc : public TCalcFixture {};

// The Result view of a pointed cone: one arc and two edges meeting in the apex; copies on the
// sheet likewise.
TEST_F(PlateCalc, PointedConeIsDrawnAndNestedAsASector) {
    Enter("40", "0", "30", true);
    EnterSheet("300", "200", "2");
    ASSERT_TRUE(Calculate()) << messages[0];
    EXPECT_EQ(shapes(result, 3, pattern_outline_layer).size(), 1u);
    const auto edges = shapes(result, 2, pattern_outline_layer);
    ASSERT_EQ(edges.size(), 2u);
    for (const TShape& e : edges)
        EXPECT_TRUE(near(e.c[4], 0) && near(e.c[5], 0)) << "edge ends in the apex";
    ASSERT_TRUE(job.Result.sheet);
    EXPECT_GT(job.Result.sheet->count_as_given, 0);
    EXPECT_EQ(std::ssize(shapes(sheet, 3)),
              job.Result.sheet->count_as_given + job.Result.sheet->count_turned); // outer arcs only
    EXPECT_EQ(controls.LargeRadius, "36.0555"); // the wall from the rim to the point
    EXPECT_EQ(controls.SmallRadius, "0");
}

TEST_F(PlateCalc, CylinderIsARectangleWithItsDimensions) {
    Enter("300", "300", "500", true);
    controls.Plate.Thickness = "6";
    EnterSheet("2000", "1200", "5");
    ASSERT_TRUE(Calculate()) << messages[0];
    ASSERT_TRUE(job.Result.cone && job.Result.pattern && job.Result.pattern->rectangle);
    EXPECT_EQ(job.Result.cone->plate.shape, TConeShape::cylinder);
    EXPECT_NEAR(job.Result.pattern->rectangle->width, pi * 306, 1e-9);
    EXPECT_EQ(job.Result.pattern->rectangle->height, 500);
    EXPECT_EQ(controls.WidthX, myformat(pi * 306));
    EXPECT_EQ(controls.HeightY, "500");
    EXPECT_THAT(shapes(result, 3), IsEmpty());
    EXPECT_EQ(shapes(result, 2, pattern_outline_layer).size(), 4u);
    show_dimensions(result, state.dimensions, 1, 2);
    EXPECT_FALSE(shapes(result, 2, pattern_dimension_layer).empty());
    // 961.3 + 5 across, 505 up: 2 x 2 on the sheet as given, 1 x 3 turned.
    EXPECT_EQ(state.count_as_given, 4);
    EXPECT_EQ(state.count_turned, 3);
    EXPECT_EQ(job.Result.sheet->as_given.placements.size(), 4u);
    EXPECT_THAT(controls.Label17, HasSubstr("= 4 pcs."));
}

// A cylinder's rectangles are nested like a sector's copies: a negative clearance is refused,
// the margin kept free, the better grid (the sheet as entered or turned) is the best layout
// and a quantity is counted in sheets of the layout shown.
TEST_F(PlateCalc, CylinderNestingKeepsClearanceMarginBestAndQuantity) {
    struct TCase {
        const char* cl;
        double margin;
        bool best;
        std::int64_t quantity;
        std::int64_t shown; // pieces on the sheet of the layout shown
    };
    // pi 306 by 500 on 2000 x 1200.
    const TCase cases[] = {
        {"5", 0, false, 10, 4},  // 2 x 2 as entered, 1 x 3 turned
        {"5", 50, false, 10, 3}, // 1 x 2 in 1900 x 1100, 1 x 3 in 1100 x 1900
        {"5", 100, true, 10, 3}, // 1 x 1 in 1800 x 1000, 1 x 3 turned
        {"0", 30, true, 7, 4},   // 2 x 2 in 1940 x 1140, 1 x 3 turned
    };
    const double w = pi * 306, h = 500, W = 2000, H = 1200;
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string("clearance ") + c.cl + " margin " + std::to_string(c.margin) +
                     (c.best ? " best" : " grid"));
        Enter("300", "300", "500", true);
        controls.Plate.Thickness = "6";
        EnterSheet("2000", "1200", c.cl);
        job.NestOptions = {true, c.best, c.margin, c.quantity};
        messages.clear();
        ASSERT_TRUE(Calculate());
        EXPECT_THAT(messages, IsEmpty());
        const double cl = std::stod(c.cl), m = c.margin;
        const auto fit = [&](double across, double up) {
            return static_cast<std::int64_t>(std::floor((across - 2 * m) / (w + cl)) *
                                             std::floor((up - 2 * m) / (h + cl)));
        };
        EXPECT_EQ(state.count_as_given, fit(W, H));
        EXPECT_EQ(state.count_turned, fit(H, W));
        ASSERT_TRUE(job.Result.sheet && job.Result.sheet->turned);
        // The sheet as entered spans x -W..0, the turned one 0..H; copies stand on their
        // bottom middle.
        for (const TPlacement& p : job.Result.sheet->as_given.placements) {
            EXPECT_GE(p.apex.x - w / 2, -W + m - 1e-9);
            EXPECT_LE(p.apex.x + w / 2, -m + 1e-9);
            EXPECT_GE(p.apex.y, m);
            EXPECT_LE(p.apex.y + h, H - m + 1e-9);
        }
        for (const TPlacement& p : job.Result.sheet->turned->placements) {
            EXPECT_GE(p.apex.x - w / 2, m - 1e-9);
            EXPECT_LE(p.apex.x + w / 2, H - m + 1e-9);
            EXPECT_LE(p.apex.y + h, W - m + 1e-9);
        }
        ASSERT_TRUE(job.Result.nesting && job.Result.nesting->quantity);
        const TNesting& n = *job.Result.nesting;
        EXPECT_EQ(n.layouts.size(), 2u) << "no pairs of rectangles";
        EXPECT_EQ(n.layouts[n.chosen].count, c.shown);
        const std::int64_t sheets = (c.quantity + c.shown - 1) / c.shown;
        EXPECT_EQ(n.quantity->sheets, sheets);
        EXPECT_EQ(n.quantity->last_sheet, c.quantity - (sheets - 1) * c.shown);
        // The best layout alone on one sheet: four edges a rectangle.
        const auto sheets_drawn = shapes(sheet, 13).size();
        EXPECT_EQ(sheets_drawn, c.best ? 1u : 2u);
        EXPECT_EQ(shapes(sheet, 2, 3).size() + shapes(sheet, 2, 1).size(),
                  4 * sheets_drawn + 4 * (c.best ? c.shown : fit(W, H) + fit(H, W)));
    }

    // A negative clearance overlaps the rectangles: refused, nothing nested.
    Enter("300", "300", "500", true);
    EnterSheet("2000", "1200", "-10");
    job.NestOptions = {true, true, 0, 5};
    messages.clear();
    ASSERT_TRUE(Calculate());
    EXPECT_THAT(messages, ::testing::ElementsAre("Clearance Between must not be negative"));
    EXPECT_EQ(state.count_as_given + state.count_turned, 0);
    EXPECT_FALSE(job.Result.nesting);
    EXPECT_EQ(shapes(sheet, 2).size(), 4 * shapes(sheet, 13).size()) << "only the sheets' edges";
}

// Rows that fill the sheet exactly fill it in inches too.
TEST_F(PlateCalc, CylinderCountsDoNotChangeWithTheUnit) {
    std::int64_t counts[2][2] = {};
    for (int k = 0; k < 2; ++k) {
        const double unit = k == 0 ? 1 : 25.4;
        const auto text = [&](double v) {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.17g", v / unit);
            return std::string(buf);
        };
        // Rows of 501 fill 2505 exactly; in inches the division falls a bit short of 5.
        Enter(text(300), text(300), text(500), true);
        EnterSheet(text(2505), text(1002), text(1));
        ASSERT_TRUE(Calculate());
        counts[k][0] = state.count_as_given;
        counts[k][1] = state.count_turned;
    }
    EXPECT_EQ(counts[0][0], 2 * 2);
    EXPECT_EQ(counts[0][1], 1 * 5);
    EXPECT_EQ(counts[1][0], counts[0][0]);
    EXPECT_EQ(counts[1][1], counts[0][1]);
}

// The outputs written from values (SVG, paper template) cut what the Result view shows: the
// rectangle of a cylinder, the sector without inner arc of a pointed cone, and their copies on
// the sheet. The files read back by an independent parser: template_peer.py.
TEST_F(PlateCalc, SvgAndTemplateCutTheShapeCalculated) {
    const auto items = [](const TVectorGroup& g, std::size_t kind) {
        return std::count_if(g.items.begin(), g.items.end(),
                             [&](const TVectorItem& i) { return i.index() == kind; });
    };
    Enter("300", "300", "500", true);
    controls.Plate.Thickness = "6";
    EnterSheet("2000", "1200", "5");
    ASSERT_TRUE(Calculate()) << messages[0];
    const TVectorDrawing svg = pattern_svg_drawing(state, TLengthUnit::Millimetre);
    ASSERT_EQ(svg.groups.size(), 1u);
    EXPECT_EQ(items(svg.groups[0], 0), 4);
    EXPECT_EQ(items(svg.groups[0], 1), 0);
    const auto box = stroke_extent(svg);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->Width(), pi * 306, 1e-9);
    EXPECT_NEAR(box->Height(), 500, 1e-9);
    const TVectorGroup outline = pattern_outline(state);
    EXPECT_EQ(items(outline, 0), 4);
    const auto outline_box = stroke_extent(outline);
    ASSERT_TRUE(outline_box);
    EXPECT_NEAR(outline_box->Width(), pi * 306, 1e-9);
    const TVectorDrawing sheet_svg = sheet_svg_drawing(state, TLengthUnit::Millimetre);
    ASSERT_EQ(sheet_svg.groups.size(), 2u);
    EXPECT_EQ(items(sheet_svg.groups[0], 0), 4 * (state.count_as_given + state.count_turned));
    EXPECT_EQ(items(sheet_svg.groups[1], 0), 8); // both sheets' edges

    Enter("40", "0", "30", true);
    controls.Plate.Thickness.clear();
    ASSERT_TRUE(Calculate()) << messages[0];
    const TVectorDrawing pointed_svg = pattern_svg_drawing(state, TLengthUnit::Millimetre);
    for (const TVectorGroup& g : {pointed_svg.groups[0], pattern_outline(state)}) {
        EXPECT_EQ(items(g, 1), 1); // the outer arc alone
        EXPECT_EQ(items(g, 0), 2);
    }
}

TEST(RectangleLayout, CopiesStayOnTheSheetAndApart) {
    const TSheetLayout layout = rectangle_sheet_layout({30, 20, 2, 100, 45});
    EXPECT_EQ(layout.count_as_given, 3 * 2); // 32 across, 22 up
    ASSERT_TRUE(layout.turned);
    EXPECT_EQ(layout.count_turned, 1 * 4);
    for (const TSheet* sheet : {&layout.as_given, &*layout.turned}) {
        const double left = sheet->outline.centre.x - sheet->width / 2;
        const double right = sheet->outline.centre.x + sheet->width / 2;
        for (const TPlacement& p : sheet->placements) {
            EXPECT_GE(p.apex.x - 15, left + 2 - 1e-9);
            EXPECT_LE(p.apex.x + 15, right + 1e-9);
            EXPECT_GE(p.apex.y, 2);
            EXPECT_LE(p.apex.y + 20, sheet->height + 1e-9);
        }
    }
    EXPECT_TRUE(rectangle_sheet_layout({0, 20, 2, 100, 45}).as_given.no_cones);
}

// Entries that cannot be read are refused by name, before anything changes, as the dimension
// entries are: one message, the entry to put right, and no plate result of the job before.
TEST_F(PlateCalc, UnreadablePlateEntriesAreNamed) {
    struct TCase {
        const char* what;
        std::string TPlateEntries::*entry;
        const char* text;
        const char* message; // how the message starts
        const char* fault;
    };
    const TCase cases[] = {
        {"thickness", &TPlateEntries::Thickness, "abc",
         "Thickness: cannot read \"abc\". Write numbers with a point", "Thickness"},
        {"negative", &TPlateEntries::Thickness, "-2", "Thickness must not be negative",
         "Thickness"},
        {"k", &TPlateEntries::KFactor, "1.5", "K-factor must lie between 0 and 1", "KFactor"},
        {"k text", &TPlateEntries::KFactor, "half", "K-factor: cannot read \"half\"", "KFactor"},
        {"k comma", &TPlateEntries::KFactor, "0,4", "K-factor: cannot read \"0,4\"", "KFactor"},
        {"reference", &TPlateEntries::Diameters, "middle",
         "Diameters: \"middle\" is not inside, outside or mean", "Diameters"},
        {"units", &TPlateEntries::Units, "cm", "Units: \"cm\" is neither mm nor in", "Units"},
        {"material", &TPlateEntries::Material, "gold",
         "Material: \"gold\" is not steel, stainless, aluminium, copper or brass", "Material"},
        {"density", &TPlateEntries::Density, "x", "Density: cannot read \"x\"", "Density"},
        {"density domain", &TPlateEntries::Density, "SQRT(-1)", "Density: cannot read \"SQRT(-1)\"",
         "Density"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.what);
        Enter("20", "10", "5", true);
        controls.Plate = {};
        controls.Plate.Thickness = "1";
        ASSERT_TRUE(Calculate());
        ASSERT_THAT(controls.PlateResults, Not(IsEmpty()));
        const TWindowState before = state;
        messages.clear();
        controls.HeightF = "6";
        controls.Plate = {};
        controls.Plate.*k.entry = k.text;
        EXPECT_FALSE(Calculate());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind(k.message, 0), 0u) << messages[0];
        EXPECT_EQ(controls.FaultEntry, k.fault);
        EXPECT_THAT(controls.PlateResults, IsEmpty());
        EXPECT_EQ(controls.LargeRadius, "---");
        EXPECT_EQ(state.height_f, before.height_f);
        EXPECT_EQ(state.large_radius, before.large_radius);
    }
}

// A plate too thick for a diameter it is rolled to would cross over itself: every surface at
// both ends must keep a diameter above 0. The wall is t / cos(beta) thick across the end plane
// (45 degrees here, 1.4142 t), so 999 outside leaves Diameter B 1000 - 2 x 1412.8 inside.
TEST_F(PlateCalc, APlateTooThickForItsDiametersIsRefusedByThickness) {
    struct TCase {
        const char *A, *B, *H, *thickness, *diameters;
        const char* message; // nullptr: solved
    };
    const TCase cases[] = {
        {"2000", "1000", "500", "999", "outside",
         "Thickness 999 is too thick for Diameter B 1000: its inside diameter would be -1825.5987"},
        {"2000", "1000", "500", "600", "outside",
         "Thickness 600 is too thick for Diameter B 1000: its inside diameter would be -697.0563"},
        {"2000", "1000", "500", "300", "outside", nullptr},
        {"2000", "1000", "500", "1000", "mean",
         "Thickness 1000 is too thick for Diameter B 1000: its inside diameter would be -414.2136"},
        {"2000", "1000", "500", "999", "inside", nullptr},
        // A point has no diameter; the rim of a pointed cone does.
        {"2000", "0", "1000", "10", "outside", nullptr},
        {"2000", "0", "1000", "800", "outside",
         "Thickness 800 is too thick for Diameter A 2000: its inside diameter would be -262.7417"},
        {"100", "100", "500", "60", "outside",
         "Thickness 60 is too thick for Diameter B 100: its inside diameter would be -20"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(std::string(k.B) + " " + k.thickness + " " + k.diameters);
        Enter(k.A, k.B, k.H, true);
        controls.Plate = {};
        controls.Plate.Thickness = k.thickness;
        controls.Plate.Diameters = k.diameters;
        messages.clear();
        if (!k.message) {
            EXPECT_TRUE(Calculate()) << messages[0];
            continue;
        }
        EXPECT_FALSE(Calculate());
        EXPECT_THAT(messages, ::testing::ElementsAre(k.message));
        EXPECT_EQ(controls.FaultEntry, "Thickness");
        EXPECT_EQ(controls.LargeRadius, "---");
        EXPECT_FALSE(job.Result.pattern);
        EXPECT_THAT(shapes(result, 3), IsEmpty());
    }
}

// Thickness, K-factor and density take expressions as the dimensions do; a value of 0 written
// as an expression is a 0, not an unreadable text. The window shows the values afterwards.
TEST_F(PlateCalc, PlateEntriesAreExpressions) {
    const auto solve = [this](const char* t, const char* k, const char* density) {
        Enter("1000", "500", "500", true);
        controls.Plate = {};
        controls.Plate.Thickness = t;
        controls.Plate.KFactor = k;
        controls.Plate.Density = density;
        messages.clear();
        EXPECT_TRUE(Calculate()) << (messages.empty() ? "" : messages[0]);
        return state.large_radius;
    };
    const double plain = solve("10", "0.4", "7.85");
    const auto weight = job.Result.cone->plate.weight;
    EXPECT_EQ(solve("2*5", "2/5", "785/100"), plain);
    EXPECT_EQ(job.Result.cone->plate.weight, weight);
    refill_plate_entries(controls.Plate);
    EXPECT_EQ(controls.Plate.Thickness, "10");
    EXPECT_EQ(controls.Plate.KFactor, ".4");
    EXPECT_EQ(controls.Plate.Density, "7.85");
    const double thin = solve("", "", "");
    refill_plate_entries(controls.Plate);
    EXPECT_EQ(controls.Plate.Thickness, "");
    EXPECT_EQ(controls.Plate.KFactor, "") << "an empty K-factor stays empty, not 0.5";
    EXPECT_EQ(solve("2-2", "", ""), thin);
    EXPECT_EQ(solve("0*5", "1-1", ""), thin);
    refill_plate_entries(controls.Plate);
    EXPECT_EQ(controls.Plate.Thickness, "0");
}

TEST_F(PlateCalc, ResultLinesOnlyWithPlateEntries) {
    Enter("1000", "500", "500", true);
    ASSERT_TRUE(Calculate());
    EXPECT_THAT(controls.PlateResults, IsEmpty());
    controls.Plate.Thickness = "10";
    controls.Plate.Material = "Steel";
    controls.Plate.Units = "mm";
    Enter("1000", "500", "500", true); // as typed, not as refilled
    ASSERT_TRUE(Calculate());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Neutral Dia A", "1011.1803 mm"},
        {"Neutral Dia B", "511.1803 mm"},
        {"End Bevel", "26.5651 deg"},
        {"Square Cut Step", "4.4721 mm"},
        {"Area", myformat(job.Result.cone->plate.area) + " mm2"},
        {"Cut Length", myformat(job.Result.cone->plate.cut_length) + " mm"},
        {"Weight", myformat(job.Result.cone->plate.weight) + " kg"}};
    EXPECT_EQ(controls.PlateResults, expected);
    // A sector of 1130.53 and 571.52 over 161 degrees, 10 mm of steel: 104.94 kg.
    EXPECT_NEAR(job.Result.cone->plate.weight, 104.94, 0.01);
}

// Area, cut length and weight of each shape in 10 mm steel, against polygons of the neutral
// surface (shapely, 20000 chords an arc, as plate_check.py builds them): the sector of the
// frustum, the pointed cone's sector down to its apex, the cylinder's rectangle.
TEST_F(PlateCalc, AreaCutLengthAndWeightOfEachShape) {
    struct TCase {
        const char *a, *b, *h;
        double area, cut_length, weight;
    };
    const TCase cases[] = {
        {"1000", "500", "500", 1336787.7117572136, 5900.671112508505, 104.93783537294127},
        {"400", "0", "300", 240361.55334038043, 2037.1712262211688, 18.868381937219866},
        {"300", "300", "500", 486946.8613064179, 2947.787445225672, 38.2253286125538},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + c.h);
        Enter(c.a, c.b, c.h, true);
        controls.Plate.Thickness = "10";
        controls.Plate.Material = "Steel";
        controls.Plate.Units = "mm";
        ASSERT_TRUE(Calculate());
        ASSERT_TRUE(job.Result.cone);
        const TPlateNumbers& p = job.Result.cone->plate;
        EXPECT_NEAR(p.area, c.area, 1e-6 * c.area);
        EXPECT_NEAR(p.cut_length, c.cut_length, 1e-6 * c.cut_length);
        EXPECT_NEAR(p.weight, c.weight, 1e-6 * c.weight);
    }
}

TEST(PlateWeight, PoundsForInchJobs) {
    // 100 square inches of quarter-inch steel: 25 in3 at 0.2836 lb/in3.
    EXPECT_NEAR(plate_weight(100, .25, *material_density("steel", TJobUnits::in), TJobUnits::in),
                7.090, 5e-4);
    // 1 m2 of 1 mm aluminium: 2.7 kg.
    EXPECT_NEAR(plate_weight(1e6, 1, *material_density("aluminium", TJobUnits::mm), TJobUnits::mm),
                2.7, 1e-12);
    EXPECT_STREQ(weight_unit(TJobUnits::in), "lb");
    EXPECT_STREQ(weight_unit(TJobUnits::mm), "kg");
}

// A job file of old has no plate keys and reads as before; a job with plate entries writes
// them after the others and reads them back; emptied entries stay empty keys.
TEST(PlateJobFile, OldAndNew) {
    TTempFolder folder;
    const std::string file = folder.File("job.cone");
    TWindowControls c;
    c.DiameterA = "1000", c.DiameterB = "500", c.HeightF = "500";
    ASSERT_TRUE(save_data(file, c, {}));
    const std::string old_text = slurp(file);
    EXPECT_THAT(old_text, Not(HasSubstr("Thickness")));
    EXPECT_THAT(old_text, Not(HasSubstr("Units")));
    // The example job, a file of old, opens without a plate entry.
    const std::string example = folder.File("example.cone");
    ASSERT_TRUE(create_example_job(example, {}));
    TWindowControls opened;
    opened.Plate.Thickness = "3";
    ASSERT_TRUE(load_data(example, opened, {}));
    EXPECT_FALSE(opened.Plate.used());

    c.Plate.Thickness = "10";
    c.Plate.Diameters = "outside";
    c.Plate.Units = "mm";
    c.Plate.Material = "brass";
    ASSERT_TRUE(save_data(file, c, {}));
    const std::string new_text = slurp(file);
    EXPECT_EQ(new_text.substr(0, old_text.size() - 1), old_text.substr(0, old_text.size() - 1));
    EXPECT_THAT(new_text, HasSubstr("Clearence=0\nThickness=10\nDiameters=outside\nUnits=mm\n"
                                    "Material=brass\n"));
    TWindowControls read;
    ASSERT_TRUE(load_data(file, read, {}));
    EXPECT_EQ(read.Plate.Thickness, "10");
    EXPECT_EQ(read.Plate.Diameters, "outside");
    EXPECT_EQ(read.Plate.KFactor, "");
    EXPECT_EQ(read.Plate.Units, "mm");
    EXPECT_EQ(read.Plate.Material, "brass");

    // Cleared again: the key stays, empty, so that it does not come back from the old file.
    c.Plate.Thickness.clear();
    ASSERT_TRUE(save_data(file, c, {}));
    ASSERT_TRUE(load_data(file, read, {}));
    EXPECT_EQ(read.Plate.Thickness, "");
    EXPECT_EQ(read.Plate.Units, "mm");
}

TEST(PlateDxf, HeaderOnlyWhenAsked) {
    TTempFolder folder;
    TSettings settings;
    TElements elements;
    const std::string plain = folder.File("plain.dxf"), mm = folder.File("mm.dxf");
    ASSERT_TRUE(write_dxf(settings, elements, plain));
    EXPECT_EQ(slurp(plain), "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\nENDSEC\r\n0\r\nEOF\n");
    settings.dxf_insunits = 4;
    ASSERT_TRUE(write_dxf(settings, elements, mm));
    EXPECT_EQ(slurp(mm), "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$INSUNITS\r\n 70\r\n4\r\n"
                         "  0\r\nENDSEC\r\n"
                         "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\nENDSEC\r\n0\r\nEOF\n");

    // Our own reader passes over the header to the entities.
    make_element(elements, 2, 0xFF000000, 1, 2, 0, 3, 4, 0, 0, 1, 1, 0, 1);
    ASSERT_TRUE(write_dxf(settings, elements, mm));
    TElements read;
    ASSERT_TRUE(read_dxf2(settings, read, mm, 0xFFFFFFFF));
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read[0].Etype(), 2);
    EXPECT_EQ(read[0].Coord(4), 3);
}

// The job's units reach the views' file settings; unset units leave them as they were.
TEST_F(PlateCalc, UnitsReachTheDrawingFiles) {
    Enter("20", "10", "5", true);
    ASSERT_TRUE(Calculate());
    EXPECT_FALSE(result.CadSettings().metric_machine);
    EXPECT_EQ(result.CadSettings().dxf_insunits, 0);
    controls.Plate.Units = "mm";
    ASSERT_TRUE(Calculate());
    EXPECT_TRUE(result.CadSettings().metric_machine && sheet.CadSettings().metric_machine);
    EXPECT_EQ(sheet.CadSettings().dxf_insunits, 4);
    controls.Plate.Units = "in";
    ASSERT_TRUE(Calculate());
    EXPECT_FALSE(result.CadSettings().metric_machine);
    EXPECT_EQ(result.CadSettings().dxf_insunits, 1);
}

} // namespace
