/*
 * Builds the default drawing settings for plot windows 1 to 4 and arc views 1 to 4, keeps font
 * size and pen width within bounds through their setters, and copies one settings object into
 * another with Assign. Assign copies the selected fields per window, then resets the pick, pan and
 * abort state of the receiving object.
 */
#include "CadDrawSettings.h"

namespace {

// A font size outside 1..100 (or not a number) falls back to the default 10.
float checked_font_size(float Value) {
    // NaN fails both comparisons, so it also gets 10; for example 0.5 gives 10 and 100 gives 100.
    return (Value >= 1.0f && Value <= 100.0f) ? Value : 10.0f;
}

} // namespace

TSettings::TSettings() {
    visible_layer.fill(true);
    // Only entries 1 to 4 are set; entry 0 keeps its zero initialisation.
    for (int w = 1; w <= 4; ++w) {
        x_plot_origin[w] = 10.0f;
        y_plot_origin[w] = 10.0f;
        view_height[w] = 10.0;
        xscale[w] = 1.0;
        yscale[w] = -1.0;
    }
    arc_view[1] = TArcView{{1, 0, 0, 0, 1, 0, 0, 0, 1}, true};
    // By the header's mapping, a view-2 arc point (px, py, 0) lands at X = px, Y = 0, Z = py.
    arc_view[2] = TArcView{{1, 0, 0, 0, 0, 1, 0, -1, 0}, true};
    arc_view[3] = TArcView{{0, 1, 0, 0, 0, 1, 1, 0, 0}, true};
    arc_view[4] = TArcView{{0, 0, 0, 0, 0, 0, 0, 0, 0}, true};
}

void TSettings::SetFontFamily(const std::string& Value) {
    FFontFamily = Value;
    // The stored size is checked again here, so an out-of-range size left in FFontSize becomes 10
    // when the family changes.
    FFontSize = checked_font_size(FFontSize);
}

void TSettings::SetFontSize(float Value) {
    FFontSize = checked_font_size(Value);
}

void TSettings::SetPenWidth(float Value) {
    // For example 7 gives 5, 3 gives 3 and 0.5 gives 1.
    if (Value > 5.0f) {
        FPenWidth = 5.0f;
    } else if (Value >= 1.0f) {
        FPenWidth = Value;
    } else {
        FPenWidth = 1.0f; // below 1, and not a number
    }
}

void TSettings::Assign(const TSettings& Source) {
    if (this == &Source) return;
    Draw_Pen = Source.Draw_Pen;
    solid_brush = Source.solid_brush;
    current_view = Source.current_view;
    pick_filter = Source.pick_filter;
    pick_tolerance = Source.pick_tolerance;
    current_layer = Source.current_layer;
    CurrentColor = Source.CurrentColor;
    cdl_filename = Source.cdl_filename;
    // Only the valid flag is copied; each view's matrix m keeps its own values.
    for (int v = 1; v <= 4; ++v)
        arc_view[v].valid = Source.arc_view[v].valid;
    print_monochrome = Source.print_monochrome;
    current_plot_window = Source.current_plot_window;
    visible_layer = Source.visible_layer;
    for (int w = 1; w <= 4; ++w) {
        xscale[w] = Source.xscale[w];
        yscale[w] = Source.yscale[w];
        x_plot_origin[w] = Source.x_plot_origin[w];
        y_plot_origin[w] = Source.y_plot_origin[w];
        view_height[w] = Source.view_height[w];
        screen_center_x[w] = Source.screen_center_x[w];
        screen_center_y[w] = Source.screen_center_y[w];
        last_screen_center_x[w] = Source.last_screen_center_x[w];
        last_screen_center_y[w] = Source.last_screen_center_y[w];
    }
    view_x = Source.view_x;
    view_y = Source.view_y;
    view_z = Source.view_z;
    old_view_x = Source.old_view_x;
    old_view_y = Source.old_view_y;
    old_view_z = Source.old_view_z;
    mouse_pan = Source.mouse_pan;
    metric_machine = Source.metric_machine;
    dxf_insunits = Source.dxf_insunits;
    draw_axis_flag = Source.draw_axis_flag;
    linearcs = Source.linearcs;

    pick1 = false;
    intersection_element1 = false;
    intersection_element2 = false;
    abort2 = false;
    pan_flag = false;
    pick_flag = false;
    type_of_pick = 0;
}
