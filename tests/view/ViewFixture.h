#pragma once
// A view of 800 x 600 pixels drawing on a recording canvas.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QGuiApplication>

#include "CadDraw.h"
#include "RecordingCanvas.h"

// The one application object of the test program; texts on a real bitmap need it.
inline QGuiApplication& gui_application() {
    static int argc = 1;
    static char name[] = "cadview_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

class ViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        view.UseCanvas(&canvas);
        view.SetSize(800, 600);
        view.SetBitmapSize(800, 600);
        canvas.Reset();
    }

    // Top view, centre (cx, cy), `scale` pixels per unit.
    void Frame(double scale, double cx = 0, double cy = 0) {
        TSettings& s = view.CadSettings();
        s.view_height[s.current_plot_window] = 300 / scale;
        view.ViewCenter(cx, cy);
        canvas.Reset();
    }

    TSettings& S() { return view.CadSettings(); }
    int W() { return S().current_plot_window; }

    TCadDraw view;
    RecordingCanvas canvas;
};
