// Panning by shifting the last picture: after a drag of many small moves, each of which moved
// the bitmap and drew only the strips that came into sight, the bitmap is pixel for pixel the
// full redraw of the same view. The drawing stays inside the bitmap all along: where Qt's
// rasteriser cuts a stroke at the bitmap's edge, the cut falls elsewhere after every move, and
// the release redraws in full for that reason.
#include "ViewFixture.h"

#include <random>

namespace {

class PanShift : public ViewTest {
  protected:
    std::mt19937 random{1214};

    double uniform(double lo, double hi) {
        return std::uniform_real_distribution<>(lo, hi)(random);
    }
    int pick(int n) { return std::uniform_int_distribution<>(0, n - 1)(random); }

    // Short strokes of all sizes from under a pixel up, filled rectangles and points in a field
    // of 100 x 100 units. No texts: a text cut by a strip's edge came out different from the
    // full redraw by 146 pixels once other tests had drawn texts before (Qt's glyph cache).
    void AddRandom(int n) {
        for (int k = 0; k < n; ++k) {
            const double x = uniform(10, 90), y = uniform(10, 90);
            view.SetDrawColor(pick(2) ? 0xFF0000FF : 0x80008000);
            S().current_linetype = pick(8) == 0 ? 2 : 1;
            switch (pick(9)) {
            case 0:
                view.MakePoint(x, y, 0);
                break;
            case 2:
                view.MakeRectangle(x, y, uniform(1, 4), uniform(1, 4), 0xFF00FF00 + k, 0xFF000000);
                break;
            case 3:
            case 4:
                view.MakeArc(1, x, y, 0, uniform(0.05, 8), uniform(0, 360), uniform(0, 360));
                break;
            default: {
                const double length = pick(3) == 0 ? uniform(0, 0.4) : uniform(0.4, 8);
                const double a = uniform(0, 6.3);
                view.MakeLine(x, y, 0, x + length * std::cos(a), y + length * std::sin(a), 0);
                break;
            }
            }
        }
    }
};

} // namespace

TEST_F(PanShift, ADragOfSmallMovesLeavesTheFullRedrawsPicture) {
    gui_application();
    AddRandom(3000);
    view.UseCanvas(nullptr);
    for (const bool detail : {false, true}) {
        SCOPED_TRACE(detail ? "level of detail on" : "level of detail off");
        view.SetLevelOfDetail(detail);
        // 4 pixels a unit: the field is 400 x 400 pixels in the 800 x 600 bitmap.
        Frame(4, 50, 50);
        const std::pair<float, float> moves[] = {{3, 2}, {-2, 5}, {7, -1},  {0, -4}, {-6, 0},
                                                 {1, 1}, {4, 3},  {-3, -3}, {2, 0},  {0, 2}};
        float x = 400, y = 300;
        view.MouseDown(TMouseButton::mbMiddle, ssMiddle, x, y);
        for (int round = 0; round < 4; ++round)
            for (const auto& [dx, dy] : moves) {
                x += dx;
                y += dy;
                view.MouseMove(ssMiddle, x, y);
            }
        // More elements than the preview draws: only shifted frames can have drawn them all.
        ASSERT_GT(view.Elements().Count(), 200);
        const QImage dragged = view.Bitmap().copy();
        view.Redraw();
        EXPECT_TRUE(view.Bitmap() == dragged);
        long differing = 0;
        for (int row = 0; row < dragged.height(); ++row)
            for (int col = 0; col < dragged.width(); ++col)
                differing += dragged.pixel(col, row) != view.Bitmap().pixel(col, row);
        EXPECT_EQ(differing, 0);
        view.MouseUp(TMouseButton::mbMiddle, ssMiddle, x, y);
    }
}
