// Per-view state of a drawing component: plot windows, view angles, arc planes, layer
// visibility, current drawing attributes, pick state, extents, print and file switches.
#pragma once

#include "CadDrawTypes.h"

#include <array>
#include <cstdint>
#include <istream>
#include <string>

// A fill or stroke brush: only solid brushes are used.
struct TBrush {
    bool Solid = true;
    TAlphaColor Color = TAlphaColors::Black;
    friend bool operator==(const TBrush&, const TBrush&) = default;
};

// The plane of arcs and circles with a given view code. A point (px, py, pz) in the arc's own
// plane maps to the world as X = m0 px + m3 py + m6 pz, Y = m1 px + m4 py + m7 pz,
// Z = m2 px + m5 py + m8 pz.
struct TArcView {
    std::array<double, 9> m{};
    bool valid = false;
    friend bool operator==(const TArcView&, const TArcView&) = default;
};

// Per-window values. Windows are numbered 1 to 4 (plan, front, side, rotated 3-D); entry 0 is
// unused so that code can index with the window number directly.
template <typename T> using TPerWindow = std::array<T, 5>;

class TSettings {
  public:
    TSettings();
    // Not copyable: Assign copies what a copy of settings should carry.
    TSettings(const TSettings&) = delete;
    TSettings& operator=(const TSettings&) = delete;
    ~TSettings() = default;

    // Copies view, pick, layer and drawing attributes from Source and clears the transient pick
    // and reader flags; the font, pen width, extents, ChainTolerance and the rest stay.
    void Assign(const TSettings& Source);

    const std::string& FontFamily() const { return FFontFamily; }
    // Stores the name; a font size outside 1..100 goes back to 10.
    void SetFontFamily(const std::string& Value);
    float FontSize() const { return FFontSize; }
    // A size outside 1..100 becomes 10.
    void SetFontSize(float Value);
    float PenWidth() const { return FPenWidth; }
    // Limited to 1..5.
    void SetPenWidth(float Value);

    // Properties that are plain fields: MousePan = mouse_pan, DrawColor = CurrentColor,
    // CadType = cad_type, ShowAxis = draw_axis_flag.

    bool pick1 = false;
    bool intersection_element1 = false;
    bool intersection_element2 = false;
    bool zoom_window = false;     // a zoom rectangle is being dragged
    std::int32_t global_int3 = 0; // index of the last picked element
    TDPoint global_farend_point;  // far end point of the last pick
    bool mouse_pan = true;        // dragging pans the view
    float Mouse_x = 0.0f;         // last mouse position in pixels
    float Mouse_y = 0.0f;
    std::array<bool, 255> visible_layer{}; // by layer number 0..254
    // A name the DXF writer gives a layer instead of its number (a CAM program tells
    // marking lines from cutting lines by it); empty: the number, as always.
    std::array<std::string, 255> layer_name{};
    bool flash_flag = false;
    bool print_monochrome = false;
    bool print_on = false;
    // Projection coefficients of window 4, derived from view_x, view_y, view_z.
    double coff_ax = 0.0, coff_bx = 0.0, coff_cx = 0.0;
    double coff_ay = 0.0, coff_by = 0.0, coff_cy = 0.0;
    double coff_az = 0.0, coff_bz = 0.0, coff_cz = 0.0;
    bool clipboard_on = false;
    // The stream the running reader reads through; not owned, null between reads.
    std::istream* cdlinfile = nullptr;
    bool merge_cad = false;    // a reader adds to the drawing instead of replacing it
    std::int32_t cad_type = 0; // 1 CDL, 2 DXF, 3 IGES; 0 counts as CDL
    TPerWindow<float> x_plot_origin{};
    TPerWindow<float> y_plot_origin{};
    TPerWindow<double> screen_center_x{};
    TPerWindow<double> screen_center_y{};
    TPerWindow<double> last_screen_center_x{};
    TPerWindow<double> last_screen_center_y{};
    TPerWindow<double> view_height{};
    TPerWindow<double> last_view_height{};
    TPerWindow<double> xscale{};
    TPerWindow<double> yscale{};
    std::int32_t current_plot_window = 1;
    TAlphaColor CurrentColor = TAlphaColors::LimeGreen;
    std::int32_t current_linetype = 0;
    std::int32_t current_layer = 1;
    double view_x = -70.0, view_y = 0.0, view_z = -20.0; // rotation of window 4, degrees
    std::int32_t pick_filter = 0;                        // ordinal of TDFilter
    double min_x = 0.0, min_y = 0.0, min_z = 0.0;        // drawing extents
    double max_x = 0.0, max_y = 0.0, max_z = 0.0;
    std::string cdl_filename;
    std::array<TArcView, 5> arc_view{}; // by arc view code 1..4; entry 0 unused
    bool abort2 = false;                // stops a reader
    TPointF begin_point;                // zoom rectangle corners in pixels
    TPointF end_point;
    bool pan_flag = false;
    bool dynamic_rotate_flag = false;
    double old_view_x = -70.0, old_view_y = 0.0, old_view_z = -20.0;
    bool pick_flag = false;
    std::int32_t type_of_pick = 0;
    double pick_tolerance = 6.0;
    std::int32_t current_view = 1; // view code of new arcs made from TDArc records
    bool metric_machine = false;
    // The $INSUNITS code a DXF file declares in a HEADER section (4 millimetres, 1 inches);
    // 0 writes no HEADER, the drawing file of old.
    std::int32_t dxf_insunits = 0;
    bool draw_axis_flag = false;
    TBrush Draw_Pen{true, TAlphaColors::Lime};
    TBrush solid_brush{true, TAlphaColors::Aqua};
    bool anti_alias = false;
    bool linearcs = false;
    // 0 all, 1 visible layers, 2 group, 3 fresh copies, 4 first 200 visible; back to 1 after
    // each redraw.
    std::int32_t redraw_mode = 1;
    double ChainTolerance = 0.0001;
    float print_stroke_width = 1.0f;

  private:
    std::string FFontFamily = "Tahoma";
    float FFontSize = 10.0f;
    float FPenWidth = 1.0f;
};
