#pragma once
// A window's worth of state with two headless views, driven through Calculate the way the
// user drives it, and small helpers to look at the elements it leaves behind.

#include "CadDraw.h"
#include "CalculateCommand.h"
#include "ConeSolver.h"
#include "ConeJob.h"

#include <QGuiApplication>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

struct TShape {
    int type = 0;
    int layer = 0;
    TAlphaColor color = 0;
    double c[7] = {}; // c[1]..c[6] as the element numbers them
};

inline std::vector<TShape> shapes(const TCadDraw& view, int type, int layer = -1) {
    std::vector<TShape> out;
    for (const TElement& e : view.Elements()) {
        if (e.Etype() != type || (layer >= 0 && e.Layer() != layer)) continue;
        TShape s{e.Etype(), e.Layer(), e.LineColor(), {}};
        for (int i = 1; i <= 6; ++i)
            s.c[i] = e.GetCoord(i);
        out.push_back(s);
    }
    return out;
}

constexpr double tol = 5e-5; // the labels show four decimals

inline bool near(double a, double b) {
    return std::abs(a - b) <= tol;
}

// A line element from (x1, y1) to (x2, y2), in that direction.
inline bool has_line(const std::vector<TShape>& lines, double x1, double y1, double x2, double y2) {
    for (const TShape& s : lines)
        if (near(s.c[1], x1) && near(s.c[2], y1) && near(s.c[4], x2) && near(s.c[5], y2))
            return true;
    return false;
}

inline bool has_arc(const std::vector<TShape>& arcs, double cx, double cy, double r, double sa,
                    double ea) {
    for (const TShape& s : arcs)
        if (near(s.c[1], cx) && near(s.c[2], cy) && near(s.c[4], r) && near(s.c[5], sa) &&
            near(s.c[6], ea))
            return true;
    return false;
}

// Fitting a view renders it, and rendering a text needs Qt's font database.
inline void ensure_gui_application() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "pattern_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

class TCalcFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ensure_gui_application(); }

    TWindowControls controls;
    TWindowState state;
    std::vector<std::string> messages;
    TCadDraw result;
    TCadDraw sheet;
    TConeJob job{controls, state, [this](const std::string& m) { messages.push_back(m); }, &result,
                 &sheet};

    void Enter(const std::string& a, const std::string& b, const std::string& h, bool full) {
        controls.DiameterA = a;
        controls.DiameterB = b;
        controls.HeightF = h;
        controls.Angle.clear();
        controls.SideLength.clear();
        controls.FullCone = full;
    }
    void EnterSheet(const std::string& w, const std::string& h, const std::string& cl) {
        controls.SheetWidth = w;
        controls.SheetHeight = h;
        controls.ClearenceEdit = cl;
    }
    bool Calculate() { return CalculateClick(job); }
};
