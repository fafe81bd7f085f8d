/*
 * Checks TElements::DeleteDuplicates against hand-picked cases and against a plain pairwise walk
 * on random drawings. fill builds a list from TSpec rows and sets each element's Tag to its row
 * index, so tags reads back which rows survived. Each test then compares that tag sequence and the
 * returned count. In the reference walk, points compare three coordinates, arcs all six, and lines
 * six in either direction, all within an inclusive 0.0005. Every other kind never matches.
 */
#include "CadDrawTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// Coordinates left out of the braces are zero, so a point row gives only x, y, z and leaves
// coordinates 4 to 6 at 0.
struct TSpec {
    int Etype;
    int Layer;
    std::array<double, 6> c;
    bool Deleted = false;
};

// TElement coordinates are 1-based, so c[0] goes to coordinate 1. The tag is the row index that
// tags reads back, and type-5 elements also get the text "T".
void fill(TElements& L, const std::vector<TSpec>& Specs) {
    for (std::size_t i = 0; i < Specs.size(); ++i) {
        TElement& E = L.Add();
        E.SetEtype(Specs[i].Etype);
        E.SetLayer(Specs[i].Layer);
        for (int k = 1; k <= 6; ++k)
            E.SetCoord(k, Specs[i].c[static_cast<std::size_t>(k - 1)]);
        E.SetDeleted(Specs[i].Deleted);
        E.SetTag(static_cast<std::intptr_t>(i));
        if (E.Etype() == 5) E.SetText("T");
    }
}

std::vector<std::intptr_t> tags(const TElements& L) {
    std::vector<std::intptr_t> Out;
    for (const TElement& E : L)
        Out.push_back(E.Tag());
    return Out;
}

struct TDuplicateCase {
    std::string Name;
    std::vector<TSpec> Elements;
    bool AllLayers;
    std::vector<std::intptr_t> Kept; // tags (original indices) that stay
};

TEST(DeleteDuplicates, Cases) {
    const std::vector<TDuplicateCase> Cases{
        {"line reversed is a duplicate, later goes",
         {{2, 1, {0, 0, 0, 5, 5, 0}}, {2, 1, {5, 5, 0, 0, 0, 0}}},
         false,
         {0}},
        {"line sharing one end only stays",
         {{2, 1, {0, 0, 0, 5, 5, 0}}, {2, 1, {5, 5, 0, 9, 9, 0}}},
         false,
         {0, 1}},
        {"points 0.0004 apart are the same",
         {{1, 1, {1, 2, 3}}, {1, 1, {1.0004, 2, 3}}},
         false,
         {0}},
        {"points 0.0006 apart are not", {{1, 1, {1, 2, 3}}, {1, 1, {1.0006, 2, 3}}}, false, {0, 1}},
        {"difference of exactly 0.0005 is the same",
         {{1, 1, {0, 0, 0}}, {1, 1, {0.0005, 0, 0}}},
         false,
         {0}},
        {"z counts for points", {{1, 1, {0, 0, 0}}, {1, 1, {0, 0, 1}}}, false, {0, 1}},
        {"other layer stays without AllLayers",
         {{1, 1, {3, 3, 0}}, {1, 2, {3, 3, 0}}},
         false,
         {0, 1}},
        {"other layer goes with AllLayers", {{1, 1, {3, 3, 0}}, {1, 2, {3, 3, 0}}}, true, {0}},
        {"identical texts both stay", {{5, 1, {1, 1, 4, 2}}, {5, 1, {1, 1, 4, 2}}}, true, {0, 1}},
        {"identical circles both stay", {{4, 1, {0, 0, 0, 3}}, {4, 1, {0, 0, 0, 3}}}, true, {0, 1}},
        {"three identical points leave the first",
         {{1, 1, {7, 7, 7}}, {1, 1, {7, 7, 7}}, {1, 1, {7, 7, 7}}},
         false,
         {0}},
        {"arcs with the same six values",
         {{3, 1, {0, 0, 0, 10, 0, 90}}, {3, 1, {0, 0, 0, 10, 0, 90}}},
         false,
         {0}},
        {"arcs with other angles stay",
         {{3, 1, {0, 0, 0, 10, 0, 90}}, {3, 1, {0, 0, 0, 10, 90, 180}}},
         false,
         {0, 1}},
        {"a point and a line over it are different kinds",
         {{1, 1, {0, 0, 0}}, {2, 1, {0, 0, 0, 0, 0, 0}}},
         true,
         {0, 1}},
        {"deleted elements take part",
         {{1, 1, {0, 0, 0}, true}, {1, 1, {0, 0, 0}}, {1, 1, {0, 0, 0}, true}},
         false,
         {0}},
        {"duplicate pairs interleaved",
         {{1, 1, {0, 0, 0}}, {1, 1, {1, 0, 0}}, {1, 1, {0, 0, 0}}, {1, 1, {1, 0, 0}}},
         false,
         {0, 1}},
        {"a removed element does not remove its own near twin",
         // 1 is within 0.0005 of 0 and goes; 2 is within 0.0005 of 1 but not of 0, so it stays
         {{1, 1, {0, 0, 0}}, {1, 1, {0.0004, 0, 0}}, {1, 1, {0.0008, 0, 0}}},
         false,
         {0, 2}},
    };
    // Each case starts from a fresh list, and SCOPED_TRACE puts the case name on any failure.
    for (const TDuplicateCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TElements L;
        fill(L, Case.Elements);
        const int Removed = L.DeleteDuplicates(Case.AllLayers);
        EXPECT_EQ(tags(L), Case.Kept);
        // The returned count must equal the rows that went. For example, three identical points
        // keep {0}, so 3 - 1 = 2.
        EXPECT_EQ(Removed, static_cast<int>(Case.Elements.size() - Case.Kept.size()));
    }
}

// With fewer than two elements there is no pair to compare, so nothing is removed and the single
// element stays.
TEST(DeleteDuplicates, EmptyAndSingleLists) {
    TElements Empty;
    EXPECT_EQ(Empty.DeleteDuplicates(true), 0);
    TElements One;
    fill(One, {{1, 1, {0, 0, 0}}});
    EXPECT_EQ(One.DeleteDuplicates(false), 0);
    EXPECT_EQ(One.Count(), 1);
}

// The removal walk written out plainly: for each element, delete every later duplicate.
bool same(double a, double b) {
    // The test is inclusive, so a difference of exactly 0.0005 counts as the same. Any NaN
    // difference makes it false.
    return std::fabs(a - b) <= 0.0005;
}

// B is read at the same indices as A except in the reversed-line test. There A's start (1-3) must
// match B's end (4-6) and the other way round. Only types 1, 2 and 3 can ever match.
bool reference_duplicate(const TElement& A, const TElement& B) {
    auto s = [&](int i, int j) { return same(A.GetCoord(i), B.GetCoord(j)); };
    switch (A.Etype()) {
    case 1:
        return s(1, 1) && s(2, 2) && s(3, 3);
    case 2:
        return (s(1, 1) && s(2, 2) && s(3, 3) && s(4, 4) && s(5, 5) && s(6, 6)) ||
               (s(1, 4) && s(2, 5) && s(3, 6) && s(4, 1) && s(5, 2) && s(6, 3));
    case 3:
        return s(1, 1) && s(2, 2) && s(3, 3) && s(4, 4) && s(5, 5) && s(6, 6);
    default:
        return false;
    }
}

// This keeps the earliest element of each group. For each i, every later j matching L[i] is
// deleted and j is not advanced, because the next element has just moved into slot j. Matching is
// against L[i] only, so with points at 0, 0.0004 and 0.0008 the second goes but the third stays.
// The loop bounds reread Count as it shrinks.
int reference_delete_duplicates(TElements& L, bool AllLayers) {
    int Removed = 0;
    for (int i = 0; i < L.Count() - 1; ++i) {
        int j = i + 1;
        while (j <= L.Count() - 1) {
            // A and B are fetched anew on each pass, because a Delete changes which element sits
            // at index j.
            const TElement& A = L[i];
            const TElement& B = L[j];
            if (A.Etype() == B.Etype() && (AllLayers || A.Layer() == B.Layer()) &&
                reference_duplicate(A, B)) {
                L.Delete(j);
                ++Removed;
            } else {
                ++j;
            }
        }
    }
    return Removed;
}

// Random drawings on a coarse lattice with jitter around the tolerance, so that near misses,
// near hits, reversed lines and layer mixes all occur often.
TEST(DeleteDuplicates, AgreesWithThePlainWalkOnRandomDrawings) {
    // A fixed seed makes every run draw the same rounds.
    std::mt19937 Random(20240611);
    std::uniform_int_distribution<int> Lattice(-3, 3);
    std::uniform_int_distribution<int> Kind(0, 9);
    std::uniform_int_distribution<int> Layer(1, 2);
    // The jitters straddle the tolerance: 0.0003 stays inside, 0.0005 sits on the edge, and 0.0007
    // and -0.0009 fall outside. A lattice value of 0.001 with -0.0009 still lands 0.0001 from 0,
    // so one-step neighbours can match too.
    const std::array<double, 7> Jitter{0.0, 0.0, 0.0003, -0.0003, 0.0005, 0.0007, -0.0009};
    std::uniform_int_distribution<std::size_t> PickJitter(0, Jitter.size() - 1);
    // Offsets move the cluster off the origin, up to the largest coordinates a drawing holds.
    const std::array<double, 4> Offsets{0.0, 12345.6785, -1e6 - 0.0011, 7e8 + 0.0009};
    double Offset = 0.0;
    auto value = [&] { return Offset + Lattice(Random) * 0.001 + Jitter[PickJitter(Random)]; };

    for (int Round = 0; Round < 40; ++Round) {
        // The 40 rounds cycle through the four offsets, ten rounds each.
        Offset = Offsets[static_cast<std::size_t>(Round) % Offsets.size()];
        std::vector<TSpec> Specs;
        for (int n = 0; n < 150; ++n) {
            const int k = Kind(Random);
            // Kind 0-9 chooses the type: 0-2 give a point, 3-6 a line, 7-8 an arc, and 9 a text,
            // which the reference walk never matches.
            const int Type = k < 3 ? 1 : k < 7 ? 2 : k < 9 ? 3 : 5;
            TSpec S{Type, Layer(Random), {value(), value(), value(), value(), value(), value()}};
            // About four lines in ten copy the previous row with its ends swapped and jitter on
            // the new start's y. If the previous row is not a line, the types differ and no match
            // follows.
            if (Type == 2 && n > 0 && Kind(Random) < 4) {
                // reverse an earlier line with a little jitter
                const TSpec& P = Specs[static_cast<std::size_t>(n - 1)];
                S.c = {P.c[3], P.c[4] + Jitter[PickJitter(Random)], P.c[5], P.c[0], P.c[1], P.c[2]};
            }
            // About one element in ten is marked deleted, because deleted elements still take
            // part.
            S.Deleted = Kind(Random) == 0;
            Specs.push_back(S);
        }
        // Both lists are filled from the same rows, so counts and surviving tags must agree
        // exactly for each layer setting.
        for (bool AllLayers : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "round " << Round << " all " << AllLayers);
            TElements Fast;
            TElements Plain;
            fill(Fast, Specs);
            fill(Plain, Specs);
            const int FastRemoved = Fast.DeleteDuplicates(AllLayers);
            const int PlainRemoved = reference_delete_duplicates(Plain, AllLayers);
            EXPECT_EQ(FastRemoved, PlainRemoved);
            EXPECT_EQ(tags(Fast), tags(Plain));
        }
    }
}

TEST(DeleteDuplicates, NonFiniteCoordinatesNeverMatch) {
    const double Nan = std::nan("");
    const double Inf = INFINITY;
    TElements L;
    fill(L, {{1, 1, {Nan, 0, 0}},
             {1, 1, {Nan, 0, 0}},
             {1, 1, {Inf, 0, 0}},
             {1, 1, {Inf, 0, 0}},
             {1, 1, {1e300, 0, 0}},
             {1, 1, {1e300, 0, 0}}});
    // NaN minus NaN and Inf minus Inf are both NaN, which fails the <= test. Only the 1e300 pair
    // differs by 0 and matches, so tag 5 goes.
    EXPECT_EQ(L.DeleteDuplicates(false), 1);
    EXPECT_THAT(tags(L), ::testing::ElementsAre(0, 1, 2, 3, 4));
}

} // namespace
