#pragma once
// A 200 x 200 view picked by pointer releases, recording each OnPick.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CadDraw.h"
#include "RecordingCanvas.h"

struct PickEvent {
    int Index = -1;
    TDPoint NearEnd, FarEnd, Mid, Closest;
};

class PickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        view.UseCanvas(&canvas);
        view.SetSize(200, 200);
        view.OnPick = [this](TCadDraw* Sender, int Index, TDPoint NearEnd, TDPoint FarEnd,
                             TDPoint Mid, TDPoint Closest) {
            EXPECT_EQ(Sender, &view);
            events.push_back({Index, NearEnd, FarEnd, Mid, Closest});
        };
        Frame(TDView::vTOP);
    }

    // Selects a view, `scale` pixels per unit, centred on (cu, cv) of the
    // view's own coordinates.
    void Frame(TDView v, double scale = 2, double cu = 0, double cv = 0) {
        view.SetView(v);
        TSettings& s = view.CadSettings();
        const int w = s.current_plot_window;
        s.view_height[w] = 100 / scale;
        s.screen_center_x[w] = cu;
        s.screen_center_y[w] = cv;
        view.SetScale(-1);
    }

    // Arms a pick and releases over the pixel that shows view coordinates
    // (u, v); true when OnPick came.
    bool Click(double u, double v) {
        view.Pick();
        return Release(u, v);
    }
    bool Release(double u, double v) {
        const TSettings& s = view.CadSettings();
        const int w = s.current_plot_window;
        const float px = static_cast<float>(u * s.xscale[w] + s.x_plot_origin[w]);
        const float py = static_cast<float>(v * s.yscale[w] + s.y_plot_origin[w]);
        // A release lands on a whole pixel; a test that aims between pixels
        // would pick somewhere else than it says.
        EXPECT_EQ(px, std::trunc(px)) << u;
        EXPECT_EQ(py, std::trunc(py)) << v;
        const std::size_t before = events.size();
        view.MouseDown(TMouseButton::mbLeft, ssLeft, px, py);
        view.MouseUp(TMouseButton::mbLeft, ssLeft, px, py);
        return events.size() > before;
    }

    const PickEvent& Last() const { return events.back(); }

    TCadDraw view;
    RecordingCanvas canvas;
    std::vector<PickEvent> events;
};

inline void ExpectPoint(const TDPoint& actual, const TDPoint& expected, double tol = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}
