/*
 * Exercises the element model: single elements (coordinates, copying, assigning, drawing), element
 * lists (add, insert, delete, lookup by identity, list assignment), chains, and stamped soft
 * deletion with undo. TRecordingOwner is the view a list draws through here. It logs each drawn
 * element's tag so tests can check which elements reached it. The helpers fill an element with
 * known values and compare every attribute except text, identity and owner. The tests check those
 * three separately, because copies and assignments treat them differently.
 */
#include "CadDrawSettings.h"
#include "CadDrawTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Records what the list asks its view to draw.
class TRecordingOwner : public TElementsOwner {
  public:
    TSettings& CadSettings() override { return Settings; }
    void DrawSingleElement(const TElement& E) override { Drawn.push_back(E.Tag()); }
    void Redraw() override { ++Redraws; }

    TSettings Settings;
    // Drawn holds tags in draw order, and Redraws counts calls to Redraw.
    std::vector<std::intptr_t> Drawn;
    int Redraws = 0;
};

// Adds a type-1 point with x, y, z in coordinates 1-3 and returns the element as it sits in the
// list. Tag stays 0 when a test does not track it.
TElement& add_point(TElements& L, double x, double y, double z, std::intptr_t Tag = 0) {
    TElement& E = L.Add();
    E.SetEtype(1);
    E.SetCoord(1, x);
    E.SetCoord(2, y);
    E.SetCoord(3, z);
    E.SetTag(Tag);
    return E;
}

// Every attribute gets a non-default value, so a copy that skips any one of them shows up in
// expect_same_attributes. SetDeleted marks the element deleted without giving it a delete stamp.
void fill_all_fields(TElement& E) {
    E.SetEtype(3);
    E.SetLineColor(0xFF112233);
    E.SetFillColor(0xFF445566);
    E.SetLinetype(3);
    E.SetView(2);
    E.SetLayer(17);
    E.SetHighlight(5);
    E.SetDeleted(true);
    E.SetTag(4242);
    for (int i = 1; i <= 6; ++i)
        E.SetCoord(i, i * 1.5);
    E.SetText("NOTE");
}

// Covers every attribute that Assign copies, including the delete stamp. Text, ID and owner are
// left out because Assign keeps the target's own.
void expect_same_attributes(const TElement& A, const TElement& B) {
    EXPECT_EQ(A.Etype(), B.Etype());
    EXPECT_EQ(A.LineColor(), B.LineColor());
    EXPECT_EQ(A.FillColor(), B.FillColor());
    EXPECT_EQ(A.linetype(), B.linetype());
    EXPECT_EQ(A.view(), B.view());
    EXPECT_EQ(A.Layer(), B.Layer());
    EXPECT_EQ(A.Highlight(), B.Highlight());
    EXPECT_EQ(A.Deleted(), B.Deleted());
    EXPECT_EQ(A.DeleteNumber(), B.DeleteNumber());
    EXPECT_EQ(A.Tag(), B.Tag());
    EXPECT_EQ(A.Coords(), B.Coords());
}

// Coordinates are numbered 1 to 6. Any other index, on either side of that range, reads 0.0, and a
// write to it leaves all six untouched.
TEST(ElementCoord, IndicesOutsideOneToSixReadZeroAndIgnoreWrites) {
    TElements L;
    TElement& E = L.Add();
    for (int i = 1; i <= 6; ++i)
        E.SetCoord(i, 10.0 * i);
    const coordsx Before = E.Coords();
    for (int Index : {0, 7, -1, 100}) {
        SCOPED_TRACE(Index);
        EXPECT_EQ(E.GetCoord(Index), 0.0);
        E.SetCoord(Index, 99.0);
        EXPECT_EQ(E.Coords(), Before);
    }
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(E.Coord(i), 10.0 * i);
}

// A new element has every field at its default and belongs to the list that added it, and each Add
// hands out a new ID.
TEST(ElementList, AddGivesDefaultOwnedElementsWithDistinctIdentity) {
    TRecordingOwner Owner;
    TElements L(&Owner);
    EXPECT_EQ(L.GetCaddraw(), &Owner);
    const TElement& First = L.Add();
    EXPECT_EQ(First.FElements, &L);
    EXPECT_EQ(First.Etype(), 0);
    EXPECT_EQ(First.Layer(), 0);
    EXPECT_FALSE(First.Deleted());
    EXPECT_EQ(First.DeleteNumber(), 0);
    EXPECT_EQ(First.text(), "");
    EXPECT_EQ(First.Coords(), coordsx{});
    const std::int64_t Id0 = L[0].ID();
    L.Add();
    EXPECT_NE(L[1].ID(), Id0);
    EXPECT_EQ(L.Count(), 2);
}

TEST(ElementList, InsertAndDeleteMoveLaterIndices) {
    TElements L;
    for (int i = 0; i < 3; ++i)
        add_point(L, i, 0, 0, i);
    L.Insert(1).SetTag(10);
    L.Insert(L.Count()).SetTag(20); // Count is the append position
    std::vector<std::intptr_t> Tags;
    for (const TElement& E : L)
        Tags.push_back(E.Tag());
    // Insert(1) pushes tags 1 and 2 back one place, and the insert at Count lands after them.
    EXPECT_THAT(Tags, ::testing::ElementsAre(0, 10, 1, 2, 20));
    // Deleting index 0 moves every later element down one, so tag 10 comes first and still points
    // to its list.
    L.Delete(0);
    EXPECT_EQ(L[0].Tag(), 10);
    EXPECT_EQ(L.Count(), 4);
    EXPECT_EQ(L[0].FElements, &L);
}

TEST(ElementList, IndexOutsideListThrows) {
    TElements L;
    add_point(L, 1, 2, 3);
    add_point(L, 4, 5, 6);
    const TElement Source;
    for (int Bad : {-1, 2, 1000}) {
        SCOPED_TRACE(Bad);
        EXPECT_THROW(L.GetElement(Bad), std::out_of_range);
        EXPECT_THROW(L.SetElement(Bad, Source), std::out_of_range);
        EXPECT_THROW(L.Delete(Bad), std::out_of_range);
        EXPECT_THROW(L.MarkDeleted(Bad), std::out_of_range);
    }
    // Insert accepts 0 to Count, one more than the other calls allow. With two elements, 3 is out
    // of range while 2 would append.
    EXPECT_THROW(L.Insert(-1), std::out_of_range);
    EXPECT_THROW(L.Insert(3), std::out_of_range);
    // A call that throws leaves the list as it was.
    EXPECT_EQ(L.Count(), 2);
    TElements Empty;
    EXPECT_THROW(Empty.GetElement(0), std::out_of_range);
    EXPECT_THROW(Empty.Delete(0), std::out_of_range);
}

TEST(ElementList, FindItemIDFollowsElementsThroughDeleteAndInsert) {
    TElements L;
    std::vector<std::int64_t> Ids;
    for (int i = 0; i < 50; ++i)
        Ids.push_back(add_point(L, i, 0, 0, i).ID());
    // Deleting index 10 shifts tags 11 onward down a place. Their IDs still find them, and the
    // removed ID finds nothing.
    L.Delete(10);
    ASSERT_NE(L.FindItemID(Ids[30]), nullptr);
    EXPECT_EQ(L.FindItemID(Ids[30])->Tag(), 30);
    EXPECT_EQ(L.FindItemID(Ids[10]), nullptr);
    // IDs never handed out, whether negative or too large, give nullptr.
    EXPECT_EQ(L.FindItemID(-5), nullptr);
    EXPECT_EQ(L.FindItemID(1000000), nullptr);

    const std::int64_t Inserted = L.Insert(0).ID(); // creation order no longer ascends
    L[0].SetTag(-1);
    ASSERT_NE(L.FindItemID(Inserted), nullptr);
    EXPECT_EQ(L.FindItemID(Inserted)->Tag(), -1);
    // After the insert at the front, the last element is still found by its ID, as is the new one.
    ASSERT_NE(L.FindItemID(Ids[49]), nullptr);
    EXPECT_EQ(L.FindItemID(Ids[49])->Tag(), 49);
    EXPECT_EQ(L.FindItemID(Ids[10]), nullptr);
}

TEST(ElementAssign, CopiesAttributesAndCoordinatesButNotTextOwnerOrIdentity) {
    TElements Source;
    TElements Target;
    TElement& S = Source.Add();
    fill_all_fields(S);
    // MarkDeleted gives the source delete stamp 1, which Assign then copies.
    Source.MarkDeleted(0);
    Target.Add();
    Target.Add();
    TElement& T = Target.Add(); // an identity other than the source's
    T.SetText("KEEP");
    const std::int64_t OwnId = T.ID();
    // Assign copies attributes and coordinates over T but keeps T's text, list and ID, so the list
    // still finds T by that ID.
    T.Assign(Source[0]);
    expect_same_attributes(Source[0], T);
    EXPECT_EQ(T.DeleteNumber(), 1);
    EXPECT_EQ(T.text(), "KEEP");
    EXPECT_EQ(T.FElements, &Target);
    EXPECT_EQ(T.ID(), OwnId);
    EXPECT_EQ(Target.FindItemID(OwnId), &T);

    // SetElement is Assign into the existing element.
    Target.Add();
    // Target[3] had no text, so after the same copy its text stays empty although the source's is
    // NOTE.
    Target.SetElement(3, Source[0]);
    expect_same_attributes(Source[0], Target[3]);
    EXPECT_EQ(Target[3].text(), "");
}

TEST(ElementCopy, CopyIsDeepForText) {
    TElements L;
    TElement& E = L.Add();
    E.SetText("ABC");
    // Copy construction and copy assignment each give the copy its own text, so changing one side
    // leaves the other as it was.
    TElement Copy = L[0];
    Copy.SetText("XYZ");
    EXPECT_EQ(L[0].text(), "ABC");
    EXPECT_EQ(Copy.text(), "XYZ");
    Copy = L[0];
    EXPECT_EQ(Copy.text(), "ABC");
    Copy.SetText("");
    EXPECT_EQ(Copy.text(), "");
    EXPECT_EQ(L[0].text(), "ABC");
}

// A copy is a value without a place: no identity and no owner. Assigning one listed element to
// another copies the value and leaves both identities where they were, so every element is
// still found by its identity afterwards.
TEST(ElementCopy, CopiesTakeNoIdentityOrOwner) {
    TRecordingOwner Owner;
    TElements L(&Owner);
    std::vector<std::int64_t> Ids;
    for (int i = 0; i < 5; ++i)
        Ids.push_back(add_point(L, i, 0, 0, i).ID());
    fill_all_fields(L[2]);
    L[2].SetDeleted(false);

    // Assigning one listed element to another copies the value, text included, but L[0] keeps its
    // own ID and owner. The loop then finds each of the five IDs at its own index.
    L[0] = L[2];
    expect_same_attributes(L[0], L[2]);
    EXPECT_EQ(L[0].text(), "NOTE");
    EXPECT_EQ(L[0].ID(), Ids[0]);
    EXPECT_EQ(L[0].FElements, &L);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(L.FindItemID(Ids[static_cast<std::size_t>(i)]), &L[i]) << i;

    const TElement Copy = L[1];
    EXPECT_EQ(Copy.ID(), -1);
    EXPECT_EQ(Copy.FElements, nullptr);
    Copy.Draw(); // without an owner it draws nothing
    EXPECT_TRUE(Owner.Drawn.empty());
    TElement Loose;
    Loose = L[3];
    EXPECT_EQ(Loose.ID(), -1);
    EXPECT_EQ(Loose.FElements, nullptr);
    // -1, the ID every loose copy carries, is never found in a list.
    EXPECT_EQ(L.FindItemID(-1), nullptr);

    // The same after an insert, when the search can no longer rely on the creation order.
    const std::int64_t Inserted = L.Insert(1).ID();
    // After Insert(1), the first five elements sit at 0, 2, 3, 4 and 5, so L[4] holds Ids[3].
    // Assigning into it must not move that ID.
    L[4] = L[0];
    EXPECT_EQ(L.FindItemID(Inserted), &L[1]);
    EXPECT_EQ(L.FindItemID(Ids[3]), &L[4]);
    EXPECT_EQ(L.FindItemID(Ids[0]), &L[0]);
}

TEST(ElementListAssign, CopiesGeometryAndAttributesWithEmptyTexts) {
    TRecordingOwner Owner;
    TElements Source(&Owner);
    Source.SetChanged(true);
    Source.SetTag(77);
    fill_all_fields(Source.Add());
    add_point(Source, 1, 2, 3, 9);
    Source.Add().SetEtype(5);
    Source[2].SetText("HELLO");
    Source.MarkDeleted(1);

    TElements Target;
    add_point(Target, 5, 5, 5);
    add_point(Target, 6, 6, 6);
    add_point(Target, 7, 7, 7);
    add_point(Target, 8, 8, 8);
    // Target's four points are replaced by Source's three elements. Target has no owner of its
    // own, so it takes Source's owner, along with Source's changed flag and tag.
    Target.Assign(Source);

    ASSERT_EQ(Target.Count(), 3);
    EXPECT_EQ(Target.GetCaddraw(), &Owner);
    EXPECT_TRUE(Target.Changed());
    EXPECT_EQ(Target.Tag(), 77);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        expect_same_attributes(Source[i], Target[i]);
        // List assignment does not copy texts, so even Source[2]'s HELLO arrives empty, and each
        // copied element belongs to Target.
        EXPECT_EQ(Target[i].text(), "");
        EXPECT_EQ(Target[i].FElements, &Target);
    }
    // The copied stamp stays undoable on the copy.
    Target.UndeleteLast();
    EXPECT_FALSE(Target[1].Deleted());

    // Assigning a list to itself leaves its elements and their texts in place.
    Source.Assign(Source);
    EXPECT_EQ(Source.Count(), 3);
    EXPECT_EQ(Source[2].text(), "HELLO");
}

TEST(ElementListAssign, ListOfAViewKeepsItsOwnView) {
    TRecordingOwner ViewA;
    TRecordingOwner ViewB;
    TElements A(&ViewA);
    add_point(A, 1, 1, 1, 1);
    TElements B(&ViewB);
    // B already draws through ViewB and keeps that view, so drawing B's copied point reaches ViewB
    // only.
    B.Assign(A);
    EXPECT_EQ(B.GetCaddraw(), &ViewB);
    B.Draw();
    EXPECT_TRUE(ViewA.Drawn.empty());
    EXPECT_EQ(ViewB.Drawn.size(), 1u);

    TElements Unowned;
    // An unowned source does not clear B's view either.
    B.Assign(Unowned);
    EXPECT_EQ(B.GetCaddraw(), &ViewB);
}

TEST(ElementChainAssign, CopiesElementsAndEndPoints) {
    TElementChain Source;
    add_point(Source, 1, 2, 3, 4);
    Source.SetChainStartPoint({1, 2, 3});
    Source.SetChainEndPoint({4, 5, 6});
    TElementChain Target;
    // Chain assignment copies the start and end points as well as the elements.
    Target.Assign(Source);
    ASSERT_EQ(Target.Count(), 1);
    EXPECT_EQ(Target[0].Tag(), 4);
    EXPECT_EQ(Target.ChainStartPoint(), (TDPoint{1, 2, 3}));
    EXPECT_EQ(Target.ChainEndPoint(), (TDPoint{4, 5, 6}));

    // A plain list takes a chain's elements.
    TElements Plain;
    Plain.Assign(Source);
    EXPECT_EQ(Plain.Count(), 1);
}

TEST(ClearDeleted, RemovesExactlyTheDeletedInOrder) {
    TElements All;
    for (int i = 0; i < 4; ++i)
        add_point(All, i, 0, 0).SetDeleted(true);
    All.ClearDeleted();
    EXPECT_EQ(All.Count(), 0);

    TElements Mixed;
    for (int i = 0; i < 6; ++i)
        add_point(Mixed, i, 0, 0, i).SetDeleted(i % 3 != 1);
    Mixed.ClearDeleted();
    ASSERT_EQ(Mixed.Count(), 2);
    EXPECT_EQ(Mixed[0].Tag(), 1);
    EXPECT_EQ(Mixed[1].Tag(), 4);
}

TEST(UndeleteLast, FreshListDoesNothing) {
    TElements L;
    // No element carries a stamp, so there is nothing to bring back.
    L.UndeleteLast();
    EXPECT_EQ(L.Count(), 0);
    add_point(L, 0, 0, 0).SetDeleted(true); // deleted without a stamp: not undoable
    L.UndeleteLast();
    EXPECT_TRUE(L[0].Deleted());
    // HighestDeleteNumber stays 0 because SetDeleted sets no stamp.
    EXPECT_EQ(L.HighestDeleteNumber(), 0);
}

TEST(UndeleteLast, BringsBackDeletionsNewestFirst) {
    TElements L;
    for (int i = 0; i < 4; ++i)
        add_point(L, i, 0, 0, i);
    // Each MarkDeleted takes the next stamp, 1 and then 2, and UndeleteLast restores the element
    // holding the highest one.
    L.MarkDeleted(2);
    L.MarkDeleted(0);
    EXPECT_TRUE(L[2].Deleted());
    EXPECT_EQ(L[2].DeleteNumber(), 1);
    EXPECT_EQ(L[0].DeleteNumber(), 2);

    L.UndeleteLast();
    EXPECT_FALSE(L[0].Deleted());
    EXPECT_TRUE(L[2].Deleted());

    L.MarkDeleted(3); // a new deletion is newer than the one still pending
    L.UndeleteLast();
    EXPECT_FALSE(L[3].Deleted());
    EXPECT_TRUE(L[2].Deleted());
    L.UndeleteLast();
    EXPECT_FALSE(L[2].Deleted());
    EXPECT_EQ(L.HighestDeleteNumber(), 0);

    L.UndeleteLast(); // nothing left: no change
    for (const TElement& E : L)
        EXPECT_FALSE(E.Deleted());
}

TEST(UndeleteLast, SkipsStampedElementsThatWereRemoved) {
    TElements L;
    for (int i = 0; i < 3; ++i)
        add_point(L, i, 0, 0, i);
    L.MarkDeleted(0);
    L.MarkDeleted(1);
    L.Delete(1); // the newest stamped element is gone for good
    // The highest stamp left is 1, on tag 0, so that element comes back.
    L.UndeleteLast();
    EXPECT_FALSE(L[0].Deleted());
    // Index 1 now holds tag 2. Once it is marked and removed by ClearDeleted, no stamped element
    // remains, so UndeleteLast changes nothing and one element is left.
    L.MarkDeleted(1);
    L.ClearDeleted();
    L.UndeleteLast();
    EXPECT_EQ(L.HighestDeleteNumber(), 0);
    EXPECT_EQ(L.Count(), 1);
}

TEST(ElementDraw, DrawsThroughOwnerSkippingDeletedAndOwnerless) {
    TRecordingOwner Owner;
    TElements L(&Owner);
    for (int i = 0; i < 4; ++i)
        add_point(L, i, 0, 0, i);
    L[2].SetDeleted(true);
    // List Draw hands each non-deleted element, in list order, to the owner's DrawSingleElement.
    L.Draw();
    EXPECT_THAT(Owner.Drawn, ::testing::ElementsAre(0, 1, 3));

    Owner.Drawn.clear();
    L[1].Draw();
    // Drawing a deleted element directly reaches the view no more than a list Draw does.
    L[2].Draw();
    EXPECT_THAT(Owner.Drawn, ::testing::ElementsAre(1));

    TElement Loose; // no owning list
    Loose.Draw();
    TElements Unowned;
    // Elements of a list without an owner draw nothing, whether drawn one by one or as a whole
    // list.
    add_point(Unowned, 0, 0, 0).Draw();
    Unowned.Draw();
    EXPECT_THAT(Owner.Drawn, ::testing::ElementsAre(1));
}

TEST(GeometryErrorTexts, CodesMapToTheirTexts) {
    // Only codes 902 to 908 have texts. The neighbours 901 and 909, as well as 0 and -1, give the
    // empty text.
    const std::vector<std::pair<int, std::string_view>> Cases{{901, ""},
                                                              {902, "PARALLEL LINES"},
                                                              {903, "UNDEFINED LINE"},
                                                              {904, "ARC DOES NOT INTERSECT"},
                                                              {905, "RADIUS DOES NOT INTERSECT"},
                                                              {906, "CONCENTRIC CIRCLES"},
                                                              {907, "CAN'T ALLOCATE MEMORY"},
                                                              {908, "3 POINTS ON SAME LINE"},
                                                              {909, ""},
                                                              {0, ""},
                                                              {-1, ""}};
    for (const auto& [Code, Text] : Cases)
        EXPECT_EQ(geometry_error_text(Code), Text) << Code;
}

} // namespace
