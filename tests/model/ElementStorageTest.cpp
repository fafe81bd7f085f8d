// The element list's storage: values too large for an element's small fields, and lists that
// span many chunks, checked against a plain model of the same edits.
#include "CadDrawTypes.h"
#include "ChunkedArray.h"
#include "LargePages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace {

struct TFieldValues {
    int Etype, Linetype, View, Layer;
};

// The edges of each field's in-place range and values beyond it, both ways.
const TFieldValues field_cases[] = {
    {0, 0, 0, 0},
    {30, 30, 6, 254},
    {31, 31, 7, 255},
    {32, 100, 8, 256},
    {-1, -1, -1, -1},
    {INT_MAX, INT_MIN, INT_MAX, INT_MIN},
    {INT_MIN, INT_MAX, INT_MIN, INT_MAX},
    {15, 20, 4, 252},
};

void set_fields(TElement& E, const TFieldValues& V) {
    E.SetEtype(V.Etype);
    E.SetLinetype(V.Linetype);
    E.SetView(V.View);
    E.SetLayer(V.Layer);
}

void expect_fields(const TElement& E, const TFieldValues& V) {
    EXPECT_EQ(E.Etype(), V.Etype);
    EXPECT_EQ(E.linetype(), V.Linetype);
    EXPECT_EQ(E.view(), V.View);
    EXPECT_EQ(E.Layer(), V.Layer);
}

TEST(ElementStorage, EveryIntValueOfTheSmallFieldsIsKept) {
    for (const TFieldValues& V : field_cases) {
        SCOPED_TRACE(::testing::Message()
                     << V.Etype << " " << V.Linetype << " " << V.View << " " << V.Layer);
        TElements L;
        L.Add();
        TElement& E = L.Add();
        set_fields(E, V);
        E.SetHighlight(255);
        E.SetLineColor(0x01020304);
        const std::int64_t Id = E.ID();
        expect_fields(L[1], V);
        EXPECT_EQ(L[1].Highlight(), 255);
        EXPECT_EQ(L[1].ID(), Id);

        const TElement Copy = L[1];
        expect_fields(Copy, V);
        EXPECT_EQ(Copy.ID(), -1);

        L.Add().Assign(L[1]);
        expect_fields(L[2], V);
        EXPECT_NE(L[2].ID(), Id);

        // Moved by an insert in front and by the removal of a deleted element before it.
        L.Insert(0);
        L.MarkDeleted(1);
        L.ClearDeleted();
        expect_fields(L[1], V);
        EXPECT_EQ(L[1].ID(), Id);
        EXPECT_EQ(L.FindItemID(Id), &L[1]);

        // Back to small values: the element reads them, not the old large ones.
        set_fields(L[1], field_cases[0]);
        expect_fields(L[1], field_cases[0]);
        EXPECT_EQ(L[1].ID(), Id);
    }
}

TEST(ElementStorage, RareValuesSurviveCopiesMovesAndClearing) {
    TElements L;
    TElement& E = L.Add();
    E.SetTag(-7);
    E.SetFillColor(0xFFABCDEF);
    E.SetText("T");
    L.MarkDeleted(0);
    const std::int64_t Id = L[0].ID();

    TElement Moved = std::move(L[0]);
    EXPECT_EQ(Moved.Tag(), -7);
    EXPECT_EQ(Moved.FillColor(), 0xFFABCDEFu);
    EXPECT_EQ(Moved.text(), "T");
    EXPECT_EQ(Moved.DeleteNumber(), 1);
    EXPECT_EQ(Moved.ID(), Id);

    // Set back to their defaults, they read as defaults.
    Moved.SetTag(0);
    Moved.SetFillColor(0);
    Moved.SetText("");
    EXPECT_EQ(Moved.Tag(), 0);
    EXPECT_EQ(Moved.FillColor(), 0u);
    EXPECT_EQ(Moved.text(), "");
    EXPECT_EQ(Moved.ID(), Id);
}

// Random adds, inserts, deletes and removals of deleted elements over several chunks, beside a
// vector of the tags and identities the list must hold.
TEST(ElementStorage, LongListFollowsAPlainModelThroughRandomEdits) {
    struct TModel {
        std::intptr_t Tag;
        std::int64_t Id;
        bool Deleted;
    };
    std::mt19937 Random(23);
    TElements L;
    std::vector<TModel> Model;
    std::intptr_t NextTag = 1;
    for (int Step = 0; Step < 6000; ++Step) {
        const int What = static_cast<int>(Random() % 100);
        const int N = L.Count();
        if (What < 60 || N == 0) {
            TElement& E = L.Add();
            E.SetTag(NextTag);
            E.SetEtype(NextTag % 40); // some beyond the in-place range
            Model.push_back({NextTag++, E.ID(), false});
        } else if (What < 75) {
            const int At = static_cast<int>(Random() % static_cast<unsigned>(N + 1));
            TElement& E = L.Insert(At);
            E.SetTag(NextTag);
            E.SetEtype(NextTag % 40);
            Model.insert(Model.begin() + At, {NextTag++, E.ID(), false});
        } else if (What < 85) {
            const int At = static_cast<int>(Random() % static_cast<unsigned>(N));
            L.Delete(At);
            Model.erase(Model.begin() + At);
        } else if (What < 98) {
            const int At = static_cast<int>(Random() % static_cast<unsigned>(N));
            L.MarkDeleted(At);
            Model[static_cast<std::size_t>(At)].Deleted = true;
        } else {
            L.ClearDeleted();
            std::erase_if(Model, [](const TModel& M) { return M.Deleted; });
        }
    }
    ASSERT_GT(L.Count(), 2 * 1024);
    ASSERT_EQ(L.Count(), static_cast<int>(Model.size()));
    int i = 0;
    for (const TElement& E : L) {
        const TModel& M = Model[static_cast<std::size_t>(i)];
        ASSERT_EQ(E.Tag(), M.Tag) << i;
        ASSERT_EQ(E.Etype(), static_cast<int>(M.Tag % 40)) << i;
        ASSERT_EQ(E.ID(), M.Id) << i;
        ASSERT_EQ(E.Deleted(), M.Deleted) << i;
        ASSERT_EQ(E.FElements, &L) << i;
        ASSERT_EQ(L.IndexOf(E), i);
        ASSERT_EQ(L.FindItemID(M.Id), &L[i]) << i;
        ++i;
    }
    const TElement Loose;
    EXPECT_EQ(L.IndexOf(Loose), -1);
    TElements Other;
    Other.Add();
    EXPECT_EQ(L.IndexOf(Other[0]), -1);
}

// The view's index hears of every watched element whose geometry changes, wherever its chunk.
TEST(ElementStorage, TouchedElementsAreFoundInEveryChunk) {
    TElements L;
    for (int i = 0; i < 5000; ++i)
        L.Add().SetEtype(2);
    L.WatchBelow(4000);
    for (int i : {0, 1023, 1024, 2500, 3999, 4000, 4999})
        L[i].SetCoord(1, 1.0);
    EXPECT_EQ(L.Touched(), (std::vector<int>{0, 1023, 1024, 2500, 3999}));
}

TEST(ChunkedArray, KeepsOrderAndWastesAtMostOneChunk) {
    TChunkedArray<int, 4> A; // chunks of 16
    EXPECT_EQ(A.capacity(), 0u);
    for (int i = 0; i < 100; ++i)
        A.emplace_back() = i;
    EXPECT_LT(A.capacity(), A.size() + 16);
    A.insert(5) = -1;
    A.erase(50);
    EXPECT_EQ(A.erase_if([](int v) { return v % 10 == 3; }), 10u);
    std::vector<int> Expected;
    for (int i = 0; i < 100; ++i)
        Expected.push_back(i);
    Expected.insert(Expected.begin() + 5, -1);
    Expected.erase(Expected.begin() + 50);
    std::erase_if(Expected, [](int v) { return v % 10 == 3; });
    EXPECT_EQ(std::vector<int>(A.begin(), A.end()), Expected);
    for (std::size_t i = 0; i < A.size(); ++i)
        EXPECT_EQ(A.index_of(&A[i]), static_cast<std::ptrdiff_t>(i));
    A.clear();
    EXPECT_EQ(A.size(), 0u);
    EXPECT_EQ(A.capacity(), 0u);
}

// A long list's later chunks come out of large-page blocks; they behave like any other chunk
// and go back when the list is cleared.
TEST(ChunkedArray, ChunksCutFromLargePagesBehaveAlike) {
    struct TPage {
        int Value = 0;
        std::array<char, 4092> Rest{};
    };
    using TList = TChunkedArray<TPage, 6>; // chunks of 256 KB, 8 to a block
    const std::size_t Before = large_page_bytes_in_use();
    {
        TList A;
        for (int i = 0; i < 8 * 64; ++i)
            A.emplace_back().Value = i;
        EXPECT_EQ(large_page_bytes_in_use(), Before) << "a short list takes no block";
        for (int i = 8 * 64; i < 30 * 64 + 5; ++i)
            A.emplace_back().Value = i;
        EXPECT_EQ(large_page_bytes_in_use(), Before + 3 * LargePageBytes);
        A.insert(100).Value = -1;
        A.erase(1000);
        A.erase_if([](const TPage& P) { return P.Value % 7 == 3; });
        std::vector<int> Expected;
        for (int i = 0; i < 30 * 64 + 5; ++i)
            Expected.push_back(i);
        Expected.insert(Expected.begin() + 100, -1);
        Expected.erase(Expected.begin() + 1000);
        std::erase_if(Expected, [](int v) { return v % 7 == 3; });
        ASSERT_EQ(A.size(), Expected.size());
        for (std::size_t i = 0; i < A.size(); ++i) {
            EXPECT_EQ(A[i].Value, Expected[i]);
            EXPECT_EQ(A.index_of(&A[i]), static_cast<std::ptrdiff_t>(i));
        }
        TList B;
        B.swap(A);
        EXPECT_EQ(B.size(), Expected.size());
        A.clear();
        EXPECT_EQ(large_page_bytes_in_use(), Before + 3 * LargePageBytes);
        B.clear();
        EXPECT_EQ(large_page_bytes_in_use(), Before);
        for (int i = 0; i < 20 * 64; ++i)
            B.emplace_back().Value = i;
        EXPECT_EQ(B[20 * 64 - 1].Value, 20 * 64 - 1);
    }
    EXPECT_EQ(large_page_bytes_in_use(), Before) << "the destructor gives the blocks back";
}

} // namespace
