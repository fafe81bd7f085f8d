// The rolled model as the view draws it: known points of the part (its apex, a point of its
// rim) projected by hand land on the drawn lines' ends, in the isometric look and from the side.

#include "ConeModel.h"
#include "JobSheetFixture.h"
#include "ModelDrawing.h"
#include "PiecesStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// Whether one of the view's lines runs from a to b (either way), to 1e-9.
bool drawn_line(const TCadDraw& view, TPoint2 a, TPoint2 b) {
    const auto at = [](const TElement& e, int i, TPoint2 p) {
        return std::fabs(e.Coord(i) - p.x) < 1e-9 && std::fabs(e.Coord(i + 1) - p.y) < 1e-9;
    };
    for (const TElement& e : view.Elements())
        if (e.Etype() == 2 && ((at(e, 1, a) && at(e, 4, b)) || (at(e, 1, b) && at(e, 4, a))))
            return true;
    return false;
}

// A pointed cone of base diameter 200 and height 150: its slant is 180.2776, and its pattern's
// angle rolls the base round the axis once.
TModelInput pointed_cone() {
    TModelInput in;
    in.large_radius = std::hypot(100.0, 150.0);
    in.flat_angle = 360 * 100 / in.large_radius;
    return in;
}

TEST(ConeModel, ApexAndRimPointLandWhereTheyAreProjectedByHand) {
    TModelInput in = pointed_cone();
    // The seam alone runs from the apex to the rim: no generator can stand in for it.
    in.generators = 0;
    const auto model = cone_model(in);
    ASSERT_TRUE(model);
    ASSERT_TRUE(model->apex);
    EXPECT_NEAR(model->apex->x, 0, 1e-9);
    EXPECT_NEAR(model->apex->z, 150, 1e-9);
    EXPECT_NEAR(model->rim_radius_large, 100, 1e-9);
    EXPECT_NEAR(model->height, 150, 1e-9);

    // The seam runs from the apex (0, 0, 150) to the rim point (100, 0, 0).
    struct TLook {
        TModelView view;
        TPoint2 apex, rim;
    };
    const double c45 = std::sqrt(0.5), e = std::atan(std::sqrt(0.5));
    const TLook looks[] = {
        // From the side: the seam is the cone's right-hand outline.
        {{0, 0}, {0, 150}, {100, 0}},
        // Isometric: turned 45 degrees, tilted by atan(1 / sqrt 2).
        {{}, {0, 150 * std::cos(e)}, {100 * c45, 100 * c45 * std::sin(e)}},
        // Turned 30 degrees, tilted 20.
        {{30, 20},
         {0, 150 * std::cos(20 * pi / 180)},
         {100 * std::cos(30 * pi / 180), 100 * std::sin(30 * pi / 180) * std::sin(20 * pi / 180)}},
        // From above: the apex on the axis, the rim point on the circle.
        {{0, 90}, {0, 0}, {100, 0}},
    };
    for (const TLook& look : looks) {
        TCadDraw view;
        draw_model(view, *model, look.view);
        EXPECT_TRUE(drawn_line(view, look.apex, look.rim))
            << "turn " << look.view.turn << " tilt " << look.view.tilt;
    }
}

// Bounds and refusals name what is out of reach; a half cone rolls to half the round.
TEST(ConeModel, RefusesWhatItCannotRollAndRollsHalfConesHalfRound) {
    TModelInput in = pointed_cone();
    in.generators = max_model_generators + 1;
    EXPECT_EQ(model_refusal(in).value_or(""), "The model shows up to 360 generators");
    in = pointed_cone();
    in.flat_angle = 361;
    EXPECT_TRUE(model_refusal(in));
    in = pointed_cone();
    in.marks.resize(max_model_marks + 1);
    EXPECT_TRUE(model_refusal(in));

    in = pointed_cone();
    in.half = true;
    in.flat_angle /= 2;
    const auto half = cone_model(in);
    ASSERT_TRUE(half);
    EXPECT_NEAR(half->rim_radius_large, 100, 1e-9);
    const TPoint3 end = half->rims.front().back();
    EXPECT_NEAR(end.x, -100, 1e-9);
    EXPECT_NEAR(end.y, 0, 1e-9);
}

// After a Calculate the model is the job's: a cylinder's round is its diameter, a plate shows
// two surfaces, pieces their seams.
TEST(ConeModel, TheJobsModelFollowsTheCalculation) {
    struct TCase {
        const char *a, *b, *h, *thickness;
        int segments;
        double radius, height;
        std::size_t rims, piece_seams;
    };
    const TCase cases[] = {
        {"200", "100", "150", "", 1, 100, 150, 2, 0},
        {"100", "100", "80", "", 1, 50, 80, 2, 0},
        {"200", "0", "150", "3", 1, 0, 0, 2, 0},
        {"800", "400", "300", "", 4, 400, 300, 2, 3},
    };
    for (const TCase& c : cases) {
        TJobFixture f;
        f.controls.DiameterA = c.a;
        f.controls.DiameterB = c.b;
        f.controls.HeightF = c.h;
        f.controls.Plate.Thickness = c.thickness;
        TConeJob job{f.controls, f.state, {}, &f.result_view, &f.sheet_view};
        ASSERT_TRUE(CalculateClick(job)) << c.a;
        if (c.segments > 1) {
            TPiecesRequest r;
            r.segments = c.segments;
            ASSERT_TRUE(pieces_stage(job, r).pieces);
        }
        const auto input = model_input(f.controls, f.state);
        ASSERT_TRUE(input) << c.a;
        const auto model = cone_model(*input);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->rims.size(), c.rims) << c.a;
        EXPECT_EQ(model->piece_seams.size(), c.piece_seams) << c.a;
        if (c.radius > 0) {
            EXPECT_NEAR(model->rim_radius_large, c.radius, 1e-9) << c.a;
            EXPECT_NEAR(model->height, c.height, 1e-9) << c.a;
        }
    }
    TJobFixture none;
    EXPECT_FALSE(model_input(none.controls, none.state));
}

} // namespace
