// One Calculate as a value, and its drawing: the same entries give the same result whatever
// came before, a refusal names its entry, and a result drawn into views that held another
// drawing leaves exactly what a fresh view shows.

#include "Calculate.h"
#include "CadDraw.h"
#include "PatternFixture.h"
#include "ResultDrawing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

TCalcEntries entries(const std::string& a, const std::string& b, const std::string& h,
                     const std::string& width = "", const std::string& height = "") {
    TCalcEntries e;
    e.controls.DiameterA = a;
    e.controls.DiameterB = b;
    e.controls.HeightF = h;
    e.controls.SheetWidth = width;
    e.controls.SheetHeight = height;
    e.controls.ClearenceEdit = "10";
    return e;
}

// Everything a view holds that a saved file or a print shows.
using TElementRow = std::tuple<int, int, TAlphaColor, std::vector<double>>;

std::vector<TElementRow> rows(const TCadDraw& view) {
    std::vector<TElementRow> out;
    for (const TElement& e : view.Elements()) {
        std::vector<double> coords;
        for (int i = 1; i <= 6; ++i)
            coords.push_back(e.GetCoord(i));
        out.emplace_back(e.Etype(), e.Layer(), e.LineColor(), coords);
    }
    return out;
}

// Jobs that draw every kind of thing: sectors on sheets, the best layout shown instead, a
// cylinder's rectangles, and pieces cut from a pattern with their own sheets.
std::vector<std::pair<const char*, TCalcEntries>> drawn_jobs() {
    TCalcEntries best = entries("400", "200", "200", "1250", "2500");
    best.nest = {true, true, 15, 9};
    TCalcEntries cylinder = entries("100", "100", "80", "1000", "2000");
    cylinder.controls.Plate.Thickness = "2";
    TCalcEntries pieces = entries("800", "400", "300", "1250", "2500");
    pieces.pieces.segments = 4;
    pieces.pieces.weld_gap = 3;
    TCalcEntries pieces_best = pieces;
    pieces_best.nest = {true, true, 0, 0};
    return {{"sectors", entries("300", "120", "150", "1000", "2000")},
            {"best shown", best},
            {"cylinder", cylinder},
            {"pieces", pieces},
            {"pieces, best shown", pieces_best}};
}

} // namespace

class ResultDrawing : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ensure_gui_application(); }
};

// A result drawn again, over another job's drawing or its own, gives the very elements a fresh
// view gets: nothing of the earlier drawing stays, not even the layer it left current.
TEST_F(ResultDrawing, DrawnOverAnyEarlierDrawingItIsWhatAFreshViewShows) {
    const auto jobs = drawn_jobs();
    for (const auto& [name, job] : jobs) {
        SCOPED_TRACE(name);
        const TCalcResult result = calculate(job);
        ASSERT_TRUE(result.calculated);
        TCadDraw fresh_result, fresh_sheet;
        draw_result(result, &fresh_result, &fresh_sheet);
        ASSERT_THAT(rows(fresh_sheet), ::testing::Not(IsEmpty()));
        for (const auto& [before_name, before] : jobs) {
            SCOPED_TRACE(before_name);
            TCadDraw result_view, sheet_view;
            draw_result(calculate(before), &result_view, &sheet_view);
            draw_result(result, &result_view, &sheet_view);
            EXPECT_EQ(rows(result_view), rows(fresh_result));
            EXPECT_EQ(rows(sheet_view), rows(fresh_sheet));
        }
    }
}

// The views' drawing files declare the units of the result drawn into them; a job without
// units leaves them as they were, and so does a refused one.
TEST_F(ResultDrawing, TheViewsTakeTheUnitsOfTheResult) {
    TCadDraw result_view, sheet_view;
    const auto units_of = [&](const std::string& units, const std::string& b) {
        TCalcEntries e = entries("24", b, "10", "48", "96");
        e.controls.Plate.Units = units;
        draw_result(calculate(e), &result_view, &sheet_view);
        std::vector<std::pair<int, bool>> out;
        for (TCadDraw* v : {&result_view, &sheet_view})
            out.emplace_back(v->CadSettings().dxf_insunits, v->CadSettings().metric_machine);
        return out;
    };
    using P = std::pair<int, bool>;
    EXPECT_THAT(units_of("in", "12"), ElementsAre(P{1, false}, P{1, false}));
    EXPECT_THAT(units_of("", "12"), ElementsAre(P{1, false}, P{1, false}));
    EXPECT_THAT(units_of("mm", "12"), ElementsAre(P{4, true}, P{4, true}));
    EXPECT_THAT(units_of("in", "30"), ElementsAre(P{4, true}, P{4, true})) << "refused: B > A";
}

// A refusal is the first message that refuses something, with the entry it names; the
// messages stay in the order the window shows them, the pieces' last.
TEST(Calculate, ARefusalNamesItsEntryAndTheMessagesKeepTheirOrder) {
    struct TCase {
        const char* what;
        TCalcEntries in;
        bool calculated;
        std::string refusal, entry;
        std::vector<std::string> messages;
    };
    TCalcEntries negative_clearance = entries("20", "10", "5", "100", "200");
    negative_clearance.controls.ClearenceEdit = "-1";
    TCalcEntries pieces_on_no_sheet = entries("400", "200", "100", "100", "");
    pieces_on_no_sheet.pieces.segments_auto = true;
    const std::string no_height = "Sheet Height is empty: give both sheet sizes, or neither";
    const TCase cases[] = {
        {"dimension",
         entries("20", "30", "5"),
         false,
         "Diameter B (30) is larger than Diameter A (20)",
         "DiameterB",
         {"Diameter B (30) is larger than Diameter A (20)"}},
        {"unread entry", entries("20", "1O", "5"), false, "", "DiameterB", {}},
        {"sheet size", entries("20", "10", "5", "100", "abc"), true, "", "SheetHeight", {}},
        {"sheet too small", entries("400", "200", "100", "100", "100"), true, "", "", {}},
        {"layout",
         negative_clearance,
         true,
         "Clearance Between must not be negative",
         "",
         {"Clearance Between must not be negative"}},
        {"pieces after the sheet", pieces_on_no_sheet, true, no_height, "SheetHeight", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TCalcResult r = calculate(c.in);
        EXPECT_EQ(r.calculated, c.calculated);
        EXPECT_EQ(r.controls.FaultEntry, c.entry);
        if (c.entry.empty() && c.refusal.empty()) {
            // No copy fits: the counts say so, nothing is refused.
            EXPECT_FALSE(r.refusal);
            EXPECT_THAT(r.messages, IsEmpty());
            EXPECT_EQ(r.state.count_as_given, 0);
            continue;
        }
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->entry, c.entry);
        ASSERT_FALSE(r.messages.empty());
        EXPECT_EQ(r.refusal->text, r.messages.front());
        if (!c.refusal.empty()) {
            EXPECT_EQ(r.refusal->text, c.refusal);
        }
        if (!c.messages.empty()) {
            EXPECT_EQ(r.messages, c.messages);
        }
    }
    // The window cuts the pieces after a refused sheet and says why they cannot be fitted; a
    // batch has no result then and cuts nothing.
    TCalcEntries window = pieces_on_no_sheet;
    const TCalcResult shown = calculate(window);
    ASSERT_EQ(shown.messages.size(), 2u);
    EXPECT_EQ(shown.messages[0], no_height);
    EXPECT_EQ(shown.messages[1], shown.pieces.refusal);
    TCalcEntries batch = pieces_on_no_sheet;
    batch.pieces_need_sheet = true;
    const TCalcResult cut = calculate(batch);
    EXPECT_THAT(cut.messages, ElementsAre(no_height));
    EXPECT_FALSE(cut.pieces.pieces);
    EXPECT_TRUE(cut.pieces.refusal.empty());
}

// What the window compares before an output: the entries typed, the nesting and pieces asked
// for; not what a calculation wrote beside them.
TEST(Calculate, SameEntriesAreTheTypedOnesAndTheChoices) {
    const TCalcEntries base = entries("20", "10", "5", "100", "200");
    const auto changed = [&](auto change) {
        TCalcEntries e = base;
        change(e);
        return same_entries(base, e);
    };
    EXPECT_TRUE(changed([](TCalcEntries&) {}));
    EXPECT_TRUE(changed([](TCalcEntries& e) { e.controls.LargeRadius = "14.1421"; }));
    EXPECT_TRUE(changed([](TCalcEntries& e) { e.controls.DiameterAColor = computed_color; }));
    EXPECT_FALSE(changed([](TCalcEntries& e) { e.controls.HeightF = "6"; }));
    EXPECT_FALSE(changed([](TCalcEntries& e) { e.controls.SheetHeight = "300"; }));
    EXPECT_FALSE(changed([](TCalcEntries& e) { e.controls.FullCone = false; }));
    EXPECT_FALSE(changed([](TCalcEntries& e) { e.controls.Plate.Thickness = "2"; }));
    EXPECT_FALSE(changed([](TCalcEntries& e) { e.controls.Pieces.Segments = "3"; }));
    EXPECT_FALSE(changed([](TCalcEntries& e) { e.nest.show_best = true; }));
    EXPECT_FALSE(changed([](TCalcEntries& e) { e.nest.quantity = 4; }));
}
