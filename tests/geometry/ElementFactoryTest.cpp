// The element factory: limits, stored attributes and the running extents.
#include "CadDrawFMXOps.h"
#include "GeometryTestSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Non-finite inputs: a NaN or infinite x, y or second x refuses the element, while a point's NaN z
// is stored as 0 instead.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// The four extent bounds in one value, so a single EXPECT_EQ against the defaulted operator==
// checks all of them together.
struct Extents {
    double min_x, min_y, max_x, max_y;
    friend bool operator==(const Extents&, const Extents&) = default;
};

class ElementFactory : public ::testing::Test {
  protected:
    TRecordingOwner View;
    TElements List{&View};

    // Starting the extents at zeros keeps the origin inside them, so a lone point at (3, -4)
    // yields {0, -4, 3, 0}. Tests call SetUp again to reset between sub-cases.
    void SetUp() override {
        View.Settings.min_x = View.Settings.min_y = 0;
        View.Settings.max_x = View.Settings.max_y = 0;
    }
    Extents extents() const {
        const TSettings& S = View.Settings;
        return Extents{S.min_x, S.min_y, S.max_x, S.max_y};
    }
    // The line colour 0xFF112233 and fill 0xFF445566 are fixed so StoredAttributes can check both
    // come back unchanged; the highlight is always 0.
    int make(int Etype, double c1, double c2, double c3, double c4 = 0, double c5 = 0,
             double c6 = 0, int linetype = 1, int layer = 1, int view = 1) {
        return make_element(List, Etype, 0xFF112233, c1, c2, c3, c4, c5, c6, 0xFF445566, linetype,
                            layer, 0, view);
    }
};

} // namespace

TEST_F(ElementFactory, CoordinateLimits) {
    struct Case {
        const char* Name;
        int Etype;
        double c1, c2, c3, c4, c5;
        bool Added;
        double StoredZ;
    };
    // The accepted magnitude reaches 1e9 and 2e9 is refused. An out-of-range or NaN point z
    // becomes 0 rather than refusing. A line checks its second x but not its second y, arcs and
    // circles check the radius in c4, and types 5 and 15 pass unchecked.
    const Case Cases[] = {
        {"point far in x", 1, 2e9, 0, 0, 0, 0, false, 0},
        {"point at the limit", 1, 1e9, -1e9, 0, 0, 0, true, 0},
        {"point far in z: z becomes 0", 1, 0, 0, 5e9, 0, 0, true, 0},
        {"point with NaN x", 1, NaN, 0, 0, 0, 0, false, 0},
        {"point with infinite y", 1, 0, -Inf, 0, 0, 0, false, 0},
        {"point with NaN z: z becomes 0", 1, 1, 1, NaN, 0, 0, true, 0},
        {"point ignores c4", 1, 1, 1, 3, 5e9, 0, true, 3},
        {"line far second x", 2, 0, 0, 0, 2e9, 0, false, 0},
        {"line with NaN second x", 2, 0, 0, 0, NaN, 0, false, 0},
        {"line far second y is not examined", 2, 0, 0, 0, 1, 2e9, true, 0},
        {"arc with far radius", 3, 0, 0, 0, 2e9, 0, false, 0},
        {"circle with far radius", 4, 0, 0, 0, 2e9, 0, false, 0},
        {"text far away passes", 5, 2e9, 2e9, 0, 0, 0, true, 0},
        {"candle far away passes", 15, 2e9, 0, 0, 0, 0, true, 0},
    };
    for (const Case& C : Cases) {
        // Clearing per case makes Count show whether this case alone was added.
        List.Clear();
        make(C.Etype, C.c1, C.c2, C.c3, C.c4, C.c5);
        ASSERT_EQ(List.Count(), C.Added ? 1 : 0) << C.Name;
        // Only points have a z to check here; other types pass StoredZ 0 unused.
        if (C.Added && C.Etype == 1) {
            EXPECT_EQ(List[0].Coord(3), C.StoredZ) << C.Name;
        }
    }
}

TEST_F(ElementFactory, ReturnsTheIndexOrZero) {
    EXPECT_EQ(make(1, 0, 0, 0), 0);
    EXPECT_EQ(make(2, 0, 0, 0, 1, 1, 1), 1);
    // The first element and a refusal both return 0, so only the count tells them apart.
    EXPECT_EQ(make(1, 2e9, 0, 0), 0); // refused: 0, and nothing added
    EXPECT_EQ(List.Count(), 2);
}

TEST_F(ElementFactory, StoredAttributes) {
    struct Case {
        const char* Name;
        int Etype;
        double c5, c6;
        int linetype, layer, view;
        double StoredC5, StoredC6;
        int StoredLinetype, StoredLayer, StoredView;
    };
    // An arc whose angles differ by 0.00005 becomes 0 to 360 while 0.0002 stays. Layers 0 and 255
    // become 252, view -3 becomes 1, and linetype 20 becomes 2, 10 becomes 1, 21 stays.
    const Case Cases[] = {
        {"tiny arc becomes a full circle", 3, 90, 90.00005, 1, 1, 1, 0, 360, 1, 1, 1},
        {"short arc stays", 3, 90, 90.0002, 1, 1, 1, 90, 90.0002, 1, 1, 1},
        {"layer 0", 2, 0, 0, 1, 0, 1, 0, 0, 1, 252, 1},
        {"layer 255", 2, 0, 0, 1, 255, 1, 0, 0, 1, 252, 1},
        {"layer 254 stays", 2, 0, 0, 1, 254, 1, 0, 0, 1, 254, 1},
        {"view -3", 3, 0, 90, 1, 1, -3, 0, 90, 1, 1, 1},
        {"view 3 stays", 3, 0, 90, 1, 1, 3, 0, 90, 1, 1, 3},
        {"linetype 20", 2, 0, 0, 20, 1, 1, 0, 0, 2, 1, 1},
        {"linetype 10", 2, 0, 0, 10, 1, 1, 0, 0, 1, 1, 1},
        {"linetype 21 stays", 2, 0, 0, 21, 1, 1, 0, 0, 21, 1, 1},
    };
    for (const Case& C : Cases) {
        List.Clear();
        // c1 to c4 are fixed at 1, 2, 3, 4, so only c5, c6 and the attributes vary.
        make(C.Etype, 1, 2, 3, 4, C.c5, C.c6, C.linetype, C.layer, C.view);
        ASSERT_EQ(List.Count(), 1) << C.Name;
        const TElement& E = List[0];
        EXPECT_EQ(E.Coord(5), C.StoredC5) << C.Name;
        EXPECT_EQ(E.Coord(6), C.StoredC6) << C.Name;
        EXPECT_EQ(E.linetype(), C.StoredLinetype) << C.Name;
        EXPECT_EQ(E.Layer(), C.StoredLayer) << C.Name;
        EXPECT_EQ(E.view(), C.StoredView) << C.Name;
        EXPECT_EQ(E.LineColor(), 0xFF112233u) << C.Name;
        EXPECT_EQ(E.FillColor(), 0xFF445566u) << C.Name;
        EXPECT_FALSE(E.Deleted()) << C.Name;
    }
}

TEST_F(ElementFactory, HighlightAndText) {
    make_element(List, 2, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 5, 1);
    EXPECT_EQ(List[0].Highlight(), 5);
    make_element(List, 5, 0, 1, 2, 0, 0, 0, 0, 0, 1, 1, "Sheet 1", 1);
    EXPECT_EQ(List[1].text(), "Sheet 1");
    EXPECT_EQ(List[1].Highlight(), 0);
    // A placeholder gets its type and nothing else.
    make_element(List, 0, 0xFF000000, 1, 2, 3, 4, 5, 6, 0, 1, 7, 2, 1);
    EXPECT_EQ(List[2].Etype(), 0);
    EXPECT_EQ(List[2].Coord(1), 0);
    EXPECT_EQ(List[2].Layer(), 0);
}

TEST_F(ElementFactory, ExtentsFollowTheElements) {
    // The line's x of -20000 is clamped to -10000.
    make(2, -20000, 0, 0, 5, 5, 0);
    EXPECT_EQ(extents(), (Extents{-10000, 0, 5, 5}));

    SetUp();
    List.Clear();
    make(1, 3, -4, 0);
    EXPECT_EQ(extents(), (Extents{0, -4, 3, 0}));

    // A line drawn with line type 20 does not stretch the drawing.
    SetUp();
    make(2, -50, -50, 0, 50, 50, 0, 20);
    EXPECT_EQ(extents(), (Extents{0, 0, 0, 0}));
}

TEST_F(ElementFactory, ArcExtentsUseTheEndsOrTheBox) {
    // Ends (10, 0) and (0, 10) give max 10, 10; the mins stay 0 from SetUp.
    make(3, 0, 0, 0, 10, 0, 90); // only the two ends
    EXPECT_NEAR(View.Settings.max_x, 10, 1e-9);
    EXPECT_NEAR(View.Settings.max_y, 10, 1e-9);
    EXPECT_EQ(View.Settings.min_x, 0);
    EXPECT_EQ(View.Settings.min_y, 0);

    SetUp();
    // 270 minus 0 exceeds 180, so the whole circle's box is used.
    make(3, 0, 0, 0, 10, 0, 270); // the circle's box
    EXPECT_EQ(extents(), (Extents{-10, -10, 10, 10}));
}

// An arc's extents hold every point it passes through, not only its ends: the box of points
// sampled densely along the arc (the sweep written out by hand) must lie inside them, and,
// below the full-box rule, they must not reach beyond it. The box it draws is that sampled box
// whatever its sweep.
TEST_F(ElementFactory, ArcExtentsHoldTheBulgePastEachAxis) {
    struct Case {
        double cx, cy, r, sa, ea, sweep;
        // sweep is the counterclockwise span written by hand for sampling; full_box follows ea
        // minus sa alone.
        bool full_box; // raw difference above 180: the circle's box, an allowed over-estimate
    };
    const Case Cases[] = {
        {0, 0, 10, 300, 60, 120, false},  // through 0 degrees
        {5, -3, 2, 80, 100, 20, false},   // through 90
        {0, 0, 10, 170, 190, 20, false},  // through 180
        {1, 1, 4, 260, 280, 20, false},   // through 270
        {0, 0, 10, 270, 90, 180, false},  // a half circle as the IGES reader leaves it
        {0, 0, 10, 200, 100, 260, false}, // through 270, 0 and 90
        {0, 0, 10, -30, 30, 60, false},   // a negative start
        {0, 0, 10, 10, 80, 70, false},    // no axis: the ends are the box
        {0, 0, 10, 45, 45, 360, false},   // equal angles: a full circle
        {0, 0, 10, 720, 800, 80, false},  // angles beyond a turn
        {0, 0, 10, 0, 270, 270, true},    {2, 3, 10, -90, 180, 270, true},
    };
    for (const Case& c : Cases) {
        // Inverted seeds keep the origin out, so the result reflects the arc alone.
        View.Settings.min_x = View.Settings.min_y = 9000;
        View.Settings.max_x = View.Settings.max_y = -9000;
        List.Clear();
        make(3, c.cx, c.cy, 0, c.r, c.sa, c.ea);
        double lo_x = 1e300, lo_y = 1e300, hi_x = -1e300, hi_y = -1e300;
        const int Steps = 100000;
        for (int k = 0; k <= Steps; ++k) {
            const double t = (c.sa + c.sweep * k / Steps) * M_PI / 180;
            const double x = c.cx + c.r * std::cos(t), y = c.cy + c.r * std::sin(t);
            lo_x = std::min(lo_x, x);
            lo_y = std::min(lo_y, y);
            hi_x = std::max(hi_x, x);
            hi_y = std::max(hi_y, y);
        }
        const TSettings& S = View.Settings;
        const double Tol = 1e-9;
        SCOPED_TRACE(::testing::Message() << c.sa << " to " << c.ea);
        // These one-sided bounds hold for every case, full_box included.
        EXPECT_LE(S.min_x, lo_x + Tol);
        EXPECT_LE(S.min_y, lo_y + Tol);
        EXPECT_GE(S.max_x, hi_x - Tol);
        EXPECT_GE(S.max_y, hi_y - Tol);
        // Sampling misses at most the sagitta of one step.
        const double Slack = c.r * (1 - std::cos(c.sweep / Steps * M_PI / 180)) + Tol;
        if (c.full_box) {
            EXPECT_EQ(extents(), (Extents{c.cx - c.r, c.cy - c.r, c.cx + c.r, c.cy + c.r}));
        } else {
            EXPECT_NEAR(S.min_x, lo_x, Slack);
            EXPECT_NEAR(S.min_y, lo_y, Slack);
            EXPECT_NEAR(S.max_x, hi_x, Slack);
            EXPECT_NEAR(S.max_y, hi_y, Slack);
        }
        TDrawnBox B;
        // Unlike the extents, the drawn box must match the sampled box even in full_box cases.
        ASSERT_TRUE(drawn_box(List[0], B));
        EXPECT_NEAR(B.min_x, lo_x, Slack);
        EXPECT_NEAR(B.min_y, lo_y, Slack);
        EXPECT_NEAR(B.max_x, hi_x, Slack);
        EXPECT_NEAR(B.max_y, hi_y, Slack);
    }
}

// Points and lines draw the box of their coordinates, unclamped; a text draws no stroke.
TEST_F(ElementFactory, DrawnBoxOfPointsAndLines) {
    // 20000 and -15000 lie beyond the extents clamp, yet the drawn box keeps them.
    make(1, 20000, -3, 7);
    make(2, 4, 9, 1, -2, -15000, 1);
    make(5, 1, 2, 0);
    TDrawnBox B;
    ASSERT_TRUE(drawn_box(List[0], B));
    EXPECT_EQ((Extents{B.min_x, B.min_y, B.max_x, B.max_y}), (Extents{20000, -3, 20000, -3}));
    ASSERT_TRUE(drawn_box(List[1], B));
    EXPECT_EQ((Extents{B.min_x, B.min_y, B.max_x, B.max_y}), (Extents{-2, -15000, 4, 9}));
    EXPECT_FALSE(drawn_box(List[2], B));
}

TEST_F(ElementFactory, ExtentsClampEvenWithoutACandidate) {
    View.Settings.min_x = -50000;
    View.Settings.max_y = 50000;
    TElement Text;
    Text.SetEtype(5);
    // A text adds no candidate, but the call still clamps min_x -50000 and max_y 50000 to ±10000.
    set_max_min(View.Settings, Text);
    EXPECT_EQ(extents(), (Extents{-10000, 0, 0, 10000}));
}

TEST(ElementFactoryWithoutView, AddsWithoutExtents) {
    TElements List;
    // With no owner there are no settings to stretch, yet the element is still added at index 0.
    EXPECT_EQ(make_element(List, 1, 0, 1, 2, 3, 0, 0, 0, 0, 0, 1, 0, 1), 0);
    EXPECT_EQ(List.Count(), 1);
}
