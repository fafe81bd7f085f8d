// Element-making methods, the group shift and chains, and the immediate drawing
// methods the host calls with the current colour and line type.
#include "CadDraw.h"

#include <cmath>

#include "CadDrawFMXOps.h"
#include "ElementRenderer.h"
#include "ViewMapping.h"

// ---- Making elements -----------------------------------------------------------

int TCadDraw::MakePoint(double x, double y, double z) {
    const TSettings& s = FSettings;
    // Type code 1 in the current colour, line type and layer; the unused coordinate slots and the
    // fill are 0, and the view is 1, as in the other makers except the arc.
    return make_element(FElements, 1, s.CurrentColor, x, y, z, 0, 0, 0, 0, s.current_linetype,
                        s.current_layer, 0, 1);
}

int TCadDraw::MakeLine(double x1, double y1, double z1, double x2, double y2, double z2) {
    const TSettings& s = FSettings;
    return make_element(FElements, 2, s.CurrentColor, x1, y1, z1, x2, y2, z2, 0, s.current_linetype,
                        s.current_layer, 0, 1);
}

int TCadDraw::MakeArc(int view, double x, double y, double z, double radius, double StartAngle,
                      double EndAngle) {
    const TSettings& s = FSettings;
    // Only the arc takes its view from the caller; its radius and start and end angles ride in
    // coordinate slots 4 to 6.
    return make_element(FElements, 3, s.CurrentColor, x, y, z, radius, StartAngle, EndAngle, 0,
                        s.current_linetype, s.current_layer, 0, view);
}

int TCadDraw::MakeRectangle(double center_x, double center_y, double rect_width, double rect_height,
                            TAlphaColor Fillcolor, TAlphaColor LineColor) {
    const TSettings& s = FSettings;
    // Code 13 lies at z 0: width and height take slots 4 and 5, the fill colour takes the fill
    // slot, and the given line colour replaces the current one.
    return make_element(FElements, 13, LineColor, center_x, center_y, 0, rect_width, rect_height, 0,
                        Fillcolor, s.current_linetype, s.current_layer, 0, 1);
}

int TCadDraw::MakeText(double x1, double y1, const std::string& text) {
    const TSettings& s = FSettings;
    // The text goes in the argument the other makers fill with 0.
    return make_element(FElements, 5, s.CurrentColor, x1, y1, 0, 0, 0, 0, 0, s.current_linetype,
                        s.current_layer, text, 1);
}

int TCadDraw::MakePointX(const TDPoint& Point) {
    return MakePoint(Point.x, Point.y, Point.z);
}

int TCadDraw::MakeLineX(const TDLine& Line) {
    return MakeLine(Line.Point1.x, Line.Point1.y, Line.Point1.z, Line.Point2.x, Line.Point2.y,
                    Line.Point2.z);
}

int TCadDraw::MakeArcX(const TDArc& Arc) {
    // The arc is made in the settings' current view, whereas DrawArcX draws in view 1.
    return MakeArc(FSettings.current_view, Arc.Center.x, Arc.Center.y, Arc.Center.z, Arc.r, Arc.sa,
                   Arc.ea);
}

void TCadDraw::MakeElementChain(int StartElement, int EndElement, const TDPoint& StartPoint,
                                int StartSearch, int EndSearch) {
    TDPoint chain_start, chain_end;
    // make_chain fills the two local end points, which are then stored on the chain.
    make_chain(FElementChain, FElements, StartElement, EndElement, StartPoint,
               FSettings.ChainTolerance, chain_start, chain_end, StartSearch, EndSearch);
    FElementChain.SetChainStartPoint(chain_start);
    FElementChain.SetChainEndPoint(chain_end);
}

void TCadDraw::ShiftGroup(double x, double y, double z, int NumberOfTimes, bool leave) {
    // A single move that leaves nothing behind shifts every undeleted element in place by the
    // negated offsets, not only the highlighted group, and makes no copies.
    if (NumberOfTimes == 1 && !leave) {
        for (TElement& E : FElements)
            if (!E.Deleted()) shift_element(E, 0, -x, -y, -z);
        Redraw();
        return;
    }
    // Counted once, so the copies appended below are never visited by this loop.
    const int count = FElements.Count();
    for (int index = 0; index < count; ++index) {
        // A copy of the member: making elements may move the list's storage.
        const TElement E = FElements[index];
        // Only elements with highlight 2 that are points, lines or arcs (types 1 to 3) are copied.
        if (E.Deleted() || E.Highlight() != 2) continue;
        const int type = E.Etype();
        if (type < 1 || type > 3) continue;
        for (int i = 1; i <= NumberOfTimes; ++i) {
            // The i-th copy lies i offsets away: x = 10 with NumberOfTimes = 3 puts copies at +10,
            // +20 and +30.
            const double dx = i * x, dy = i * y, dz = i * z;
            const coordsx& c = E.Coords();
            // A point copy gets line type 0; an arc copy moves only its centre and keeps slots 4
            // to 6, radius and angles, as they are.
            if (type == 1)
                make_element(FElements, 1, E.LineColor(), c[1] + dx, c[2] + dy, c[3] + dz, 0, 0, 0,
                             E.FillColor(), 0, E.Layer(), 5, E.view());
            else if (type == 2)
                make_element(FElements, 2, E.LineColor(), c[1] + dx, c[2] + dy, c[3] + dz,
                             c[4] + dx, c[5] + dy, c[6] + dz, E.FillColor(), E.linetype(),
                             E.Layer(), 5, E.view());
            else
                make_element(FElements, 3, E.LineColor(), c[1] + dx, c[2] + dy, c[3] + dz, c[4],
                             c[5], c[6], E.FillColor(), E.linetype(), E.Layer(), 5, E.view());
        }
        // Without a copy made the members stay where they are.
        if (!leave && NumberOfTimes >= 1) FElements.MarkDeleted(index);
    }
    // One redraw after all copies and deletions.
    Redraw();
}

// ---- Immediate drawing ---------------------------------------------------------

void TCadDraw::DrawElement(int Index) {
    // An index outside the list draws nothing.
    if (Index < 0 || Index >= FElements.Count()) return;
    begin_scene();
    draw_element(FElements[Index], false);
    end_scene();
}

void TCadDraw::DrawLine(double x1, double y1, double z1, double x2, double y2, double z2) {
    begin_scene();
    DrawLine2(x1, y1, z1, x2, y2, z2, FSettings.CurrentColor, FSettings.current_linetype);
    end_scene();
}

void TCadDraw::DrawArc(double CenterX, double CenterY, double CenterZ, double radius,
                       double StartAngle, double EndAngle, int view) {
    begin_scene();
    DrawArc2(CenterX, CenterY, CenterZ, radius, StartAngle, EndAngle, FSettings.CurrentColor,
             FSettings.current_linetype, view);
    end_scene();
}

void TCadDraw::DrawPoint(double x, double y, double z) {
    begin_scene();
    DrawPoint2(x, y, z, FSettings.CurrentColor);
    end_scene();
}

void TCadDraw::DrawPointX(const TDPoint& Point) {
    DrawPoint(Point.x, Point.y, Point.z);
}

void TCadDraw::DrawLineX(const TDLine& Line) {
    DrawLine(Line.Point1.x, Line.Point1.y, Line.Point1.z, Line.Point2.x, Line.Point2.y,
             Line.Point2.z);
}

void TCadDraw::DrawArcX(const TDArc& Arc) {
    // Always view 1, whatever the current view.
    DrawArc(Arc.Center.x, Arc.Center.y, Arc.Center.z, Arc.r, Arc.sa, Arc.ea, 1);
}

void TCadDraw::DrawCircle(double x, double y, double z, double radius, bool Filled) {
    // The last argument is 100 for a filled circle and 1 for an outline.
    drawcircle2(x, y, z, radius, FSettings.CurrentColor, FSettings.current_linetype,
                Filled ? 100 : 1);
    // This method opens no scene of its own, so it signals the change itself, but only when no
    // scene is open.
    if (FSceneDepth == 0) changed();
}

void TCadDraw::DrawAxis() {
    draw_axis();
}

void TCadDraw::DrawPolygon(const std::vector<TPointF>& Points, TAlphaColor Color) {
    // The points are copied into Qt points for the canvas.
    std::vector<QPointF> polygon;
    polygon.reserve(Points.size());
    for (const TPointF& p : Points)
        polygon.emplace_back(p.x, p.y);
    begin_scene();
    FCanvas->SetStrokeColor(Color);
    FCanvas->DrawPolygon(polygon);
    end_scene();
}

void TCadDraw::DrawFilledPolygon(const std::vector<TPointF>& Points, TAlphaColor Color) {
    std::vector<QPointF> polygon;
    polygon.reserve(Points.size());
    for (const TPointF& p : Points)
        polygon.emplace_back(p.x, p.y);
    // The fill colour is saved and put back so the polygon's colour does not remain set for later
    // fills.
    const TAlphaColor previous = FFillColor;
    begin_scene();
    set_fill(Color);
    FCanvas->FillPolygon(polygon);
    set_fill(previous);
    end_scene();
}

void TCadDraw::DrawPie(double x, double y, double radius, double StartAngle, double EndAngle) {
    const int w = window();
    // Without a valid window nothing is drawn.
    if (!valid_window(w)) return;
    const double sweep = arc_sweep(StartAngle, EndAngle);
    // The number of rim segments comes from the radius, the sweep and the window's x scale.
    const int count = arc_segment_count(radius, sweep, FSettings.xscale[w]);
    std::vector<QPointF> polygon;
    // Room for the centre plus count + 1 rim points, both ends of the sweep included.
    polygon.reserve(static_cast<std::size_t>(count) + 2);
    TPixel p;
    map_point(x, y, 0, p);
    // The polygon starts at the centre, so the rim points close it into a pie slice.
    polygon.emplace_back(p.x + 0.5, p.y + 0.5);
    for (int i = 0; i <= count; ++i) {
        // Angles are in degrees: starting at 0 with a sweep of 90 and 4 segments, the rim points
        // fall at 0, 22.5, 45, 67.5 and 90 degrees.
        const double a = (StartAngle + i * sweep / count) / degrees_per_radian;
        map_point(x + radius * std::cos(a), y + radius * std::sin(a), 0, p);
        polygon.emplace_back(p.x + 0.5, p.y + 0.5);
    }
    const TAlphaColor previous = FFillColor;
    begin_scene();
    // The pie is filled in the current colour; the previous fill is restored before the scene
    // ends.
    set_fill(FSettings.CurrentColor);
    FCanvas->FillPolygon(polygon);
    set_fill(previous);
    end_scene();
}

// Lets code holding only the element list draw a pie in the view GetCaddraw returns.
void draw_pie(TElements& Elements, double x, double y, double radius, double StartAngle,
              double EndAngle) {
    // When that object is not a TCadDraw, nothing is drawn.
    if (auto* view = dynamic_cast<TCadDraw*>(Elements.GetCaddraw()))
        view->DrawPie(x, y, radius, StartAngle, EndAngle);
}
