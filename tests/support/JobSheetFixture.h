#pragma once
// The default job (A 20, B 10, H 5, sheet 100 x 200, clearance .1, part 123456)
// in a window's worth of state with two headless views of the window's size,
// calculated the way the user calculates it.

#include "CadDraw.h"
#include "CalculateCommand.h"
#include "ConeSolver.h"
#include "JobSheet.h"
#include "ConeJob.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// Fonts and printers need an application object; it lives for the whole program.
inline void ensure_gui_application() {
    if (QGuiApplication::instance()) return;
    static int argc = 1;
    static char name[] = "jobsheet_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

struct TJobFixture {
    TWindowControls controls;
    TWindowState state;
    std::vector<std::string> messages;
    TCadDraw result_view, sheet_view;

    TJobFixture() {
        ensure_gui_application();
        result_view.Resize(result_view_width, result_view_height);
        sheet_view.Resize(sheet_view_width, sheet_view_height);
    }

    void SetDefaultJob() {
        controls.PartNumber = "123456";
        controls.DiameterA = "20";
        controls.DiameterB = "10";
        controls.HeightF = "5";
        controls.ClearenceEdit = ".1";
        controls.SheetWidth = "100";
        controls.SheetHeight = "200";
    }

    bool Calculate() {
        TConeJob job{controls, state, [this](const std::string& text) { messages.push_back(text); },
                     &result_view, &sheet_view};
        return CalculateClick(job);
    }
};
