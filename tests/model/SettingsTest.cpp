/*
 * Checks TSettings: the values a fresh object starts with, the limits its font size and pen width
 * setters enforce, and what Assign takes from another object. Per-window arrays are read at
 * indices 1 to 4 and layer flags at 0 to 254. Assign copies view, drawing and pick state, and
 * copies arc view validity flags but not their matrices. It resets the last view heights and the
 * pick and pan flags. Chain tolerance, extents, font, pen width, redraw mode and CAD type keep the
 * target's own values.
 */
#include "CadDrawSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Every layer from 0 to 254 starts visible; windows are checked from 1 to 4 only, so index 0 of
// the per-window arrays is not covered here.
TEST(SettingsDefaults, EveryWindowAndLayer) {
    const TSettings S;
    for (int Layer = 0; Layer <= 254; ++Layer)
        EXPECT_TRUE(S.visible_layer[Layer]) << Layer;
    EXPECT_EQ(S.current_plot_window, 1);
    for (int w = 1; w <= 4; ++w) {
        // SCOPED_TRACE tags any failure inside the loop with the window number, since the same
        // expectations run four times.
        SCOPED_TRACE(w);
        EXPECT_EQ(S.xscale[w], 1.0);
        EXPECT_EQ(S.yscale[w], -1.0);
        EXPECT_EQ(S.x_plot_origin[w], 10.0f);
        EXPECT_EQ(S.y_plot_origin[w], 10.0f);
        EXPECT_EQ(S.view_height[w], 10.0);
        EXPECT_EQ(S.last_view_height[w], 0.0);
        EXPECT_EQ(S.screen_center_x[w], 0.0);
        EXPECT_EQ(S.screen_center_y[w], 0.0);
    }
}

TEST(SettingsDefaults, DrawingPickAndViewFields) {
    const TSettings S;
    // Font and pen width are read through accessors because they change only through the
    // range-checked setters tested below; the other values are public fields.
    EXPECT_EQ(S.FontFamily(), "Tahoma");
    EXPECT_EQ(S.FontSize(), 10.0f);
    EXPECT_EQ(S.PenWidth(), 1.0f);
    EXPECT_TRUE(S.mouse_pan);
    EXPECT_EQ(S.CurrentColor, 0xFF32CD32u);
    EXPECT_EQ(S.current_linetype, 0);
    EXPECT_EQ(S.current_layer, 1);
    EXPECT_EQ(S.current_view, 1);
    EXPECT_EQ(S.cad_type, 0);
    EXPECT_EQ(S.pick_filter, static_cast<int>(TDFilter::fAll));
    EXPECT_EQ(S.pick_tolerance, 6.0);
    EXPECT_EQ(S.ChainTolerance, 0.0001);
    EXPECT_EQ(S.redraw_mode, 1);
    EXPECT_EQ(S.print_stroke_width, 1.0f);
    EXPECT_EQ(S.view_x, -70.0);
    EXPECT_EQ(S.view_y, 0.0);
    EXPECT_EQ(S.view_z, -20.0);
    EXPECT_EQ(S.old_view_x, -70.0);
    EXPECT_EQ(S.old_view_z, -20.0);
    // The parentheses keep the braced TBrush, which holds a flag and a colour, as one macro
    // argument; without them the comma would split it into two.
    EXPECT_EQ(S.Draw_Pen, (TBrush{true, 0xFF00FF00}));
    EXPECT_EQ(S.solid_brush, (TBrush{true, 0xFF00FFFF}));
    EXPECT_EQ(S.cdlinfile, nullptr);
    EXPECT_FALSE(S.merge_cad);
    EXPECT_FALSE(S.draw_axis_flag);
    EXPECT_FALSE(S.linearcs);
    EXPECT_EQ(S.min_x, 0.0);
    EXPECT_EQ(S.max_y, 0.0);
}

// Maps a point of an arc's own plane to the world through the matrix, row by row.
TDPoint through(const TArcView& V, double px, double py, double pz) {
    // Each plane coordinate scales one group of three matrix entries: px uses m[0..2], py uses
    // m[3..5] and pz uses m[6..8], so the identity matrix maps (2,3,5) to itself.
    const auto& m = V.m;
    return {m[0] * px + m[3] * py + m[6] * pz, m[1] * px + m[4] * py + m[7] * pz,
            m[2] * px + m[5] * py + m[8] * pz};
}

TEST(SettingsDefaults, ArcViewPlanes) {
    const TSettings S;
    for (int v = 1; v <= 4; ++v)
        EXPECT_TRUE(S.arc_view[v].valid) << v;
    // View 1 is the identity; view 2 sends (2,3,5) to (2,-5,3), so plane y becomes world z and
    // plane z becomes minus world y; view 3 gives (5,2,3), with plane z as world x.
    EXPECT_EQ(through(S.arc_view[1], 2, 3, 5), (TDPoint{2, 3, 5}));
    EXPECT_EQ(through(S.arc_view[2], 2, 3, 5), (TDPoint{2, -5, 3}));
    EXPECT_EQ(through(S.arc_view[3], 2, 3, 5), (TDPoint{5, 2, 3}));
    // View 4 counts as valid yet sends the sample point to the origin, which holds only if its
    // default matrix is all zeros.
    EXPECT_EQ(through(S.arc_view[4], 2, 3, 5), (TDPoint{0, 0, 0}));
}

TEST(SettingsSetters, FontSizeOutsideOneToHundredBecomesTen) {
    // Each pair is input and expected size: anything below 1, above 100, negative or NaN becomes
    // 10 rather than being clamped, while 1 and 100 themselves are kept.
    const std::vector<std::pair<float, float>> Cases{
        {0.5f, 10.0f}, {100.5f, 10.0f}, {250.0f, 10.0f}, {100.0f, 100.0f},
        {1.0f, 1.0f},  {12.5f, 12.5f},  {-3.0f, 10.0f},  {std::nanf(""), 10.0f}};
    for (const auto& [In, Out] : Cases) {
        TSettings S;
        // Setting 42 first shows that a bad input yields 10, not the previous size.
        S.SetFontSize(42.0f);
        S.SetFontSize(In);
        EXPECT_EQ(S.FontSize(), Out) << In;
    }
}

TEST(SettingsSetters, PenWidthIsLimitedToOneToFive) {
    // Unlike font size, pen width is clamped to the nearer bound: 0 and -2 give 1, 7 gives 5, and
    // NaN gives 1.
    const std::vector<std::pair<float, float>> Cases{
        {0.0f, 1.0f}, {7.0f, 5.0f},  {2.5f, 2.5f},         {1.0f, 1.0f},
        {5.0f, 5.0f}, {-2.0f, 1.0f}, {std::nanf(""), 1.0f}};
    for (const auto& [In, Out] : Cases) {
        TSettings S;
        // Starting from 3 tells clamping apart from leaving the old width in place.
        S.SetPenWidth(3.0f);
        S.SetPenWidth(In);
        EXPECT_EQ(S.PenWidth(), Out) << In;
    }
}

// Changing the family must not reset a size that was already set.
TEST(SettingsSetters, FontFamilyKeepsAValidSize) {
    TSettings S;
    S.SetFontSize(24.0f);
    S.SetFontFamily("Courier");
    EXPECT_EQ(S.FontFamily(), "Courier");
    EXPECT_EQ(S.FontSize(), 24.0f);
}

TEST(SettingsAssign, CopiesViewAndDrawingStateAndClearsTransientFlags) {
    TSettings Source;
    Source.Draw_Pen = {true, 0xFF010203};
    Source.solid_brush = {true, 0xFF040506};
    Source.current_view = 3;
    Source.pick_filter = 4;
    Source.pick_tolerance = 9.5;
    Source.current_layer = 33;
    Source.CurrentColor = 0xFFABCDEF;
    Source.cdl_filename = "part.cdl";
    // The flag and the matrix are both changed so the check below can tell whether Assign copies
    // the flag, the matrix or both.
    Source.arc_view[2].valid = false;
    Source.arc_view[2].m = {9, 9, 9, 9, 9, 9, 9, 9, 9};
    Source.print_monochrome = true;
    Source.current_plot_window = 4;
    Source.visible_layer[7] = false;
    for (int w = 1; w <= 4; ++w) {
        Source.xscale[w] = 2.0 * w;
        Source.yscale[w] = -2.0 * w;
        Source.x_plot_origin[w] = 20.0f + w;
        Source.y_plot_origin[w] = 30.0f + w;
        Source.view_height[w] = 100.0 + w;
        Source.screen_center_x[w] = 1.0 + w;
        Source.screen_center_y[w] = 2.0 + w;
        Source.last_screen_center_x[w] = 3.0 + w;
        Source.last_screen_center_y[w] = 4.0 + w;
        // The source holds 55 here, yet the target must read 0, which shows that Assign resets
        // these heights instead of copying them.
        Source.last_view_height[w] = 55.0;
    }
    Source.view_x = 10;
    Source.view_y = 11;
    Source.view_z = 12;
    Source.old_view_x = 13;
    Source.old_view_y = 14;
    Source.old_view_z = 15;
    Source.mouse_pan = false;
    Source.metric_machine = true;
    Source.draw_axis_flag = true;
    Source.linearcs = true;
    // Not carried over:
    Source.ChainTolerance = 0.5;
    Source.min_x = -5;
    Source.max_x = 5;
    Source.max_y = 8;
    Source.SetFontFamily("Courier");
    Source.SetFontSize(30.0f);
    Source.SetPenWidth(4.0f);
    Source.redraw_mode = 2;
    Source.cad_type = 3;

    TSettings Target;
    // The target's transient pick, intersection, abort and pan flags start true so that their
    // clearing by Assign shows up.
    Target.pick1 = Target.intersection_element1 = Target.intersection_element2 = true;
    Target.abort2 = Target.pan_flag = Target.pick_flag = true;
    Target.type_of_pick = 5;
    // The target gets its own non-default values for the fields that are not carried over, so the
    // check can tell kept values from reset ones.
    Target.ChainTolerance = 0.25;
    Target.min_x = -1;
    Target.max_x = 1;
    Target.max_y = 2;
    Target.SetFontFamily("Arial");
    Target.SetFontSize(14.0f);

    Target.Assign(Source);

    EXPECT_EQ(Target.Draw_Pen, Source.Draw_Pen);
    EXPECT_EQ(Target.solid_brush, Source.solid_brush);
    EXPECT_EQ(Target.current_view, 3);
    EXPECT_EQ(Target.pick_filter, 4);
    EXPECT_EQ(Target.pick_tolerance, 9.5);
    EXPECT_EQ(Target.current_layer, 33);
    EXPECT_EQ(Target.CurrentColor, 0xFFABCDEFu);
    EXPECT_EQ(Target.cdl_filename, "part.cdl");
    EXPECT_FALSE(Target.arc_view[2].valid);
    EXPECT_EQ(Target.arc_view[2].m, TSettings().arc_view[2].m); // flags only, not matrices
    EXPECT_TRUE(Target.print_monochrome);
    EXPECT_EQ(Target.current_plot_window, 4);
    EXPECT_FALSE(Target.visible_layer[7]);
    // Layer 8 stays visible, so only the one layer flag changed in the source differs.
    EXPECT_TRUE(Target.visible_layer[8]);
    for (int w = 1; w <= 4; ++w) {
        SCOPED_TRACE(w);
        EXPECT_EQ(Target.xscale[w], 2.0 * w);
        EXPECT_EQ(Target.yscale[w], -2.0 * w);
        EXPECT_EQ(Target.x_plot_origin[w], 20.0f + w);
        EXPECT_EQ(Target.y_plot_origin[w], 30.0f + w);
        EXPECT_EQ(Target.view_height[w], 100.0 + w);
        EXPECT_EQ(Target.screen_center_x[w], 1.0 + w);
        EXPECT_EQ(Target.screen_center_y[w], 2.0 + w);
        EXPECT_EQ(Target.last_screen_center_x[w], 3.0 + w);
        EXPECT_EQ(Target.last_screen_center_y[w], 4.0 + w);
        EXPECT_EQ(Target.last_view_height[w], 0.0);
    }
    EXPECT_EQ(Target.view_x, 10);
    EXPECT_EQ(Target.view_y, 11);
    EXPECT_EQ(Target.view_z, 12);
    EXPECT_EQ(Target.old_view_x, 13);
    EXPECT_EQ(Target.old_view_y, 14);
    EXPECT_EQ(Target.old_view_z, 15);
    EXPECT_FALSE(Target.mouse_pan);
    EXPECT_TRUE(Target.metric_machine);
    EXPECT_TRUE(Target.draw_axis_flag);
    EXPECT_TRUE(Target.linearcs);

    EXPECT_FALSE(Target.pick1);
    EXPECT_FALSE(Target.intersection_element1);
    EXPECT_FALSE(Target.intersection_element2);
    EXPECT_FALSE(Target.abort2);
    EXPECT_FALSE(Target.pan_flag);
    EXPECT_FALSE(Target.pick_flag);
    EXPECT_EQ(Target.type_of_pick, 0);

    // These keep the target's values; pen width, redraw mode and CAD type stay at the target's
    // defaults, not the source's 4, 2 and 3.
    EXPECT_EQ(Target.ChainTolerance, 0.25);
    EXPECT_EQ(Target.min_x, -1);
    EXPECT_EQ(Target.max_x, 1);
    EXPECT_EQ(Target.max_y, 2);
    EXPECT_EQ(Target.FontFamily(), "Arial");
    EXPECT_EQ(Target.FontSize(), 14.0f);
    EXPECT_EQ(Target.PenWidth(), 1.0f);
    EXPECT_EQ(Target.redraw_mode, 1);
    EXPECT_EQ(Target.cad_type, 0);
}

} // namespace
