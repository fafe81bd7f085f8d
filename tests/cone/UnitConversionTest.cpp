// A job moved between millimetres and inches: every length entry and the density rewritten, the
// rest kept, nothing half done, and the converted job is the same part.

#include "PatternFixture.h"
#include "UnitConversion.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Each entry of a job, by name, with what a conversion from millimetres to inches makes of it.
// The inch texts are 25.4 mm to the inch (and 453.59237 g to the pound), worked out apart from
// the program.
struct TEntryCase {
    const char* name;
    std::string TWindowControls::*own = nullptr;
    std::string TPlateEntries::*plate = nullptr;
    std::string TPiecesEntries::*pieces = nullptr;
    const char* typed;
    const char* inches;
};

std::string& text_of(TWindowControls& c, const TEntryCase& e) {
    if (e.own) return c.*e.own;
    if (e.plate) return c.Plate.*e.plate;
    return c.Pieces.*e.pieces;
}

const TEntryCase entry_cases[] = {
    {"DiameterA", &TWindowControls::DiameterA, nullptr, nullptr, "2*500", "39.3700787"},
    {"DiameterB", &TWindowControls::DiameterB, nullptr, nullptr, "", ""},
    {"HeightF", &TWindowControls::HeightF, nullptr, nullptr, "sqrt(400)", "0.7874016"},
    {"Angle", &TWindowControls::Angle, nullptr, nullptr, "60", "60"},
    {"SideLength", &TWindowControls::SideLength, nullptr, nullptr, "0", "0"},
    {"SheetWidth", &TWindowControls::SheetWidth, nullptr, nullptr, "+3000", "118.1102362"},
    {"SheetHeight", &TWindowControls::SheetHeight, nullptr, nullptr, " 1500 ", "59.0551181"},
    {"Clearance", &TWindowControls::ClearenceEdit, nullptr, nullptr, ".5", "0.019685"},
    {"NestMargin", &TWindowControls::NestMargin, nullptr, nullptr, "12.5", "0.492126"},
    {"NestQuantity", &TWindowControls::NestQuantity, nullptr, nullptr, "10", "10"},
    {"PartNumber", &TWindowControls::PartNumber, nullptr, nullptr, "100", "100"},
    {"Thickness", nullptr, &TPlateEntries::Thickness, nullptr, "6", "0.2362205"},
    {"KFactor", nullptr, &TPlateEntries::KFactor, nullptr, "0.4", "0.4"},
    {"Density", nullptr, &TPlateEntries::Density, nullptr, "7.85", "0.2835992"},
    {"Material", nullptr, &TPlateEntries::Material, nullptr, "steel", "steel"},
    {"Segments", nullptr, nullptr, &TPiecesEntries::Segments, "3", "3"},
    {"WeldGap", nullptr, nullptr, &TPiecesEntries::WeldGap, "3", "0.1181102"},
    {"Courses", nullptr, nullptr, &TPiecesEntries::Courses, "2", "2"},
    {"OrdinateStep", nullptr, nullptr, &TPiecesEntries::OrdinateStep, "100", "3.9370079"},
    {"DividerSteps", nullptr, nullptr, &TPiecesEntries::DividerSteps, "12", "12"},
    {"Bends", nullptr, nullptr, &TPiecesEntries::Bends, "8", "8"},
};

TWindowControls typed_job() {
    TWindowControls c;
    for (const TEntryCase& e : entry_cases)
        text_of(c, e) = e.typed;
    c.Plate.Units = "mm";
    return c;
}

TEST(UnitConversion, EveryLengthAndTheDensityAreRewrittenTheRestKept) {
    TWindowControls c = typed_job();
    ASSERT_EQ(convert_job_units(c, TJobUnits::mm, TJobUnits::in), "");
    for (const TEntryCase& e : entry_cases)
        EXPECT_EQ(text_of(c, e), e.inches) << e.name;
    EXPECT_EQ(c.Plate.Units, "in");

    // The same units, or millimetres for a job without units: nothing to do.
    TWindowControls same = typed_job();
    ASSERT_EQ(convert_job_units(same, TJobUnits::unset, TJobUnits::mm), "");
    for (const TEntryCase& e : entry_cases)
        EXPECT_EQ(text_of(same, e), e.typed) << e.name;
    EXPECT_EQ(length_factor(TJobUnits::in, TJobUnits::mm), 25.4);
    EXPECT_EQ(length_factor(TJobUnits::unset, TJobUnits::in), 1 / 25.4);
}

// What was typed with up to four decimals comes back as typed, either way round.
TEST(UnitConversion, ThereAndBackGivesWhatWasTyped) {
    const std::pair<TJobUnits, std::vector<const char*>> cases[] = {
        {TJobUnits::mm, {"1000", "0.5", "1234.5678", "3", "0.0001", "999999999", "-20.25"}},
        {TJobUnits::in, {"39.37", "0.1234", "0.0625", "12", "0.0001", "39370078", "-1.5"}},
    };
    for (const auto& [from, texts] : cases) {
        const TJobUnits to = from == TJobUnits::mm ? TJobUnits::in : TJobUnits::mm;
        for (const char* text : texts) {
            TWindowControls c;
            c.DiameterA = text;
            ASSERT_EQ(convert_job_units(c, from, to), "") << text;
            ASSERT_NE(c.DiameterA, text);
            ASSERT_EQ(convert_job_units(c, to, from), "") << text;
            EXPECT_EQ(c.DiameterA, text);
        }
    }
}

// An entry that does not read, or whose value would not read back, stops the conversion by
// name; no entry has changed then.
TEST(UnitConversion, AnEntryThatCannotBeConvertedIsNamedAndNothingChanges) {
    const std::pair<std::pair<std::string TWindowControls::*, const char*>, const char*> cases[] = {
        {{&TWindowControls::HeightF, "5,5"}, "Height: cannot read \"5,5\" to convert it. Write "},
        {{&TWindowControls::SheetWidth, "1E300"},
         "Sheet Width: \"1E300\" is too large to convert: at most 1000000000000"},
        {{&TWindowControls::NestMargin, "wide"}, "Margin: cannot read \"wide\""},
    };
    for (const auto& [entry, refusal] : cases) {
        TWindowControls c = typed_job();
        c.*entry.first = entry.second;
        const std::string said = convert_job_units(c, TJobUnits::mm, TJobUnits::in);
        EXPECT_EQ(said.rfind(refusal, 0), 0u) << said;
        EXPECT_EQ(c.*entry.first, entry.second);
        for (const TEntryCase& e : entry_cases) {
            if (e.own == entry.first) continue;
            EXPECT_EQ(text_of(c, e), e.typed) << e.name;
        }
        EXPECT_EQ(c.Plate.Units, "mm");
    }
    TWindowControls c = typed_job();
    c.Plate.Density = "heavy";
    EXPECT_EQ(convert_job_units(c, TJobUnits::mm, TJobUnits::in).rfind("Density: cannot read", 0),
              0u);
    EXPECT_EQ(c.DiameterA, "2*500");
}

class ConvertedJob : public TCalcFixture {};

// The job converted to inches and calculated again is the same part: the radii and the pattern's
// width 25.4 times smaller, the same flat angle and counts, the area in square inches and the
// weight in pounds of the same plate. What the solver filled in before stays filled in, so that
// the same three dimensions are the givens.
TEST_F(ConvertedJob, IsTheSamePart) {
    Enter("1000", "500", "600", true);
    EnterSheet("3000", "1500", "5");
    controls.Plate.Thickness = "6";
    controls.Plate.Density = "7.85";
    controls.Plate.Units = "mm";
    ASSERT_TRUE(Calculate()) << messages[0];
    ASSERT_TRUE(controls.Computed[3] && controls.Computed[4]); // the angle and the length
    const TSolvedCone mm = *job.Result.cone;
    const auto as_given = state.count_as_given, turned = state.count_turned;
    ASSERT_GT(mm.plate.weight, 0);

    ASSERT_EQ(convert_job_units(controls, TJobUnits::mm, TJobUnits::in), "");
    EXPECT_TRUE(controls.Computed[3] && controls.Computed[4]);
    ASSERT_TRUE(Calculate()) << messages[0];
    EXPECT_TRUE(messages.empty());
    const TSolvedCone in = *job.Result.cone;
    EXPECT_NEAR(in.large_radius * 25.4, mm.large_radius, 1e-5);
    EXPECT_NEAR(in.small_radius * 25.4, mm.small_radius, 1e-5);
    EXPECT_NEAR(in.width_x * 25.4, mm.width_x, 1e-5);
    EXPECT_NEAR(in.side_length * 25.4, mm.side_length, 1e-5);
    EXPECT_NEAR(in.flat_angle, mm.flat_angle, 1e-6);
    EXPECT_NEAR(in.cone_angle, mm.cone_angle, 1e-6);
    EXPECT_NEAR(in.plate.area * 25.4 * 25.4, mm.plate.area, 1e-6 * mm.plate.area);
    EXPECT_NEAR(in.plate.weight * 0.45359237, mm.plate.weight, 1e-6 * mm.plate.weight);
    EXPECT_EQ(state.count_as_given, as_given);
    EXPECT_EQ(state.count_turned, turned);
}

} // namespace
