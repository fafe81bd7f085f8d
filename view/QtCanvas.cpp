/*
 * Draws the Canvas operations with QPainter, either over a QImage, on which it opens its own
 * painter, or through a painter that someone else keeps active. Each drawing call takes a Session,
 * which asks Open for a painter. Inside a BeginScene/EndScene bracket the own painter stays open
 * from call to call; outside a bracket Open starts one and the Session's destructor ends it.
 * Stroke, fill and font settings are only stored at first. UseStroke, UseFill and UseText pass
 * them to the painter when needed, and FTool records what the painter holds, so repeated calls of
 * the same kind set nothing. Stroke pens are cached in a ring of eight slots.
 */
#include "QtCanvas.h"

#include <QFontMetricsF>
#include <QPolygonF>

namespace {

// Colours are 32-bit 0xAARRGGBB values, and alpha is kept.
QColor argb(std::uint32_t color) {
    return QColor::fromRgba(color);
}

Qt::PenStyle pen_style(DashKind dash) {
    switch (dash) {
    case DashKind::Dash:
        return Qt::DashLine;
    case DashKind::Dot:
        return Qt::DotLine;
    case DashKind::DashDot:
        return Qt::DashDotLine;
    case DashKind::DashDotDot:
        return Qt::DashDotDotLine;
    case DashKind::Solid:
        break;
    }
    return Qt::SolidLine;
}

QPolygonF polygon(const std::vector<QPointF>& points) {
    QPolygonF poly;
    poly.reserve(static_cast<qsizetype>(points.size()));
    for (const QPointF& p : points)
        poly.append(p);
    return poly;
}

} // namespace

// Opens a painter for one call made outside any scene bracket.
class QtCanvas::Session {
  public:
    // FPainter is null when no painter could be had. The destructor always calls Close, which ends
    // only a painter opened for this one call.
    explicit Session(QtCanvas& c) : FCanvas(c), FPainter(c.Open()) {}
    ~Session() { FCanvas.Close(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    QPainter* operator->() const { return FPainter; }
    QPainter& operator*() const { return *FPainter; }
    explicit operator bool() const { return FPainter != nullptr; }

  private:
    QtCanvas& FCanvas;
    QPainter* FPainter;
};

QtCanvas::QtCanvas(QImage* image) : FImage(image) {}

QtCanvas::QtCanvas(QPainter* painter) : FExternal(painter) {
    // The external painter's font becomes the starting font for measuring and for SetFont.
    if (FExternal) FFont = FExternal->font();
}

QtCanvas::~QtCanvas() {
    // Ends the own painter if a scene was left open.
    if (FOwn && FOwn->isActive()) FOwn->end();
}

QPainter* QtCanvas::Open() {
    // An external painter that is no longer active makes every drawing call do nothing.
    if (FExternal) return FExternal->isActive() ? FExternal : nullptr;
    if (FOwn && FOwn->isActive()) return FOwn.get();
    if (!FImage || FImage->isNull()) return nullptr;
    if (!FOwn) FOwn = std::make_unique<QPainter>();
    if (!FOwn->begin(FImage)) return nullptr;
    FOwn->setRenderHint(QPainter::Antialiasing, true);
    FOwn->setFont(FFont);
    if (!FClip.isNull()) FOwn->setClipRect(FClip);
    // A fresh painter has a default pen and brush, so the next Use call must set them again.
    FTool = Tool::None;
    // A painter opened with no scene open belongs to the single call that asked for it.
    FTemporary = FDepth == 0;
    return FOwn.get();
}

void QtCanvas::Close() {
    // Painters owned by a scene bracket, and external painters, are not ended here.
    if (!FTemporary || FDepth != 0) return;
    if (FOwn && FOwn->isActive()) FOwn->end();
    FTemporary = false;
}

void QtCanvas::BeginScene() {
    // Only the outermost BeginScene opens the painter; nested ones only count. FDepth is already 1
    // when Open runs.
    if (FDepth++ == 0 && !FExternal) {
        Open();
        FTemporary = false;
    }
}

void QtCanvas::EndScene() {
    if (FDepth == 0) return;
    // Unbalanced EndScene calls are ignored, and the painter ends with the outermost bracket.
    if (--FDepth == 0 && FOwn && FOwn->isActive()) FOwn->end();
}

void QtCanvas::SetClip(const QRect& Area) {
    FClip = Area;
    if (FOwn && FOwn->isActive()) {
        if (FClip.isNull())
            FOwn->setClipping(false);
        else
            FOwn->setClipRect(FClip);
    }
}

void QtCanvas::Clear(std::uint32_t color) {
    // With no painter and no clip, the image is filled directly without opening one.
    if (!FExternal && !(FOwn && FOwn->isActive()) && FClip.isNull()) {
        if (FImage && !FImage->isNull()) FImage->fill(argb(color));
        return;
    }
    Session p(*this);
    if (!p) return;
    p->save();
    // Source mode replaces pixels, alpha included. Clear(0x00000000) therefore leaves transparent
    // pixels, where blending would leave them unchanged. save and restore keep this mode from
    // reaching later calls.
    p->setCompositionMode(QPainter::CompositionMode_Source);
    const QRect area =
        p->device() ? QRect(0, 0, p->device()->width(), p->device()->height()) : p->viewport();
    p->fillRect(area, argb(color));
    p->restore();
}

void QtCanvas::SetStrokeColor(std::uint32_t color) {
    SetStroke(color, FStroke.Width, std::nullopt);
}

void QtCanvas::SetStrokeThickness(double thickness) {
    SetStroke(FStroke.Color, thickness, std::nullopt);
}

void QtCanvas::SetDash(DashKind dash) {
    SetStroke(FStroke.Color, FStroke.Width, dash);
}

void QtCanvas::SetStroke(std::uint32_t color, double thickness, std::optional<DashKind> dash) {
    // A null dash keeps the current style, which is how the colour and thickness setters leave it
    // alone.
    const TStroke next{color, thickness, dash ? pen_style(*dash) : FStroke.Style};
    if (next == FStroke) return;
    FStroke = next;
    // Marks the pen as changed but the brush as still empty. A painter holding a fill or text tool
    // keeps its state, and the next UseStroke sets both.
    if (FTool == Tool::Stroke) FTool = Tool::NewStroke;
}

void QtCanvas::SetFillColor(std::uint32_t color) {
    if (FFill == color) return;
    FFill = color;
    // Text also draws in FFill, so both tools go stale.
    if (FTool == Tool::Fill || FTool == Tool::Text) FTool = Tool::None;
}

void QtCanvas::SetFont(const std::string& family, double size) {
    QFont font = FFont;
    font.setFamily(QString::fromStdString(family));
    // A size of zero or less keeps the current point size.
    if (size > 0) font.setPointSizeF(size);
    SetFont(font);
}

void QtCanvas::SetFont(const QFont& Font) {
    FFont = Font;
    if (FOwn && FOwn->isActive()) FOwn->setFont(FFont);
    if (FExternal && FExternal->isActive()) FExternal->setFont(FFont);
}

const QPen& QtCanvas::StrokePen() {
    for (const TPen& Pen : FPens)
        if (Pen.Made && Pen.Stroke == FStroke) return Pen.Pen;
    // A drawing's strokes take turns among a few colours: keeping their pens spares making a
    // new one at each change.
    TPen& Slot = FPens[FNextPen];
    // Round robin: a ninth distinct stroke overwrites the first slot made.
    FNextPen = (FNextPen + 1) % FPens.size();
    Slot.Stroke = FStroke;
    Slot.Made = true;
    Slot.Pen = QPen(argb(FStroke.Color));
    Slot.Pen.setWidthF(FStroke.Width);
    Slot.Pen.setStyle(FStroke.Style);
    // Dots stay dots only with flat ends.
    Slot.Pen.setCapStyle(FStroke.Style == Qt::SolidLine ? Qt::SquareCap : Qt::FlatCap);
    return Slot.Pen;
}

void QtCanvas::UseStroke(QPainter& p) {
    if (FTool == Tool::Stroke) return;
    p.setPen(StrokePen());
    // From one stroke colour to the next our own painter's brush stays empty; another's
    // painter may have been given one in between.
    if (FTool != Tool::NewStroke || FExternal) p.setBrush(Qt::NoBrush);
    // After a fill, the brush would otherwise still hold the fill colour and fill strokes such as
    // rectangles.
    FTool = Tool::Stroke;
}

void QtCanvas::UseFill(QPainter& p) {
    if (FTool == Tool::Fill) return;
    // Fills have no outline.
    p.setPen(Qt::NoPen);
    p.setBrush(argb(FFill));
    FTool = Tool::Fill;
}

void QtCanvas::UseText(QPainter& p) {
    if (FTool == Tool::Text) return;
    // Text is drawn with a pen in the fill colour.
    p.setPen(argb(FFill));
    p.setBrush(Qt::NoBrush);
    FTool = Tool::Text;
}

void QtCanvas::DrawLine(QPointF from, QPointF to) {
    Session p(*this);
    if (!p) return;
    UseStroke(*p);
    p->drawLine(from, to);
}

void QtCanvas::DrawArc(QPointF center, QPointF radii, double start_angle, double sweep) {
    Session p(*this);
    if (!p) return;
    UseStroke(*p);
    const QRectF box =
        QRectF(center.x() - radii.x(), center.y() - radii.y(), 2 * radii.x(), 2 * radii.y())
            .normalized();
    // What QPainter::drawArc does, in sixteenths of a degree counter-clockwise, but in a path
    // that keeps its memory from one arc to the next.
    const double start = qRound(-start_angle * 16) / 16.0, span = qRound(-sweep * 16) / 16.0;
    FArc.clear();
    // Without this move, arcTo would join the arc to the path's current position with a straight
    // line.
    FArc.arcMoveTo(box, start);
    FArc.arcTo(box, start, span);
    // The arc is stroked only, never filled.
    p->strokePath(FArc, p->pen());
}

void QtCanvas::DrawEllipse(const QRectF& box) {
    Session p(*this);
    if (!p) return;
    UseStroke(*p);
    p->drawEllipse(box);
}

void QtCanvas::FillEllipse(const QRectF& box) {
    Session p(*this);
    if (!p) return;
    UseFill(*p);
    p->drawEllipse(box);
}

void QtCanvas::DrawRect(const QRectF& box) {
    Session p(*this);
    if (!p) return;
    UseStroke(*p);
    p->drawRect(box);
}

void QtCanvas::FillRect(const QRectF& box) {
    Session p(*this);
    if (!p) return;
    UseFill(*p);
    p->drawRect(box);
}

void QtCanvas::DrawPolygon(const std::vector<QPointF>& points) {
    if (points.empty()) return;
    Session p(*this);
    if (!p) return;
    UseStroke(*p);
    p->drawPolygon(polygon(points));
}

void QtCanvas::FillPolygon(const std::vector<QPointF>& points) {
    if (points.empty()) return;
    Session p(*this);
    if (!p) return;
    UseFill(*p);
    p->drawPolygon(polygon(points));
}

QSizeF QtCanvas::TextSize(const std::string& text) {
    // Metrics are taken on the target device, so sizes follow its resolution, a printer's
    // included.
    const QPaintDevice* device = FExternal ? FExternal->device() : FImage;
    const QFontMetricsF metrics(FFont, device);
    return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

void QtCanvas::FillText(const QRectF& box, const std::string& text, TextAlign horizontal,
                        TextAlign vertical) {
    Session p(*this);
    if (!p) return;
    UseText(*p);
    // The box places the text and does not cut it: a cell sized in screen units ends in the
    // middle of a printed line at a printer's resolution.
    int flags = Qt::TextSingleLine | Qt::TextDontClip;
    flags |= horizontal == TextAlign::Leading  ? Qt::AlignLeft
             : horizontal == TextAlign::Center ? Qt::AlignHCenter
                                               : Qt::AlignRight;
    flags |= vertical == TextAlign::Leading  ? Qt::AlignTop
             : vertical == TextAlign::Center ? Qt::AlignVCenter
                                             : Qt::AlignBottom;
    p->drawText(box, flags, QString::fromStdString(text));
}

void QtCanvas::DrawBitmap(const QImage& image, const QRectF& source, const QRectF& target) {
    if (image.isNull()) return;
    Session p(*this);
    if (!p) return;
    p->drawImage(target, image, source);
}

void QtCanvas::DrawPixels(const QPoint* points, int count) {
    // Straight into our own image: a painter call for each pixel would cost what the level of
    // detail saves. A painter may be open on the image; it writes at once, so the order holds.
    if (FExternal || !FImage || FImage->format() != QImage::Format_ARGB32_Premultiplied ||
        (FOwn && FOwn->isActive() && !FImage->isDetached())) {
        Canvas::DrawPixels(points, count);
        return;
    }
    const QRgb colour = qPremultiply(FStroke.Color);
    const uint alpha = qAlpha(colour);
    if (alpha == 0 || count <= 0) return;
    // The clip is cut to the image, so every written point lies inside the pixel buffer.
    const QRect area = FClip.isNull() ? FImage->rect() : FClip & FImage->rect();
    uchar* bits = FImage->bits();
    const qsizetype stride = FImage->bytesPerLine();
    for (int i = 0; i < count; ++i) {
        const QPoint p = points[i];
        if (!area.contains(p)) continue;
        auto* pixel = reinterpret_cast<QRgb*>(bits + p.y() * stride) + p.x();
        if (alpha == 255) {
            *pixel = colour;
            continue;
        }
        // Source over, premultiplied: every channel of what is there scaled by 1 - alpha.
        const uint keep = 255 - alpha;
        QRgb d = *pixel;
        // Red and blue are scaled together as two 16-bit lanes; adding x >> 8 and 128 and then
        // shifting by 8 divides by 255 with rounding. For a channel of 200 with keep 127: 25400 +
        // 99 + 128 = 25627, and 25627 >> 8 = 100.
        uint rb = (d & 0x00FF00FFu) * keep;
        rb = ((rb + ((rb >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8) & 0x00FF00FFu;
        uint ag = ((d >> 8) & 0x00FF00FFu) * keep;
        // Alpha and green are scaled the same way but stay in their high bytes, so no shift back
        // is needed.
        ag = (ag + ((ag >> 8) & 0x00FF00FFu) + 0x00800080u) & 0xFF00FF00u;
        *pixel = colour + (rb | ag);
    }
}
