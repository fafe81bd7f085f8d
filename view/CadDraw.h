#pragma once
// TCadDraw: the drawing view component. It owns the drawing (elements, chain,
// settings) and its bitmap, maps the world to pixels for four plot windows,
// renders, and reacts to pointer gestures. It is not a widget: a host control
// shows Bitmap() and forwards resize and pointer events; tests and the batch
// tool use it without any window.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "CadDrawSettings.h"
#include "CadDrawTypes.h"
#include "Canvas.h"
#include "ElementIndex.h"

class Printer;
class QtCanvas;
struct TPixel;
struct TPixelArea;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Modifier keys and pointer buttons held during a pointer event. Gestures
// compare whole sets: [ssCtrl, ssLeft] is Ctrl plus the left button and nothing
// else.
struct TShiftState {
    std::uint8_t Bits = 0;
    constexpr TShiftState operator|(TShiftState o) const {
        return {static_cast<std::uint8_t>(Bits | o.Bits)};
    }
    constexpr bool Contains(TShiftState o) const { return (Bits & o.Bits) == o.Bits; }
    friend constexpr bool operator==(TShiftState, TShiftState) = default;
};
inline constexpr TShiftState ssShift{1}, ssAlt{2}, ssCtrl{4}, ssLeft{8}, ssRight{16}, ssMiddle{32},
    ssDouble{64};

// The rubber band of the zoom-window gesture, in control pixels. Width and
// height are negative when the pointer went left or up from the press.
struct TZoomBox {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = false;
};

// Cursor numbers the host control shows.
inline constexpr int crDefault = 0;
inline constexpr int crZoomWindow = 10;

class TCadDraw final : public TElementsOwner {
  public:
    TCadDraw();
    ~TCadDraw() override;
    TCadDraw(const TCadDraw&) = delete;
    TCadDraw& operator=(const TCadDraw&) = delete;

    // ---- The control ------------------------------------------------------
    float Width() const { return FWidth; }
    float Height() const { return FHeight; }
    // Stores the control size only; nothing is redrawn or re-fitted.
    void SetSize(float Width, float Height);
    // A resize of the control: bitmap to the new size and redrawn, then ZoomAll.
    void Resize(float Width, float Height);
    // The deferred first paint: bitmap to the control size, cleared, redrawn.
    void FirstPaint();
    const QImage& Bitmap() const { return FBitmap; }
    // Bitmap size := x by y, then Redraw.
    void SetBitmapSize(int x, int y);
    const TZoomBox& ZoomBox() const { return FZoomBox; }
    int Cursor() const { return FCursor; }
    // Raised whenever the bitmap, the zoom box or the cursor changed, so that a
    // host control can repaint.
    std::function<void(TCadDraw* Sender)> OnBitmapChanged;
    // Draw on another canvas (a recording one in tests); null goes back to the
    // component's own canvas over its bitmap.
    void UseCanvas(Canvas* Value);
    // Whether a top-view redraw of a small part of the drawing finds the elements
    // it must visit through the spatial index (on by default; the picture is the
    // same either way, only the time differs).
    bool SpatialIndex() const { return FUseIndex; }
    void SetSpatialIndex(bool Value) { FUseIndex = Value; }
    // Level of detail on screen (off by default): a line whose ends are at most a
    // pixel apart, and an arc in the drawing's plane at most two pixels across, set
    // the pixels of their ends (and the one between) in the stroke colour instead
    // of being stroked, with a pen one pixel wide. Printing never takes it.
    bool LevelOfDetail() const { return FLevelOfDetail; }
    void SetLevelOfDetail(bool Value) { FLevelOfDetail = Value; }
    // How many elements the last redraw visited through the index; -1 when it
    // walked the whole list.
    int IndexedCandidates() const { return FIndexedCount; }

    // ---- Properties -------------------------------------------------------
    TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TAlphaColor Value);
    // 1 CDL, 2 DXF, 3 IGES; any other value stores 1.
    int CadType() const;
    void SetCadType(int Value);
    bool MousePan() const { return FSettings.mouse_pan; }
    void SetMousePan(bool Value);
    TDView view() const { return GetView(); }
    TDView GetView() const;
    void SetView(TDView Value);
    TDFilter PickFilter() const;
    void SetPickFilter(TDFilter Value);
    TAlphaColor DrawColor() const { return FSettings.CurrentColor; }
    void SetDrawColor(TAlphaColor Value) { FSettings.CurrentColor = Value; }
    std::string Version() const { return "3.0.0.0"; }
    TSettings& CadSettings() override { return FSettings; }
    const TSettings& CadSettings() const { return FSettings; }
    TElements& Elements() { return FElements; }
    const TElements& Elements() const { return FElements; }
    // Copies the given list into the drawing (TElements::Assign).
    void SetElements(const TElements& Value);
    TElementChain& ElementChain() { return FElementChain; }
    const TElementChain& ElementChain() const { return FElementChain; }
    bool ShowAxis() const { return FSettings.draw_axis_flag; }
    void SetShowAxis(bool Value);
    // The centre of the current window. A write only stores it; the pixel
    // origins follow at the next scale computation.
    double CenterX() const;
    void SetCenterX(double Value);
    double CenterY() const;
    void SetCenterY(double Value);
    // The world height shown: twice view_height of the current window.
    double ViewSize() const;
    void SetViewSize(double Value);

    // ---- Events -----------------------------------------------------------
    TOnChangeViewEvent OnChangeView;
    TOnPickEvent OnPick;
    TOnZoomEvent OnZoom;

    // ---- Host images ------------------------------------------------------
    // Keeps a copy of the image; the returned number goes into the FillColor
    // of an image element (type 10). Numbers start at 1.
    TAlphaColor RegisterImage(const QImage& Image);

    // ---- Navigation -------------------------------------------------------
    void ZoomAll();
    void ZoomDouble();
    void ZoomHalf();
    void ZoomLast();
    // Scale computation with mode x for the control's size; no redraw, no event.
    void SetScale(double x);
    void ZoomWindow(int x1, int y1, int x2, int y2);
    // Arms the rubber-band gesture; the release reports OnZoom and leaves the
    // rectangle in begin_point and end_point of the settings.
    void PickZoomWindow();
    void Pan(double x, double y);
    void ViewCenter(double x, double y);
    void RotateView(double x, double y, double z);
    // Recomputes the drawing extents from the visible, non-deleted elements.
    void SetExtents();
    TDPoint PixelToCoord(float x, float y) const;
    void NewOrigin(double x, double y, double z);

    // ---- Pointer gestures (control pixels) --------------------------------
    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y);
    void MouseMove(TShiftState Shift, float X, float Y);
    void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y);
    // Zooms about the pointer: in for a positive WheelDelta (the wheel turned
    // forward), out for a negative one, by a tenth per notch of 120.
    // On a large drawing a wheel step shows the last picture scaled about the
    // pointer; the full picture follows at the next release or Settle.
    void MouseWheel(TShiftState Shift, int WheelDelta);
    // A pan whose shifted picture is whole but shaded a little unlike a full
    // redraw leaves that redraw owed at the release, so that the release itself
    // stays quick: the window settles the view once the pointer rests.
    bool SettleOwed() const { return FWheelZoomFlag || FPanSettle; }
    // The wheel or a pan came to rest: draws in full what it left behind. Waits
    // while a drag goes on.
    void Settle();
    // The same in steps of about BudgetMs each, for a window that must stay responsive:
    // a step draws the next part of the full picture into an image of its own, and the
    // bitmap takes the new picture only once it is whole. True while more is to come.
    // Whatever changes the bitmap in between (a pan, a wheel step, a redraw, drawing over
    // it), or the number or order of the elements, makes the next step start over, or end
    // with nothing drawn when no full picture is owed any more.
    bool SettleStep(double BudgetMs);

    // ---- Rendering --------------------------------------------------------
    void Redraw() override;
    void DrawElement(int Index);
    void DrawLine(double x1, double y1, double z1, double x2, double y2, double z2);
    void DrawLine2(double x1, double y1, double z1, double x2, double y2, double z2,
                   TAlphaColor Color, int linetype);
    void DrawArc(double CenterX, double CenterY, double CenterZ, double radius, double StartAngle,
                 double EndAngle, int view);
    void DrawArc2(double CenterX, double CenterY, double CenterZ, double radius, double StartAngle,
                  double EndAngle, TAlphaColor Color, int linetype, int view);
    void DrawPoint(double x, double y, double z);
    void DrawPoint2(double x, double y, double z, TAlphaColor Color);
    void DrawPointX(const TDPoint& Point);
    void DrawLineX(const TDLine& Line);
    void DrawArcX(const TDArc& Arc);
    void DrawCircle(double x, double y, double z, double radius, bool Filled);
    void drawcircle2(double x, double y, double z, double radius, TAlphaColor Color, int linetype,
                     int view);
    void drawellipse(double x, double y, double width, double height, TAlphaColor Color,
                     int linetype);
    void DrawRectangle(double center_x, double center_y, double width, double height,
                       TAlphaColor LineColor, TAlphaColor FillColor, int linetype, int mode);
    void drawtext(double x, double y, double width, double height, TAlphaColor Color, int linetype,
                  int view, const std::string& text);
    void drawimage(double x, double y, double width, double height, TAlphaColor Image);
    void DrawCandle(double x, double BodyWidth, double Top, double Bottom, double TopWick,
                    double BottomWick, TAlphaColor Color);
    // Pixel polygons on the bitmap, stroked or filled in the given colour.
    void DrawPolygon(const std::vector<TPointF>& Points, TAlphaColor Color);
    void DrawFilledPolygon(const std::vector<TPointF>& Points, TAlphaColor Color);
    void DrawAxis();
    // Fills the sector from StartAngle counter-clockwise to EndAngle in DrawColor.
    void DrawPie(double x, double y, double radius, double StartAngle, double EndAngle);

    // ---- Making elements (no drawing; the index of the new element) -------
    int MakePoint(double x, double y, double z);
    int MakeLine(double x1, double y1, double z1, double x2, double y2, double z2);
    int MakeArc(int view, double x, double y, double z, double radius, double StartAngle,
                double EndAngle);
    int MakeRectangle(double center_x, double center_y, double rect_width, double rect_height,
                      TAlphaColor Fillcolor, TAlphaColor LineColor);
    int MakeText(double x1, double y1, const std::string& s);
    int MakePointX(const TDPoint& Point);
    int MakeLineX(const TDLine& Line);
    int MakeArcX(const TDArc& Arc);
    // Chain of connected elements from StartElement into ElementChain. EndElement
    // is -1 when not given.
    void MakeElementChain(int StartElement, int EndElement, const TDPoint& StartPoint,
                          int StartSearch, int EndSearch);
    void ShiftGroup(double x, double y, double z, int NumberOfTimes, bool leave);

    // ---- Picking (CadDrawPick.cpp) ----------------------------------------
    void Pick();
    void Pick(bool active);

    // ---- Printing (CadDrawPrint.cpp) --------------------------------------
    // In a black and white print the elements of this layer (none when -1) print grey, with
    // half the pen and their texts grey too, so that they never read as lines to cut.
    void SetPrintGreyLayer(int Layer) { FPrintGreyLayer = Layer; }
    // The printer PrintCad and PrintBMP use; not owned.
    void SetPrinter(Printer* Value) { FPrinter = Value; }
    Printer* GetPrinter() const { return FPrinter; }
    void PrintCad();
    int PrintCad(TPointF StartPoint, float scale);
    // The page y where the top, or the bottom, of what PrintCad(StartPoint, scale) prints
    // would land (the strokes' coordinates, not the pen's width).
    double PrintedTop(TPointF StartPoint, float scale);
    double PrintedBottom(TPointF StartPoint, float scale);
    // The page y PrintCad(StartPoint, scale) returns, just below the printed view.
    int PrintedFoot(TPointF StartPoint, float scale);
    void PrintBMP();
    int PrintBMP(TPointF StartPoint, float scale);

    // ---- Files (CadDrawFile.cpp) ------------------------------------------
    // 0 after a read; 1 when the file does not exist, 2 when it could not be read whole (a
    // folder, a read error part-way). A failed read leaves the drawing as it was.
    int LoadFromFile(const std::string& filename);
    void SaveToFile(const std::string& filename);

    // The element model's owner interface: one element drawn alone.
    void DrawSingleElement(const TElement& E) override;

  private:
    // Scene brackets on the current canvas; the outermost end tells the host.
    void begin_scene();
    void end_scene();
    void changed();
    void clear_background();
    void raise_zoom();
    void raise_change_view();
    int window() const { return FSettings.current_plot_window; }

    // Rendering (CadDrawRender.cpp).
    void plot_elements(int w, int mode);
    void draw_element(const TElement& E, bool alone);
    void draw_line_pixels(const TPixel& s, const TPixel& e);
    // The level of detail applies to this stroke: on, on screen, with a thin pen.
    // Asked for each element of a redraw, so kept where the compiler can inline it.
    bool tiny_strokes() const {
        // A wider pen makes a blob of its own width, which one pixel would not show.
        return FLevelOfDetail && !FSettings.print_on && !FSettings.clipboard_on &&
               FSettings.PenWidth() <= 1;
    }
    // A stroke under two pixels from a to b as the pixels of its ends (and one between).
    void draw_tiny(const TPixel& a, const TPixel& b);
    void draw_3d_arc(double cx, double cy, double cz, double r, double start, double end,
                     TAlphaColor Color, int linetype, int view);
    void draw_axis();
    void set_color(TAlphaColor Color, int linetype);
    void set_draw_dc(TAlphaColor Color, int linetype);
    void set_print_color(TAlphaColor Color);
    void set_fill(TAlphaColor Color);
    bool map_point(double x, double y, double z, TPixel& p) const;
    bool outside_view(double left, double top, double right, double bottom) const;
    // While a pan frame draws a strip, the strip widened by what a stroke of this line type
    // reaches past its ends; the parts of a stroke inside it are all the strip needs drawn.
    // False when no strip is drawn or the stroke is dashed.
    bool strip_area(int linetype, TPixelArea& Area) const;
    // The preview of drags and large wheel zooms: cleared bitmap, first 200.
    void draw_preview();
    // Draws what a redraw visits (the elements of Order, or the whole list when null) from
    // position From on, until they end or the clock passes Until; returns the position
    // after the last one visited.
    std::size_t plot_part(int mode, const std::vector<int>* Order, std::size_t From,
                          std::chrono::steady_clock::time_point Until);
    // Fills FVisible with the elements a top-view redraw of the bitmap must
    // visit, when the index can tell them and that spares enough; else false.
    bool indexed_candidates(int w);
    // Whether the index can tell the elements of a part of the bitmap in window
    // w; brings it up to date when so.
    bool index_serves(int w);
    // Whether view w is one the index can cull for (the top view of the screen bitmap).
    bool index_applies(int w) const;
    // The world box of the pixel rectangle Area widened by Margin pixels.
    TWorldBox world_box(int w, const QRect& Area, double Margin) const;
    // How far in pixels a stroke may draw past its coordinates, and a point's cross past it.
    double stroke_reach() const;
    double marker_reach() const { return stroke_reach() + 5; }
    // Fills FVisible with the elements that may draw inside Area of window w.
    void query_index(int w, const QRect& Area);
    // A pan drag's frame: moves the picture by whole pixels and draws only what
    // comes into sight; false (nothing done) when it cannot.
    bool shift_pan(int dx, int dy);
    // A wheel step's preview: the last picture scaled by k about pixel (x, y);
    // false (nothing done) when the bitmap is not ours to scale.
    bool scale_picture(double k, double x, double y);
    // Clears Area and draws every element that reaches into it, clipped to it.
    void redraw_area(int w, const QRect& Area);

    // Picking: the release handling runs this at the release pixel when a pick
    // is armed; it raises OnPick on a hit.
    void main_pick(int x, int y);

    // Printing.
    int print_cad_proc(TPointF StartPoint, float scale);
    double printed_edge(TPointF StartPoint, float scale, bool bottom);
    void print_element(const TElement& E);
    int print_bmp(TPointF StartPoint, float W, float H, float scale);

    // Files.
    int make_cad(const std::string& filename);
    void save_cad(const std::string& filename);

    TSettings FSettings;
    TElements FElements;
    TElementChain FElementChain;
    QImage FBitmap;
    std::unique_ptr<QtCanvas> FOwnCanvas;
    Canvas* FCanvas = nullptr;      // where the screen drawing goes
    Canvas* FPrintCanvas = nullptr; // where strokes go while print_on is set
    int FPrintGreyLayer = -1;
    bool FPrintGrey = false; // the element printing is on FPrintGreyLayer, in black and white
    Printer* FPrinter = nullptr;
    TAlphaColor FBackgroundColor = 0;
    TAlphaColor FFillColor = 0xFF000000; // the canvas fill colour as last set here
    bool FWheelZoomFlag = false;
    bool FPanSettle = false; // a full redraw owed after a pan's release
    float FWidth = 100;
    float FHeight = 100;
    TZoomBox FZoomBox;
    int FCursor = crDefault;
    int FSceneDepth = 0;
    std::vector<QImage> FImages;
    TElementIndex FIndex;
    bool FUseIndex = true;
    int FIndexedCount = -1;
    bool FLevelOfDetail = false;
    std::vector<int> FVisible;
    // The bitmap holds a whole redraw of the drawing as it is mapped now (the
    // drawing's element count and layout then, and the plot mode), so a pan can
    // shift it.
    bool FBitmapWhole = false;
    bool FInRender = false;
    int FWholeCount = 0;
    std::uint64_t FWholeLayout = 0;
    int FWholeMode = 1;
    std::uint64_t FChanges = 0; // changes of the bitmap seen by OnBitmapChanged
    // A settle under way: its own picture, drawn so far up to Next of the elements it visits.
    struct TSettling {
        QImage Image;
        std::unique_ptr<QtCanvas> ImageCanvas;
        bool Indexed = false;
        std::vector<int> Order; // when Indexed; else the whole list
        std::size_t Next = 0;
        // What it was started for: it starts over when any of them changes.
        std::uint64_t Changes = 0, Layout = 0;
        int Count = 0, Mode = 1;
        // The redraw's own state, kept between steps.
        bool EdgeCut = false;
        TAlphaColor Fill = 0;
    };
    std::unique_ptr<TSettling> FSettling;
    void start_settling(int Mode);
    // The bitmap now holds a whole redraw in plot mode mode, of the list as it is.
    void picture_whole(int mode);
    // Since the last full redraw something was drawn that a shifted picture
    // would not show exactly as a full redraw does (see outside_view).
    mutable bool FEdgeCut = false;
    // Where strokes can show: the bitmap, or the part a pan frame draws.
    QRect FCullArea;
};

// A text element with a height (its c4, drawing units) is drawn at that size, centred in its box
// of width c3 and height c4 hanging from its anchor, with the font whose line height fills the
// box: it grows and shrinks with the zoom like a line, on screen and on paper.
inline constexpr const char* sized_text_font = "ARIAL";
inline constexpr TAlphaColor print_grey = 0xFF808080;
void fill_sized_text(Canvas& canvas, const QRectF& box, const std::string& text);

// Fills the sector on the view that owns the list (TCadDraw::DrawPie); a list
// without a view draws nothing.
void draw_pie(TElements& Elements, double x, double y, double radius, double StartAngle,
              double EndAngle);
