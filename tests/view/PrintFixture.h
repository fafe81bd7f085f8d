#pragma once
// A view of 800 x 600 pixels at one pixel a unit, centred on the origin (so
// world (x, y) shows at pixel (400 + x, 300 - y)), printing on a recording
// printer with a page 4800 pixels wide.

#include <gtest/gtest.h>

#include "CadDraw.h"
#include "RecordingCanvas.h"
#include "RecordingPrinter.h"

class PrintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        view.UseCanvas(&screen);
        view.SetSize(800, 600);
        view.SetBitmapSize(800, 600);
        TSettings& s = view.CadSettings();
        s.view_height[1] = 300;
        view.ViewCenter(0, 0);
        view.SetPrinter(&printer);
        screen.Reset();
    }

    // The recorded lines of the printer's canvas that start with the word.
    std::vector<std::string> Printed(const std::string& word) {
        return printer.Recording().Lines(word);
    }

    TCadDraw view;
    RecordingCanvas screen;
    RecordingPrinter printer{4800, 6000};
};
