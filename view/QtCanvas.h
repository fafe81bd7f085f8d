#pragma once
// Canvas on a QPainter: either over an image that it opens and closes a painter
// on per scene bracket, or over a painter somebody else keeps open (a printer).

#include <array>
#include <cstddef>
#include <memory>

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "Canvas.h"

class QtCanvas final : public Canvas {
  public:
    // Draws on *image; the image must outlive the canvas and must not be
    // reassigned while a scene bracket is open.
    explicit QtCanvas(QImage* image);
    // Draws through a painter that is already active and stays so.
    explicit QtCanvas(QPainter* painter);
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    void BeginScene() override;
    void EndScene() override;
    void Clear(std::uint32_t color) override;

    void SetStrokeColor(std::uint32_t color) override;
    void SetStroke(std::uint32_t color, double thickness, std::optional<DashKind> dash) override;
    void SetStrokeThickness(double thickness) override;
    void SetDash(DashKind dash) override;
    void SetFillColor(std::uint32_t color) override;
    void SetFont(const std::string& family, double size) override;

    void DrawLine(QPointF from, QPointF to) override;
    void DrawArc(QPointF center, QPointF radii, double start_angle, double sweep) override;
    void DrawEllipse(const QRectF& box) override;
    void FillEllipse(const QRectF& box) override;
    void DrawRect(const QRectF& box) override;
    void FillRect(const QRectF& box) override;
    void DrawPolygon(const std::vector<QPointF>& points) override;
    void FillPolygon(const std::vector<QPointF>& points) override;
    QSizeF TextSize(const std::string& text) override;
    void FillText(const QRectF& box, const std::string& text, TextAlign horizontal,
                  TextAlign vertical) override;
    void DrawBitmap(const QImage& image, const QRectF& source, const QRectF& target) override;
    void DrawPixels(const QPoint* points, int count) override;

    // Drawing lands only inside Area from now on (a null rectangle: anywhere), Clear included.
    void SetClip(const QRect& Area);
    // The font texts are measured and drawn in.
    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& Font);

  private:
    class Session;
    QPainter* Open();
    void Close();
    const QPen& StrokePen();
    void UseStroke(QPainter& p);
    void UseFill(QPainter& p);
    void UseText(QPainter& p);

    QImage* FImage = nullptr;
    QPainter* FExternal = nullptr;
    std::unique_ptr<QPainter> FOwn;
    int FDepth = 0;
    bool FTemporary = false;

    // What the painter has now, so a redraw sets the pen only when it changes.
    // NewStroke: the stroke's pen changed since the painter last had it.
    enum class Tool { None, Stroke, NewStroke, Fill, Text };
    Tool FTool = Tool::None;
    struct TStroke {
        std::uint32_t Color = 0xFF000000;
        double Width = 1;
        Qt::PenStyle Style = Qt::SolidLine;
        bool operator==(const TStroke&) const = default;
    };
    struct TPen {
        TStroke Stroke;
        bool Made = false;
        QPen Pen;
    };
    TStroke FStroke;
    std::array<TPen, 8> FPens;
    std::size_t FNextPen = 0;
    std::uint32_t FFill = 0xFF000000; // opaque black until someone sets a fill
    QFont FFont;
    QRect FClip;
    // The path of the last arc, kept so that the next arc reuses its memory.
    QPainterPath FArc;
};
