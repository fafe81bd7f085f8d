#pragma once
// The drawing surface the view renders on: exactly what the element primitives
// and the printed output need, nothing more. QtCanvas puts it on a QPainter, the
// tests record the calls as text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Dash kinds a stroke can take.
enum class DashKind { Solid, Dash, Dot, DashDot, DashDotDot };

// Alignment of a text inside its rectangle, horizontally or vertically.
enum class TextAlign { Leading, Center, Trailing };

class Canvas {
  public:
    virtual ~Canvas() = default;

    // A scene bracket: drawing between the two calls lands on the surface.
    // Brackets nest; drawing outside any bracket still works, only slower.
    virtual void BeginScene() = 0;
    virtual void EndScene() = 0;

    // Fills the whole surface with an ARGB colour, replacing what is there.
    virtual void Clear(std::uint32_t color) = 0;

    virtual void SetStrokeColor(std::uint32_t color) = 0;
    virtual void SetStrokeThickness(double thickness) = 0;
    virtual void SetDash(DashKind dash) = 0;
    // The three at once, the dash only when given: one call for each element of a redraw.
    virtual void SetStroke(std::uint32_t color, double thickness, std::optional<DashKind> dash) {
        SetStrokeColor(color);
        SetStrokeThickness(thickness);
        if (dash) SetDash(*dash);
    }
    virtual void SetFillColor(std::uint32_t color) = 0;
    virtual void SetFont(const std::string& family, double size) = 0;

    virtual void DrawLine(QPointF from, QPointF to) = 0;
    // Angles in degrees, measured clockwise on the screen from the positive x axis.
    virtual void DrawArc(QPointF center, QPointF radii, double start_angle, double sweep) = 0;
    virtual void DrawEllipse(const QRectF& box) = 0;
    virtual void FillEllipse(const QRectF& box) = 0;
    virtual void DrawRect(const QRectF& box) = 0;
    virtual void FillRect(const QRectF& box) = 0;
    virtual void DrawPolygon(const std::vector<QPointF>& points) = 0;
    virtual void FillPolygon(const std::vector<QPointF>& points) = 0;

    // Texts use the current font and are filled in the current fill colour. The box places
    // a text by its alignment; a text longer than its box runs past it.
    virtual QSizeF TextSize(const std::string& text) = 0;
    virtual void FillText(const QRectF& box, const std::string& text, TextAlign horizontal,
                          TextAlign vertical) = 0;

    virtual void DrawBitmap(const QImage& image, const QRectF& source, const QRectF& target) = 0;

    // Sets the pixels whose top left corners are given, in the stroke colour blended over what
    // is there, without antialiasing: how the screen's level of detail shows a stroke too small
    // to have a shape. A canvas without pixels of its own draws each as a point.
    virtual void DrawPixels(const QPoint* points, int count) {
        for (int i = 0; i < count; ++i) {
            const QPointF at(points[i].x() + 0.5, points[i].y() + 0.5);
            DrawLine(at, at);
        }
    }
};
