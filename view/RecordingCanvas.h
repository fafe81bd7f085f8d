#pragma once
// A canvas that writes each call as one short text line, so a rendering test
// reads like text: "arc 0 0 50 0 90 dot #ffff0000". Stroke calls carry the
// dash kind and stroke colour (and " w<n>" when the thickness is not 1); fill
// calls carry the fill colour. Texts measure 6 pixels a character by 12 high.

#include <string>
#include <vector>

#include "Canvas.h"

class RecordingCanvas final : public Canvas {
  public:
    void BeginScene() override;
    void EndScene() override;
    void Clear(std::uint32_t color) override;

    void SetStrokeColor(std::uint32_t color) override { FStroke = color; }
    void SetStrokeThickness(double thickness) override { FThickness = thickness; }
    void SetDash(DashKind dash) override { FDash = dash; }
    void SetFillColor(std::uint32_t color) override { FFill = color; }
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

    const std::vector<std::string>& Lines() const { return FLines; }
    // The lines that begin with the given word ("line", "arc", ...).
    std::vector<std::string> Lines(const std::string& word) const;
    // Number of lines beginning with that word.
    std::size_t Count(const std::string& word) const;
    void Reset() { FLines.clear(); }
    int Depth() const { return FDepth; }
    const std::string& FontFamily() const { return FFontFamily; }
    double FontSize() const { return FFontSize; }

  private:
    std::string Stroke() const;
    std::string Fill() const;
    void Add(std::string line) { FLines.push_back(std::move(line)); }

    std::vector<std::string> FLines;
    std::uint32_t FStroke = 0xFF000000;
    std::uint32_t FFill = 0xFF000000;
    double FThickness = 1;
    DashKind FDash = DashKind::Solid;
    std::string FFontFamily;
    double FFontSize = 0;
    int FDepth = 0;
};

// Number text as the recording writes it: shortest exact form, no "-0".
std::string recording_number(double value);
// "#aarrggbb" in lower case.
std::string recording_color(std::uint32_t color);
