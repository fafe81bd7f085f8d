// Several parts on one order of sheets: what the sheets hold adds up to the order, a part goes
// into another's hollow but never into its material, the stock size that uses its plate best
// is taken, and every bound refuses by name.

#include "CylinderPattern.h"
#include "NestList.h"
#include "PatternGeometry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using ::testing::HasSubstr;

namespace {

TNestPiece rectangle(double w, double h) {
    return rectangle_piece(rect_piece(w, h));
}

TNestPiece sector(double r, double R, double degrees) {
    return sector_piece(*piece_outline(r, R, degrees));
}

// The example order's fans and small cones (A 400, B 200, H 200 and A 100, B 50, H 50).
TNestPiece fan() {
    return sector(223.6068, 447.2136, 160.997);
}
TNestPiece small_fan() {
    return sector(55.9017, 111.8034, 160.997);
}

TNestListInput order(std::vector<TNestPart> parts, double w, double h, double cl, double m) {
    TNestListInput in;
    in.parts = std::move(parts);
    in.stock = {{w, h}};
    in.clearance = cl;
    in.margin = m;
    return in;
}

// Every sheet of the order, copies counted, added up part by part.
std::vector<std::int64_t> placed_in_all(const TNestListResult& r, std::size_t parts) {
    std::vector<std::int64_t> sum(parts, 0);
    for (std::int64_t k = 0; k < r.sheets_needed; ++k) {
        const TNestListSheet* s = nth_sheet(r, k);
        EXPECT_NE(s, nullptr) << "sheet " << k;
        if (!s) break;
        std::vector<std::int64_t> on_sheet(parts, 0);
        for (const TPartPlace& p : s->places)
            ++on_sheet[p.part];
        EXPECT_EQ(on_sheet, s->counts) << "sheet " << k;
        for (std::size_t i = 0; i < parts; ++i)
            sum[i] += s->counts[i];
    }
    EXPECT_EQ(nth_sheet(r, r.sheets_needed), nullptr);
    return sum;
}

} // namespace

TEST(NestList, EveryPieceOfTheOrderLiesOnExactlyOneSheet) {
    struct TCase {
        const char* name;
        TNestListInput in;
        std::int64_t sheets_at_most;
    };
    const TCase cases[] = {
        // All on the first sheet: libnest2d places the fans and 47 of the small cones.
        {"example order", order({{"fan", fan(), 6}, {"small", small_fan(), 60}}, 1250, 2500, 5, 10),
         1},
        // Many full sheets of one kind, then what is left.
        {"repeated sheets",
         order({{"fan", fan(), 40}, {"small", small_fan(), 700}, {"box", rectangle(300, 200), 33}},
               1250, 2500, 5, 10),
         40},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TNestListResult r = nest_list(c.in);
        ASSERT_EQ(r.refusal, "");
        std::vector<std::int64_t> wanted;
        for (const TNestPart& p : c.in.parts)
            wanted.push_back(p.quantity);
        EXPECT_EQ(placed_in_all(r, c.in.parts.size()), wanted);
        std::int64_t copies = 0;
        for (const TNestListSheet& s : r.sheets) {
            copies += s.copies;
            EXPECT_GT(s.yield_percent, 0);
            EXPECT_LT(s.yield_percent, 100);
        }
        EXPECT_EQ(copies, r.sheets_needed);
        EXPECT_GE(r.sheets_needed, 1);
        EXPECT_LE(r.sheets_needed, c.sheets_at_most);
    }
}

TEST(NestList, APartFillsTheHollowOfAnotherButNeverItsMaterial) {
    struct TCase {
        const char* name;
        TNestListInput in;
        std::int64_t sheets;
    };
    const TCase cases[] = {
        // A half ring filling the sheet: the square fits only in the hollow about its apex.
        {"into the hollow",
         order({{"ring", sector(300, 500, 180), 1}, {"square", rectangle(100, 100), 1}}, 1020, 520,
               5, 10),
         1},
        // A square filling the sheet but for a strip too narrow for the other: the room it has
        // by area is no room, and far from its edges inside the square is none either.
        {"not into the material",
         order({{"plate", rectangle(1000, 1000), 1}, {"square", rectangle(60, 60), 1}}, 1020, 1060,
               5, 10),
         2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TNestListResult r = nest_list(c.in);
        ASSERT_EQ(r.refusal, "");
        EXPECT_EQ(r.sheets_needed, c.sheets);
    }
}

TEST(NestList, TakesTheStockSizeThatUsesItsPlateBest) {
    TNestListInput in = order({{"plate", rectangle(500, 500), 1}}, 2000, 2000, 5, 10);
    in.stock.push_back({520, 520});
    const TNestListResult r = nest_list(in);
    ASSERT_EQ(r.refusal, "");
    ASSERT_EQ(r.sheets.size(), 1u);
    EXPECT_EQ(r.sheets[0].stock, 1u);
    EXPECT_EQ(r.sheets[0].width, 520);
    EXPECT_NEAR(r.sheets[0].yield_percent, 500.0 * 500 / (520 * 520) * 100, 1e-9);
}

TEST(NestList, EveryBoundRefusesByName) {
    const auto base = [] { return order({{"P", rectangle(100, 50), 3}}, 1000, 500, 5, 10); };
    struct TCase {
        const char* said;
        std::function<void(TNestListInput&)> change;
    };
    const TCase cases[] = {
        {"holds no parts", [](TNestListInput& in) { in.parts.clear(); }},
        {"holds 101 parts, more than 100",
         [](TNestListInput& in) { in.parts.resize(101, in.parts[0]); }},
        {"P: the quantity must be 1 to 1000000",
         [](TNestListInput& in) { in.parts[0].quantity = 0; }},
        {"P: the quantity must be 1 to 1000000",
         [](TNestListInput& in) { in.parts[0].quantity = max_part_quantity + 1; }},
        {"P: the part has no outline", [](TNestListInput& in) { in.parts[0].piece = {}; }},
        {"no sheet size", [](TNestListInput& in) { in.stock.clear(); }},
        {"11 sheet sizes, more than 10",
         [](TNestListInput& in) { in.stock.resize(11, in.stock[0]); }},
        {"larger than twice the margin", [](TNestListInput& in) { in.stock[0].height = 20; }},
        {"the clearance", [](TNestListInput& in) { in.clearance = -1; }},
        {"the margin", [](TNestListInput& in) { in.margin = std::nan(""); }},
        {"P: fits on no sheet",
         [](TNestListInput& in) { in.parts[0].piece = rectangle(990, 100); }},
        {"more than 10000 sheets",
         [](TNestListInput& in) {
             in.parts[0].piece = rectangle(900, 400);
             in.parts[0].quantity = max_nest_sheets + 1;
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.said);
        TNestListInput in = base();
        c.change(in);
        const TNestListResult r = nest_list(in);
        EXPECT_THAT(r.refusal, HasSubstr(c.said));
    }
    EXPECT_EQ(nest_list(base()).refusal, "");
}
