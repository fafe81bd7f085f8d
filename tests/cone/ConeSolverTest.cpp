// The Calculate command through the core, the way the window runs it: entry
// texts in; labels, refilled entries, colours and messages out.

#include "CalculateCommand.h"
#include "ConeSolver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAreArray;

namespace {

// Bundles one window's entries and state with the messages the command shows, so a test can run
// Calculate and then read the entries, labels, colours and full-precision state it left. The
// message callback captures this, so a TRun must stay in place while a job made from it is in use.
struct TRun {
    explicit TRun(TWindowControls c) : Controls(std::move(c)) {}

    TWindowControls Controls;
    TWindowState State;
    std::vector<std::string> Messages;
    bool Ok = false;

    // Each message the command shows is appended in the order shown. The tests expect exactly none
    // on success and exactly one on a refusal.
    TConeJob Job() {
        return TConeJob{Controls, State, [this](const std::string& m) { Messages.push_back(m); }};
    }
    // A fresh job is built on every call, but it is made from the same Controls and State. A
    // second Calculate on one TRun therefore works on whatever the first one refilled, which the
    // second-calculate tests rely on. Ok keeps only the last result.
    bool Calculate() {
        TConeJob job = Job();
        Ok = CalculateClick(job);
        return Ok;
    }
    // Collects the names of the entries whose colour equals computed_color, in the order
    // visit_dimension_colors reports them. Callers compare the result without regard to order.
    std::vector<std::string> Computed() const {
        std::vector<std::string> names;
        visit_dimension_colors(Controls, [&](const char* name, std::uint32_t color) {
            if (color == computed_color) names.push_back(name);
        });
        return names;
    }
};

// Builds the window's entries with the sheet fixed at 100 by 200 and clearance ".1", so only the
// five cone entries differ between cases. An empty text stands for an entry left blank, and full
// defaults to a full cone.
TWindowControls entries(const char* a, const char* b, const char* h, const char* angle,
                        const char* length, bool full = true) {
    TWindowControls c;
    c.DiameterA = a;
    c.DiameterB = b;
    c.HeightF = h;
    c.Angle = angle;
    c.SideLength = length;
    c.FullCone = full;
    c.SheetWidth = "100";
    c.SheetHeight = "200";
    c.ClearenceEdit = ".1";
    return c;
}

// One successful calculation: the entries typed, the five entry texts expected afterwards, and the
// entries expected in the computed colour. An empty labels list skips the label check.
struct TSolveCase {
    const char* name;
    TWindowControls in;
    // Entries after the command: A, B, H, Angle, Length.
    std::vector<std::string> refilled;
    std::vector<std::string> computed;
    // Labels: Large Radius, Small Radius, Angle A, Width X, Height Y, Inner Cord.
    std::vector<std::string> labels;
};

// Gives gtest the case name to print instead of a byte dump of the whole struct.
void PrintTo(const TSolveCase& t, std::ostream* os) {
    *os << t.name;
}

class Solves : public ::testing::TestWithParam<TSolveCase> {};

// A successful calculation must return true and show no message. It must refill all five entries
// with their exact four-decimal texts and colour exactly the solver's entries as computed.
TEST_P(Solves, CompletesTheConeAndItsPattern) {
    const TSolveCase& t = GetParam();
    TRun run{t.in};
    ASSERT_TRUE(run.Calculate());
    EXPECT_THAT(run.Messages, IsEmpty());
    const auto& c = run.Controls;
    EXPECT_EQ(
        (std::vector<std::string>{c.DiameterA, c.DiameterB, c.HeightF, c.Angle, c.SideLength}),
        t.refilled);
    EXPECT_THAT(run.Computed(), UnorderedElementsAreArray(t.computed));
    // Label checks are made only where a case lists labels. The completion-row cases leave them
    // out.
    if (!t.labels.empty()) {
        EXPECT_EQ((std::vector<std::string>{c.LargeRadius, c.SmallRadius, c.AngleA, c.WidthX,
                                            c.HeightY, c.Cord}),
                  t.labels);
    }
}

// Worked example for FullCone: A=20, B=10, H=5 give a run of (20-10)/2 = 5, an angle of atan(5/5)
// = 45 and a length of sqrt(50) = 7.0711. The large radius is 10*7.0711/5 = 14.1421 and the small
// radius 5*7.0711/5 = 7.0711. The sector angle is 360*10/14.1421 = 254.5584, which HalfCone halves
// to 127.2792. Case names become test names through the generator below, so each must be unique
// and usable as an identifier.
INSTANTIATE_TEST_SUITE_P(
    Cones, Solves,
    ::testing::Values(
        TSolveCase{"FullCone",
                   entries("20", "10", "5", "", ""),
                   {"20", "10", "5", "45", "7.0711"},
                   {"Angle", "SideLength"},
                   {"14.1421", "7.0711", "254.5584", "28.2843", "22.708", "11.2528"}},
        TSolveCase{"HalfCone",
                   entries("20", "10", "5", "", "", false),
                   {"20", "10", "5", "45", "7.0711"},
                   {"Angle", "SideLength"},
                   {"14.1421", "7.0711", "127.2792", "25.3432", "11.0025", "12.6716"}},
        TSolveCase{"Steep",
                   entries("100", "60", "80", "", ""),
                   {"100", "60", "80", "75.9638", "82.4621"},
                   {"Angle", "SideLength"},
                   {"206.1553", "123.6932", "87.3128", "284.6313", "116.6642", "170.7788"}},
        // One case per completion row, in the order they are tried.
        TSolveCase{"AngleBHeight",
                   entries("", "10", "5", "45", ""),
                   {"20", "10", "5", "45", "7.0711"},
                   {"DiameterA", "SideLength"},
                   {}},
        TSolveCase{"AngleAB",
                   entries("20", "10", "", "45", ""),
                   {"20", "10", "5", "45", "7.0711"},
                   {"HeightF", "SideLength"},
                   {}},
        TSolveCase{"AngleALength",
                   entries("20", "", "", "45", "10"),
                   {"20", "5.8579", "7.0711", "45", "10"},
                   {"DiameterB", "HeightF"},
                   {}},
        TSolveCase{"AngleBLength",
                   entries("", "10", "", "45", "10"),
                   {"24.1421", "10", "7.0711", "45", "10"},
                   {"DiameterA", "HeightF"},
                   {}},
        TSolveCase{"HeightALength",
                   entries("20", "", "6", "", "10"),
                   {"20", "4", "6", "36.8699", "10"},
                   {"DiameterB", "Angle"},
                   {}},
        TSolveCase{"HeightBLength",
                   entries("", "4", "6", "", "10"),
                   {"20", "4", "6", "36.8699", "10"},
                   {"DiameterA", "Angle"},
                   {}},
        TSolveCase{"AngleAHeight",
                   entries("20", "", "5", "45", ""),
                   {"20", "10", "5", "45", "7.0711"},
                   {"DiameterB", "SideLength"},
                   {}},
        // Both diameters and the wall between them; the labels are those of a sector whose
        // radii are in the ratio of the diameters and differ by the wall.
        TSolveCase{"DiametersLength",
                   entries("20", "10", "", "", "SQRT(200)"),
                   {"20", "10", "13.2288", "69.2952", "14.1421"},
                   {"HeightF", "Angle"},
                   {"28.2843", "14.1421", "127.2792", "50.6865", "22.0049", "25.3432"}},
        TSolveCase{"DiametersLengthCylinder",
                   entries("20", "20", "", "", "7"),
                   {"20", "20", "7", "90", "7"},
                   {"HeightF", "Angle"},
                   {}},
        TSolveCase{"DiametersLengthPointed",
                   entries("20", "0", "", "", "10.5"),
                   {"20", "0", "3.2016", "17.7528", "10.5"},
                   {"HeightF", "Angle"},
                   {}},
        // With all five given the diameters and the height win; A follows
        // from B, H and the angle, and the angle and length are recomputed.
        TSolveCase{"AllFive",
                   entries("20", "10", "5", "45", "99"),
                   {"20", "10", "5", "45", "7.0711"},
                   {"Angle", "SideLength"},
                   {}},
        TSolveCase{"Expressions",
                   entries("2*10", "SQRT(100)", "10/2", "", ""),
                   {"20", "10", "5", "45", "7.0711"},
                   {"Angle", "SideLength"},
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// After the refill all five entries are present, but the two the solver filled in count as
// absent: the same three givens again, and nothing drifts.
TEST(Solver, SecondCalculateWorksOnTheRefilledEntries) {
    // Exact values: the refilled angle 45 and length 7.0711 must not be read back as givens. If
    // they were, the pattern labels would be recomputed from the rounded length.
    TRun exact{entries("20", "10", "5", "", "")};
    ASSERT_TRUE(exact.Calculate());
    const TWindowControls first = exact.Controls;
    ASSERT_TRUE(exact.Calculate());
    EXPECT_EQ(exact.Controls.DiameterA, "20");
    EXPECT_EQ(exact.Controls.AngleA, first.AngleA);
    EXPECT_THAT(exact.Computed(), UnorderedElementsAreArray({"Angle", "SideLength"}));

    // Here the refilled angle is rounded: run = (100-60)/2 = 20, and atan(80/20) = 75.96375...°,
    // shown as 75.9638. Were that text taken as a given on the second run, A would be recomputed
    // from it. The test requires A to stay "100" and no message to appear.
    TRun rounded{entries("100", "60", "80", "", "")};
    ASSERT_TRUE(rounded.Calculate());
    ASSERT_EQ(rounded.Controls.Angle, "75.9638");
    ASSERT_TRUE(rounded.Calculate());
    EXPECT_EQ(rounded.Controls.DiameterA, "100");
    EXPECT_EQ(rounded.Controls.Angle, "75.9638");
    EXPECT_THAT(rounded.Messages, IsEmpty());
}

// The entries show four decimals, but State keeps doubles. The tolerance on flat_angle is looser
// because it is larger in magnitude. The clearance text "2*.05" is evaluated to 0.1, and the entry
// is rewritten as ".1".
TEST(Solver, StateHoldsThePatternAtFullPrecision) {
    TRun run{entries("20", "10", "5", "", "")};
    run.Controls.ClearenceEdit = "2*.05";
    ASSERT_TRUE(run.Calculate());
    const TWindowState& s = run.State;
    EXPECT_NEAR(s.cone_angle, 45, 1e-12);
    EXPECT_NEAR(s.large_radius, 14.142135623730951, 1e-12);
    EXPECT_NEAR(s.small_radius, 7.0710678118654755, 1e-12);
    EXPECT_NEAR(s.flat_angle, 254.55844122715712, 1e-9);
    EXPECT_NEAR(s.width_x, 2 * s.large_radius, 1e-12);
    // Only A, B and H were typed, so the given flags mark exactly those three and leave the angle
    // and length as solved.
    EXPECT_LT(s.chord_x, s.width_x); // the chord across the gap, for a sector over 180
    EXPECT_DOUBLE_EQ(s.clearance, 0.1);
    EXPECT_EQ(run.Controls.ClearenceEdit, ".1");
    EXPECT_TRUE(s.given_a && s.given_b && s.given_h);
    EXPECT_FALSE(s.given_angle || s.given_length);
}

// A refused calculation and the exact message text it must show.
struct TFailCase {
    const char* name;
    TWindowControls in;
    const char* message;
};

void PrintTo(const TFailCase& t, std::ostream* os) {
    *os << t.name;
}

class Refuses : public ::testing::TestWithParam<TFailCase> {};

// A refusal returns false and shows exactly the case's message. The five typed entries and the
// clearance keep their texts. The planted result labels fall back to "---", while both colours
// checked keep the values they had before.
TEST_P(Refuses, ShowsOneMessageAndChangesNoEntry) {
    const TFailCase& t = GetParam();
    TRun run{t.in};
    // Results of an earlier calculation do not stay beside entries they do not belong to.
    run.Controls.LargeRadius = "1";
    run.Controls.Label17 = "Sheet:";
    run.Controls.AngleColor = computed_color;
    const TWindowControls before = run.Controls;

    EXPECT_FALSE(run.Calculate());
    EXPECT_THAT(run.Messages, ElementsAre(t.message));
    const auto& c = run.Controls;
    EXPECT_EQ(c.DiameterA, before.DiameterA);
    EXPECT_EQ(c.DiameterB, before.DiameterB);
    EXPECT_EQ(c.HeightF, before.HeightF);
    EXPECT_EQ(c.Angle, before.Angle);
    EXPECT_EQ(c.SideLength, before.SideLength);
    EXPECT_EQ(c.ClearenceEdit, before.ClearenceEdit);
    EXPECT_EQ(c.LargeRadius, "---");
    EXPECT_EQ(c.Label17, "---");
    EXPECT_EQ(c.AngleColor, computed_color);
    EXPECT_EQ(c.DiameterAColor, before.DiameterAColor);
}

// Worked examples: in DiametersAndTooShortALength, half the diameter difference is (20-10)/2 = 5,
// so a length of 5 is refused. In WallTooLong, B = 20 - 2*20*cos45 = 20 - 28.2843 = -8.2843.
// AngleBeforeAnythingElse shows the angle is checked before the missing diameters. In
// HugeLargeRadius the run is 0.00005 and the height 1e6, so the large radius is about
// 500*1e6/0.00005 = 1e13.
INSTANTIATE_TEST_SUITE_P(
    Cones, Refuses,
    ::testing::Values(
        // A refusal for want of an entry names the entry.
        TFailCase{"OnlyDiameters", entries("20", "10", "", "", ""),
                  "Height is empty or 0. Must have at least one dia and two other dims."},
        TFailCase{"HeightZero", entries("20", "10", "0", "", ""),
                  "Height is empty or 0. Must have at least one dia and two other dims."},
        TFailCase{"NoDiameter", entries("", "", "5", "45", "10"),
                  "Diameter A is empty or 0. Must have at least one dia and two other dims."},
        TFailCase{"Empty", entries("", "", "", "", ""),
                  "Diameter A is empty or 0. Must have at least one dia and two other dims."},
        TFailCase{"DiametersAndTooShortALength", entries("20", "10", "", "", "5"),
                  "Length must be longer than half the difference of the diameters (5)"},
        TFailCase{"AngleNinety", entries("20", "10", "5", "90", ""), "Angle is too big"},
        TFailCase{"AngleBeforeAnythingElse", entries("", "", "", "120", ""), "Angle is too big"},
        TFailCase{"LargerTopThanBase", entries("10", "20", "5", "", ""),
                  "Diameter B (20) is larger than Diameter A (10)"},
        TFailCase{"WallTooLong", entries("20", "", "", "45", "20"),
                  "Diameter B would be -8.2843: Angle, Diameter A, Length do not make a "
                  "cone"},
        TFailCase{"LengthShorterThanHeightA", entries("20", "", "6", "", "5"),
                  "Length must be longer than Height"},
        TFailCase{"LengthShorterThanHeightB", entries("", "4", "6", "", "5"),
                  "Length must be longer than Height"},
        TFailCase{"NegativeIsRefused", entries("-20", "10", "5", "", ""),
                  "Diameter A must be greater than 0"},
        TFailCase{"Unreadable", entries("20", "10", "5,5", "", ""),
                  "Height: cannot read \"5,5\". Write numbers with a point (20.5), + - * / ( ) "
                  "and functions in capitals, e.g. SQRT(200)"},
        // Beyond 1e9 four decimals are no longer exact: the entry is named.
        TFailCase{"HugeDiameterA", entries("1E12", "10", "5", "", ""),
                  "Diameter A is too large: at most 1000000000"},
        TFailCase{"HugeDiameterB", entries("", "2E9", "5", "45", ""),
                  "Diameter B is too large: at most 1000000000"},
        TFailCase{"HugeHeight", entries("20", "10", "1000000000.5", "", ""),
                  "Height is too large: at most 1000000000"},
        TFailCase{"HugeLength", entries("20", "", "", "45", "1E10"),
                  "Length is too large: at most 1000000000"},
        // A nearly straight wall: small entries, a radius of 1e13.
        TFailCase{"HugeLargeRadius", entries("1000", "999.9999", "1000000", "", ""),
                  "Large Radius is too large: at most 1000000000"}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused calculation empties what the one before filled in (the typed entries stay), so
// that no computed value stands beside entries it does not belong to.
TEST(Solver, ARefusalEmptiesTheEntriesTheCalculationBeforeFilledIn) {
    // First a successful solve fills in Angle and Length. A typed zero height then makes the next
    // calculation refuse. That refusal must blank the two solver-filled entries, keep the typed
    // ones and name HeightF as the faulty entry. It must also clear every computed flag and
    // colour.
    TRun run{entries("20", "10", "5", "", "")};
    ASSERT_TRUE(run.Calculate());
    ASSERT_EQ(run.Controls.Angle, "45");
    run.Controls.HeightF = "0"; // typed, so no longer what the solver filled in
    run.Controls.Computed[dim_h] = false;
    EXPECT_FALSE(run.Calculate());
    EXPECT_THAT(run.Messages, ElementsAre("Height is empty or 0. Must have at least one dia and "
                                          "two other dims."));
    EXPECT_EQ(run.Controls.FaultEntry, "HeightF");
    const auto& c = run.Controls;
    EXPECT_EQ(
        std::vector<std::string>({c.DiameterA, c.DiameterB, c.HeightF, c.Angle, c.SideLength}),
        std::vector<std::string>({"20", "10", "0", "", ""}));
    EXPECT_THAT(run.Computed(), IsEmpty());
    EXPECT_EQ(c.Computed, (std::array<bool, 5>{}));
}

// With more than three typed, the three typed last are used; the note says which, and what
// each replaced typed value became. A = B + 2 L cos(Angle), H = L sin(Angle).
TEST(Solver, TheNoteNamesTheThreeUsedAndEachTypedValueReplaced) {
    // In order, each entry's typing rank is listed as A, B, H, Angle, Length: 0 means not typed,
    // and a higher number means typed later. In the first case B, Angle and Length rank 3, 4 and
    // 5, so A and H are replaced by 33 + 2*66*cos55 = 108.7121 and 66*sin55 = 54.064. In the
    // second case A, H and B are the latest, so Length becomes hypot(20, 80) = 82.4621. With only
    // three typed, the note is empty. The note lists the used entries in dimension order, not
    // typing order.
    struct TCase {
        TWindowControls in;
        std::array<unsigned, 5> order;
        const char* note;
    };
    const double a = 33 + 2 * 66 * std::cos(55 * M_PI / 180), h = 66 * std::sin(55 * M_PI / 180);
    const TCase cases[] = {
        {entries("22", "33", "44", "55", "66"),
         {1, 2, 3, 4, 5},
         "Used Diameter B, Angle, Length; replaced the typed Diameter A 22 by 108.7121, "
         "Height 44 by 54.064"},
        {entries("100", "60", "80", "", "99"),
         {4, 2, 3, 0, 1},
         "Used Diameter A, Diameter B, Height; replaced the typed Length 99 by 82.4621"},
        {entries("20", "10", "5", "", ""), {1, 2, 3, 0, 0}, ""},
    };
    EXPECT_NEAR(a, 108.7121, 5e-5);
    EXPECT_NEAR(h, 54.064, 5e-5);
    for (const TCase& t : cases) {
        TRun run{t.in};
        run.Controls.TypedOrder = t.order;
        // The texts are taken from the case input rather than run.Controls, because Calculate
        // overwrites the replaced entries and the note compares what was typed with what replaced
        // it.
        const std::array<std::string, 5> typed{t.in.DiameterA, t.in.DiameterB, t.in.HeightF,
                                               t.in.Angle, t.in.SideLength};
        ASSERT_TRUE(run.Calculate());
        EXPECT_EQ(replaced_givens_note(typed, run.Controls, run.State), t.note);
    }
}

// After a successful solve, a refused one (a length of 5 shorter than the height of 6) must leave
// every state field checked at its earlier value, including given_h.
TEST(Solver, LengthShorterThanHeightLeavesTheStateAsItWas) {
    TRun run{entries("20", "10", "5", "", "")};
    ASSERT_TRUE(run.Calculate());
    const TWindowState before = run.State;
    run.Controls = entries("20", "", "6", "", "5");
    EXPECT_FALSE(run.Calculate());
    EXPECT_EQ(run.State.diameter_a, before.diameter_a);
    EXPECT_EQ(run.State.height_f, before.height_f);
    EXPECT_EQ(run.State.side_length, before.side_length);
    EXPECT_EQ(run.State.large_radius, before.large_radius);
    EXPECT_EQ(run.State.given_h, before.given_h);
}

// Diameters A and B and a wall too short to join them: Length is the entry at fault, and
// nothing of the refused solve is kept.
TEST(Solver, DiametersAndAShortLengthNameLength) {
    // Both lengths fall short by a little or exactly. 4.9999 is below the half difference
    // (20-10)/2 = 5, and 10 equals half of A = 20 when B is 0. Each case starts from a successful
    // solve, to show the refusal keeps its height and length.
    const std::pair<TWindowControls, const char*> cases[] = {
        {entries("20", "10", "", "", "4.9999"),
         "Length must be longer than half the difference of the diameters (5)"},
        {entries("20", "0", "", "", "10"), "Length must be longer than half of Diameter A"},
    };
    for (const auto& [in, message] : cases) {
        TRun run{entries("20", "10", "5", "", "")};
        ASSERT_TRUE(run.Calculate());
        const TWindowState before = run.State;
        run.Controls = in;
        EXPECT_FALSE(run.Calculate()) << message;
        EXPECT_THAT(run.Messages, ElementsAre(message));
        EXPECT_EQ(run.Controls.FaultEntry, "SideLength") << message;
        EXPECT_EQ(run.State.height_f, before.height_f) << message;
        EXPECT_EQ(run.State.side_length, before.side_length) << message;
    }
}

TEST(Solver, DimensionsUpToTheLimitKeepFourDecimals) {
    // The run is (1e9 - 999999990)/2 = 5 and H = 5, so the slant is sqrt(50). The large radius is
    // 1e9*sqrt(50)/10 ≈ 7.07e8, under the 1e9 limit, and the two radii are checked to within 1e-4.
    TRun run{entries("1E9", "999999990", "5", "", "")};
    ASSERT_TRUE(run.Calculate()) << (run.Messages.empty() ? "" : run.Messages.front());
    // Slant 5.000002..., half apex angle 0.785 rad less a hair: the small radius stays
    // exactly what the ring's geometry says to four decimals.
    const double half_run = 5, h = 5, slant = std::sqrt(half_run * half_run + h * h);
    const double big = 1e9 * slant / (2 * half_run);
    EXPECT_NEAR(run.State.large_radius, big, 1e-4);
    EXPECT_NEAR(run.State.small_radius, 999999990 * slant / (2 * half_run), 1e-4);

    // A clearance entry is a dimension too.
    TRun clearance{entries("20", "10", "5", "", "")};
    // The clearance entry is held to the same 1e9 limit as the five cone entries and is named in
    // the message.
    clearance.Controls.ClearenceEdit = "1E10";
    EXPECT_FALSE(clearance.Calculate());
    EXPECT_THAT(clearance.Messages,
                ElementsAre("Clearance Between is too large: at most 1000000000"));
}

// Whatever is typed, the command either calculates and leaves numbers the
// evaluator reads back, or shows exactly one message and changes nothing.
TEST(Solver, AnyTextIsAValueOrNothing) {
    // Each text is put into each of the five entries in turn, with the others forming a valid
    // cone. Construction from a C string stops at the first null, so the literal ending in \x00
    // becomes a two-byte string.
    const std::string hostile[] = {"abc",
                                   "1,5",
                                   "20,000",
                                   std::string(10000, '9'),
                                   std::string(10000, '('),
                                   "9" + std::string(400, '0'),
                                   "\xC3\x98"
                                   "20",
                                   "\xFF\xFE\x00",
                                   "1e308*1e308",
                                   "-",
                                   ".",
                                   "SQRT(-1)",
                                   "1/0",
                                   "20 ",
                                   "\t20"};
    for (const auto& text : hostile) {
        for (int field = 0; field < 5; ++field) {
            TRun run{entries("20", "10", "5", "", "")};
            std::string* targets[] = {&run.Controls.DiameterA, &run.Controls.DiameterB,
                                      &run.Controls.HeightF, &run.Controls.Angle,
                                      &run.Controls.SideLength};
            *targets[field] = text;
            const TWindowControls before = run.Controls;
            // On success every entry must hold at most 330 characters and no message may appear.
            // On refusal there is one message, the edited entry keeps its text exactly, and the
            // large radius label is reset to "---".
            if (run.Calculate()) {
                EXPECT_THAT(run.Messages, IsEmpty()) << text.substr(0, 20);
                for (const std::string* t : targets)
                    EXPECT_LE(t->size(), 330u) << "field " << field << " text " << text.size();
            } else {
                EXPECT_EQ(run.Messages.size(), 1u) << text.substr(0, 20);
                EXPECT_EQ(*targets[field], text);
                EXPECT_EQ(run.Controls.LargeRadius, "---");
            }
        }
    }
}

} // namespace
