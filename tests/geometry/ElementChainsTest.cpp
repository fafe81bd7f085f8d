// Chain building over connected lines and arcs.
#include "CadDrawFMXOps.h"
#include "GeometryTestSupport.h"

namespace {

const TDPoint Unset = pt(-77, -77, -77);

class Chains : public ::testing::Test {
  protected:
    TRecordingOwner View;
    TElements List{&View};
    TElementChain Chain;
    TDPoint Start = Unset, End = Unset;

    void line(double x1, double y1, double x2, double y2) {
        make_element(List, 2, 0, x1, y1, 0, x2, y2, 0, 0, 1, 1, 0, 1);
    }
    void square(double Gap = 0) {
        line(0, 0, 10, 0);
        line(10, 0, 10, 10);
        line(10 + Gap, 10, 0, 10); // drawn against the walk
        line(0, 10, 0, 0);
    }
    void walk(int From, TDPoint Pick, int StartSearch = 0, int EndSearch = 0) {
        make_chain(Chain, List, From, -1, Pick, 0.0001, Start, End, StartSearch, EndSearch);
    }
    std::vector<std::intptr_t> tags() const {
        std::vector<std::intptr_t> Tags;
        for (const TElement& E : Chain)
            Tags.push_back(E.Tag());
        return Tags;
    }
};

} // namespace

TEST_F(Chains, ClosedSquareComesBackToItsStart) {
    square();
    walk(0, pt(1, 0, 4));
    EXPECT_EQ(tags(), (std::vector<std::intptr_t>{0, 1, 2, 3}));
    EXPECT_NEAR_POINT(Start, pt(0, 0, 0), 1e-9);
    EXPECT_NEAR_POINT(End, pt(0, 0, 4), 1e-9); // z of the pick
    for (const TElement& E : List)
        EXPECT_EQ(E.Highlight(), 8);
    for (const TElement& E : Chain)
        EXPECT_EQ(E.Highlight(), 8);
    // Each element found is drawn at once; the start element is not.
    EXPECT_EQ(View.Drawn.size(), 3u);
}

TEST_F(Chains, WalksAwayFromTheEndNearestThePick) {
    square();
    walk(0, pt(9, 0));
    // From the end at (10, 0) backwards: the far end is (0, 0), found first by side 3.
    EXPECT_EQ(tags(), (std::vector<std::intptr_t>{0, 3, 2, 1}));
    EXPECT_NEAR_POINT(Start, pt(10, 0), 1e-9);
    EXPECT_NEAR_POINT(End, pt(10, 0), 1e-9);
}

TEST_F(Chains, GapEndsTheChain) {
    square(0.01);
    walk(0, pt(1, 0));
    EXPECT_EQ(tags(), (std::vector<std::intptr_t>{0, 1}));
    EXPECT_NEAR_POINT(End, pt(10, 10), 1e-9);
}

TEST_F(Chains, SearchRangeAndDeletedElements) {
    square();
    walk(0, pt(1, 0), 0, 2); // side 3 is outside the range
    EXPECT_EQ(tags(), (std::vector<std::intptr_t>{0, 1, 2}));
    EXPECT_NEAR_POINT(End, pt(0, 10), 1e-9);

    for (TElement& E : List)
        E.SetHighlight(0);
    List.MarkDeleted(1);
    walk(0, pt(1, 0), 0, 99); // an end beyond the list is lowered to the last index
    EXPECT_EQ(tags(), (std::vector<std::intptr_t>{0}));
}

TEST_F(Chains, ArcsJoinByTheirEnds) {
    line(0, 0, 10, 0);
    make_element(List, 3, 0, 10, 5, 0, 5, 270, 90, 0, 1, 1, 0, 1); // right half circle
    line(10, 10, 0, 10);
    walk(0, pt(0, 0));
    EXPECT_EQ(tags(), (std::vector<std::intptr_t>{0, 1, 2}));
    EXPECT_NEAR_POINT(End, pt(0, 10), 1e-6);
}

TEST_F(Chains, StartOnAnElementThatIsNeitherLineNorArc) {
    make_element(List, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1);
    line(0, 0, 5, 0);
    walk(0, pt(1, 1, 2));
    EXPECT_EQ(tags(), (std::vector<std::intptr_t>{0}));
    EXPECT_NEAR_POINT(End, pt(1, 1, 2), 0);
    EXPECT_NEAR_POINT(Start, pt(0, 0, 0), 0);
}

TEST_F(Chains, LongWalkIsCutOff) {
    for (int i = 0; i < 400; ++i)
        line(i, 0, i + 1, 0);
    walk(0, pt(0, 0));
    EXPECT_EQ(Chain.Count(), 1 + 301);
    EXPECT_EQ(End, Unset); // cut off: no end point
}

TEST_F(Chains, CheckChainIsStrict) {
    line(0, 0, 10, 0);
    EXPECT_TRUE(check_chain(List[0], 10.00005, 0, 0.0001));
    EXPECT_FALSE(check_chain(List[0], 10.5, 0, 0.5)); // at the tolerance: no
    EXPECT_TRUE(check_chain(List[0], 0, 0.25, 0.5));
    TElement Dot;
    Dot.SetEtype(1);
    EXPECT_FALSE(check_chain(Dot, 0, 0, 1));
}
