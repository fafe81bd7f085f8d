// Nesting copies of the pattern on the sheet, seen through Calculate.

#include "PatternFixture.h"
#include "SheetNesting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class SheetNesting : public TCalcFixture {
  protected:
    // The outer arcs of the copies: one per copy (layer 1 of the Sheet view).
    std::vector<TShape> Copies() const { return shapes(sheet, 3, 1); }

    // Row pitch of the first column as drawn.
    double Pitch() const {
        const auto copies = Copies();
        double right = -1e300;
        for (const auto& c : copies)
            right = std::max(right, c.c[1]);
        std::vector<double> ys;
        for (const auto& c : copies)
            if (c.c[1] == right) ys.push_back(c.c[2]);
        std::sort(ys.begin(), ys.end());
        return ys.size() >= 2 ? ys[1] - ys[0] : 0;
    }

    // Every copy lies inside one of the drawn sheets.
    void ExpectCopiesOnTheSheets() const {
        const auto sheets = shapes(sheet, 13);
        ASSERT_FALSE(sheets.empty());
        const double r = state.small_radius, R = state.large_radius, Fa = state.flat_angle;
        const double s = 90 - Fa / 2, e = 90 + Fa / 2;
        for (const auto& c : Copies()) {
            // The box of the annular sector: its corners and the outer arc's extremes inside it.
            std::vector<std::pair<double, double>> pts;
            for (double rad : {r, R})
                for (double a : {s, e})
                    pts.emplace_back(rad * std::cos(a / 57.29577951308232),
                                     rad * std::sin(a / 57.29577951308232));
            for (double a = 0; a <= 360; a += 90)
                if (a >= s && a <= e)
                    pts.emplace_back(R * std::cos(a / 57.29577951308232),
                                     R * std::sin(a / 57.29577951308232));
            double lo_x = 1e300, hi_x = -1e300, lo_y = 1e300, hi_y = -1e300;
            for (auto [x, y] : pts) {
                lo_x = std::min(lo_x, c.c[1] + x), hi_x = std::max(hi_x, c.c[1] + x);
                lo_y = std::min(lo_y, c.c[2] + y), hi_y = std::max(hi_y, c.c[2] + y);
            }
            const bool inside = std::any_of(sheets.begin(), sheets.end(), [&](const TShape& sh) {
                const double eps = 1e-9;
                return lo_x >= sh.c[1] - sh.c[4] / 2 - eps && hi_x <= sh.c[1] + sh.c[4] / 2 + eps &&
                       lo_y >= sh.c[2] - sh.c[5] / 2 - eps && hi_y <= sh.c[2] + sh.c[5] / 2 + eps;
            });
            EXPECT_TRUE(inside) << "copy at " << c.c[1] << ", " << c.c[2] << " box " << lo_x << ".."
                                << hi_x << " x " << lo_y << ".." << hi_y;
        }
    }
};

struct TSheetCase {
    const char *a, *b, *h;
    bool full;
    const char *cl, *w, *ht;
    double pitch;
    std::int64_t as_given, turned;
    const char* label;
};

TEST_F(SheetNesting, CountsPitchAndLabelOfTheExamples) {
    const TSheetCase cases[] = {
        {"20", "10", "5", true, ".1", "100", "200", 17.8990, 30, 35,
         "Sheet:\r\n100 X 200 = 30 pcs.\r\nSheet:\r\n200 X 100 = 35 pcs."},
        {"20", "10", "5", false, ".1", "100", "200", 9.6156, 60, 70,
         "Sheet:\r\n100 X 200 = 60 pcs.\r\nSheet:\r\n200 X 100 = 70 pcs."},
        {"100", "60", "80", true, ".5", "1000", "2000", 98.6978, 60, 63,
         "Sheet:\r\n1000 X 2000 = 60 pcs.\r\nSheet:\r\n2000 X 1000 = 63 pcs."},
        // Square: one layout, two lines.
        {"20", "10", "5", true, "0", "100", "100", 17.7734, 15, 0,
         "Sheet:\r\n100 X 100 = 15 pcs.\r\n"},
        // A deep ring: one row off is not enough, rows come off until the top fits.
        {"20", "19", "1", true, ".1", "100", "50", 4.5884, 14, 18,
         "Sheet:\r\n100 X 50 = 14 pcs.\r\nSheet:\r\n50 X 100 = 18 pcs."},
        // The clearance under the first row counts: five rows would end .05 over the edge.
        {"20", "10", "5", true, ".1", "100", "94.342", 17.8990, 12, 15,
         "Sheet:\r\n100 X 94.342 = 12 pcs.\r\nSheet:\r\n94.342 X 100 = 15 pcs."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + c.h + " sheet " + c.w + " x " + c.ht);
        messages.clear();
        Enter(c.a, c.b, c.h, c.full);
        EnterSheet(c.w, c.ht, c.cl);
        ASSERT_TRUE(Calculate());
        EXPECT_THAT(messages, IsEmpty());
        EXPECT_NEAR(Pitch(), c.pitch, 1e-4);
        EXPECT_EQ(state.count_as_given, c.as_given);
        EXPECT_EQ(state.count_turned, c.turned);
        EXPECT_EQ(controls.Label17, c.label);
        EXPECT_EQ(static_cast<std::int64_t>(Copies().size()), c.as_given + c.turned);
        EXPECT_EQ(shapes(sheet, 13).size(), c.turned ? 2u : 1u);
        ExpectCopiesOnTheSheets();
    }
}

TEST_F(SheetNesting, SheetsLieSideBySideAndCopiesStartAtTheirRightEdge) {
    Enter("20", "10", "5", true);
    EnterSheet("100", "200", ".1");
    ASSERT_TRUE(Calculate());
    const auto rects = shapes(sheet, 13);
    ASSERT_EQ(rects.size(), 2u);
    // As entered: x from -100 to 0; turned: x from 0 to 200, both from y 0 up.
    EXPECT_TRUE(near(rects[0].c[1], -50) && near(rects[0].c[2], 100));
    EXPECT_TRUE(near(rects[0].c[4], 100) && near(rects[0].c[5], 200));
    EXPECT_TRUE(near(rects[1].c[1], 100) && near(rects[1].c[2], 50));
    EXPECT_EQ(rects[0].color, 0xFF0000FFu);
    // The first copy: its right extreme one clearance inside the edge, its low corners at cl.
    const auto copies = Copies();
    ASSERT_FALSE(copies.empty());
    EXPECT_NEAR(copies[0].c[1], -0.1 - 14.142136, 1e-5);
    EXPECT_NEAR(copies[0].c[2] - 8.565890, 0.1, 1e-5);
    // Outer arcs on layer 1, the rest of each copy on layer 3; the first sheet's outline went
    // onto layer 1, the second one onto layer 3 where the copies left the view.
    EXPECT_EQ(shapes(sheet, 3, 3).size(), copies.size());
    EXPECT_EQ(shapes(sheet, 2, 3).size(), 2 * copies.size() + 4);
    EXPECT_EQ(shapes(sheet, 2, 1).size(), 4u);
}

// Both sheet entries empty: the user wants the pattern only. No message, no counts.
TEST_F(SheetNesting, EmptySheetEntriesMeanNoSheet) {
    Enter("20", "10", "5", true);
    EnterSheet("", "", "0");
    controls.Label17 = "previous";
    ASSERT_TRUE(Calculate());
    EXPECT_THAT(messages, IsEmpty());
    EXPECT_EQ(controls.Label17, "---");
    EXPECT_EQ(state.count_as_given, 0);
    EXPECT_EQ(state.count_turned, 0);
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(sheet.Elements().Count(), 0);
}

// A sheet entry that is filled but is no size, or one of the two left empty, is said so,
// naming the entry; the pattern still stands.
TEST_F(SheetNesting, AFilledSheetEntryThatIsNoSizeIsNamed) {
    struct {
        const char *width, *height, *message, *entry;
    } const cases[] = {
        {"2*50", "200",
         "Sheet Width: \"2*50\" is not a size. Give a plain number greater than 0, e.g. 1250",
         "SheetWidth"},
        {"100", "-5",
         "Sheet Height: \"-5\" is not a size. Give a plain number greater than 0, e.g. 1250",
         "SheetHeight"},
        {"100", "", "Sheet Height is empty: give both sheet sizes, or neither", "SheetHeight"},
    };
    for (const auto& c : cases) {
        messages.clear();
        Enter("20", "10", "5", true);
        EnterSheet(c.width, c.height, "0");
        ASSERT_TRUE(Calculate());
        EXPECT_THAT(messages, ElementsAre(c.message));
        EXPECT_EQ(controls.FaultEntry, c.entry);
        EXPECT_EQ(controls.Label17, "---");
        EXPECT_EQ(state.count_as_given, 0);
        EXPECT_TRUE(Copies().empty());
        EXPECT_EQ(controls.LargeRadius, "14.1421");
    }
}

// A pattern the drawing refuses (a sector under 1 degree) is one message: no sheet is nested
// for it, and no count of an earlier job stays.
TEST_F(SheetNesting, NoSheetAfterADrawingError) {
    Enter("20", "10", "5", true);
    EnterSheet("100", "200", ".1");
    ASSERT_TRUE(Calculate());
    ASSERT_GT(state.count_as_given, 0);
    messages.clear();
    Enter("10.5", "10", "100", true);
    EXPECT_FALSE(Calculate());
    EXPECT_THAT(messages, ElementsAre("Error: Flat angle is less than 1 degree"));
    EXPECT_EQ(state.count_as_given, 0);
    EXPECT_EQ(state.count_turned, 0);
    EXPECT_EQ(controls.Label17, "---");
    EXPECT_EQ(controls.LargeRadius, "---");
    EXPECT_EQ(sheet.Elements().Count(), 0);
}

TEST_F(SheetNesting, HugeSheetCountsInFullAndDrawsABoundedLayout) {
    Enter("2", "1", ".5", true);
    EnterSheet("1e9", "1e9", "0");
    ASSERT_TRUE(Calculate());
    // 353553390 columns 2.8284 wide; rows at the drawn pitch until the top (height Y above
    // the copy's lowest point) would pass the edge: far beyond 32 bits.
    const long double rows = std::floor((1e9L - state.height_y) / Pitch()) + 1;
    const std::int64_t expected = INT64_C(353553390) * static_cast<std::int64_t>(rows);
    EXPECT_GT(expected, INT64_C(198920000000000000));
    EXPECT_EQ(state.count_as_given, expected);
    EXPECT_EQ(state.count_turned, 0);
    EXPECT_EQ(controls.Label17, "Sheet:\r\n1e9 X 1e9 = " + std::to_string(expected) + " pcs.\r\n");
    EXPECT_THAT(messages, ElementsAre("Sheet layout too large to draw every piece"));
    EXPECT_EQ(static_cast<std::int64_t>(Copies().size()), max_drawn_copies);
    ExpectCopiesOnTheSheets();

    // Both layouts too large: each draws its share, the message comes once.
    messages.clear();
    EnterSheet("5e8", "1e9", "0");
    ASSERT_TRUE(Calculate());
    EXPECT_THAT(messages, ElementsAre("Sheet layout too large to draw every piece"));
    EXPECT_EQ(static_cast<std::int64_t>(Copies().size()), 2 * max_drawn_copies);

    // Sizes past any count saturate instead of wrapping round.
    messages.clear();
    EnterSheet("1e300", "2e300", "0");
    ASSERT_TRUE(Calculate());
    EXPECT_EQ(state.count_as_given, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(state.count_turned, std::numeric_limits<std::int64_t>::max());
    EXPECT_THAT(messages, ElementsAre("Sheet layout too large to draw every piece"));
}

// The distance from p to the annular sector (r..R, start..end degrees) about apex c, measured
// on its boundary pieces; 0 inside.
double sector_distance(double px, double py, double cx, double cy, double r, double R, double sa,
                       double ea) {
    const double k = 57.29577951308232;
    const double x = px - cx, y = py - cy, d = std::hypot(x, y);
    double a = std::atan2(y, x) * k;
    while (a < sa)
        a += 360;
    const bool within = a <= ea;
    if (within && d >= r && d <= R) return 0;
    double best = 1e300;
    for (double rad : {r, R}) {
        if (within) best = std::min(best, std::fabs(d - rad));
        for (double e : {sa, ea})
            best = std::min(best, std::hypot(x - rad * std::cos(e / k), y - rad * std::sin(e / k)));
    }
    for (double e : {sa, ea}) {
        const double ux = std::cos(e / k), uy = std::sin(e / k);
        const double t = std::clamp(x * ux + y * uy, r, R);
        best = std::min(best, std::hypot(x - t * ux, y - t * uy));
    }
    return best;
}

// The closest approach of two copies (apexes given), sampled densely along the second one's
// outline against the first one's true shape.
double copies_gap(double r, double R, double Fa, double x1, double y1, double x2, double y2) {
    const double k = 57.29577951308232, sa = 90 - Fa / 2, ea = 90 + Fa / 2;
    const int n = 20000;
    double best = 1e300;
    for (int i = 0; i <= n; ++i) {
        const double a = (sa + (ea - sa) * i / n) / k;
        const double t = r + (R - r) * i / n;
        const std::pair<double, double> pts[] = {{R * std::cos(a), R * std::sin(a)},
                                                 {r * std::cos(a), r * std::sin(a)},
                                                 {t * std::cos(sa / k), t * std::sin(sa / k)},
                                                 {t * std::cos(ea / k), t * std::sin(ea / k)}};
        for (auto [px, py] : pts)
            best = std::min(best, sector_distance(x2 + px, y2 + py, x1, y1, r, R, sa, ea));
    }
    return best;
}

struct TStackCase {
    const char *a, *b, *h, *cl, *w, *ht;
    std::int64_t as_given, turned;
};

TEST_F(SheetNesting, CopiesInAColumnClearEachOtherByTheClearance) {
    const TStackCase cases[] = {
        // Flat angle 254: the inner corners rule under-spaced, the copies overlapped.
        {"100", "40", "33.541", "0", "1000", "1000", 66, 0},
        // Left a gap of 4.64 for a clearance of 5.
        {"20", "10", "5", "5", "100", "200", 24, 24},
        // Large radius 100001: the crossing search found nothing and nested nothing; one row of
        // one column fits, two rows on a higher sheet.
        {"1000", "990", "1000", "5", "4000", "2000", 1, 0},
        {"1000", "990", "1000", "5", "4000", "2500", 2, 0},
        {"100", "40", "30", "2", "1000", "1000", 60, 0},
        {"100", "60", "80", "1", "1000", "1000", 27, 0},
    };
    int measured = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + c.h + " clearance " + c.cl);
        messages.clear();
        Enter(c.a, c.b, c.h, true);
        EnterSheet(c.w, c.ht, c.cl);
        ASSERT_TRUE(Calculate());
        EXPECT_THAT(messages, IsEmpty());
        EXPECT_EQ(state.count_as_given, c.as_given);
        EXPECT_EQ(state.count_turned, c.turned);
        ExpectCopiesOnTheSheets();
        const auto copies = Copies();
        if (copies.size() < 2 || copies[0].c[1] != copies[1].c[1]) continue;
        // The first two copies of the first column, one above the other.
        const double gap =
            copies_gap(state.small_radius, state.large_radius, state.flat_angle, copies[0].c[1],
                       copies[0].c[2], copies[1].c[1], copies[1].c[2]);
        const double cl = std::stod(c.cl);
        EXPECT_GE(gap, cl - 1e-6);
        EXPECT_NEAR(gap, cl, 1e-3);
        ++measured;
    }
    EXPECT_EQ(measured, 5);
}

TEST_F(SheetNesting, NegativeClearanceIsRefusedAndNothingNested) {
    Enter("20", "10", "5", true);
    EnterSheet("100", "200", "-5");
    ASSERT_TRUE(Calculate());
    EXPECT_THAT(messages, ElementsAre("Clearance Between must not be negative"));
    EXPECT_EQ(state.count_as_given, 0);
    EXPECT_EQ(state.count_turned, 0);
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(shapes(sheet, 13).size(), 2u);
    ASSERT_TRUE(job.Result.sheet);
    EXPECT_EQ(job.Result.sheet->refusal, "Clearance Between must not be negative");
    EXPECT_EQ(controls.Label17, "Sheet:\r\n100 X 200 = 0 pcs.\r\nSheet:\r\n200 X 100 = 0 pcs.");
}

TEST_F(SheetNesting, ARefusedPatternNestsNothingFromAnEarlierJob) {
    Enter("20", "10", "5", true);
    EnterSheet("100", "200", ".1");
    ASSERT_TRUE(Calculate());
    ASSERT_EQ(state.count_as_given, 30);
    messages.clear();
    // Flat angle below one degree: no pattern, so nothing to nest, whatever came before.
    Enter("10.5", "10", "100", true);
    ASSERT_FALSE(Calculate());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), "Error: Flat angle is less than 1 degree");
    EXPECT_EQ(state.count_as_given, 0);
    EXPECT_EQ(state.count_turned, 0);
    EXPECT_TRUE(Copies().empty());
}

TEST(SheetNumber, PlainNumbersOnly) {
    EXPECT_EQ(sheet_number("100"), 100);
    EXPECT_EQ(sheet_number(" 12.5 "), 12.5);
    EXPECT_EQ(sheet_number("+3"), 3);
    EXPECT_EQ(sheet_number("1e3"), 1000);
    EXPECT_EQ(sheet_number("-4"), -4);
    for (const char* bad : {"", " ", "2*50", "12mm", "1e999", "inf", "nan", "0x10"})
        EXPECT_EQ(sheet_number(bad), 0) << bad;
}

TEST(StackY, CircleAboveAPoint) {
    // The geometry works with a ten-digit degree factor: good to about 1e-6.
    EXPECT_NEAR(get_stack_y(5, TDPoint{3, 0, 0}), 4, 1e-6);
    EXPECT_NEAR(get_stack_y(5, TDPoint{-3, -2, 0}), 4, 1e-6);
}

} // namespace
