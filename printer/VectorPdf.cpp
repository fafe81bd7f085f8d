/*
 * Paints vector pages, held in millimetres with y up, onto a QPainter, and runs two jobs over
 * them: a PDF and a printer job. TPageMapping turns page millimetres into device units and flips
 * y. paint_group draws each group's lines and arcs with one pen, and its text through paint_text.
 * write_pdf_pages builds the whole PDF in a memory buffer, then hands the bytes to
 * write_file_atomically. print_vector_pages paints straight onto the caller's printer. Both jobs
 * set the first page's layout before painter.begin.
 */
#include "VectorPdf.h"

#include "AtomicFile.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>

#include <cmath>
#include <string_view>
#include <system_error>

namespace {

constexpr double points_per_mm = 72 / 25.4;

QPageLayout page_layout(const TVectorPage& page) {
    // Named when it is a known paper, so viewers and printers pick the right tray.
    const QSizeF portrait(std::min(page.width, page.height), std::max(page.width, page.height));
    // The sides are sorted first so FuzzyMatch sees a portrait size; orientation comes from the
    // page. A 297 × 210 page gives 210 × 297 and Landscape.
    const QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size,
                       page.width > page.height ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

class TPageMapping {
  public:
    TPageMapping(const TVectorPage& page, double k) : FHeight(page.height), FK(k) {}
    // Page y runs up from the bottom edge and device y runs down from the top. With height 297 and
    // k 1, y 0 maps to 297 and y 297 maps to 0.
    QPointF Point(double x, double y) const { return {x * FK, (FHeight - y) * FK}; }
    double Length(double v) const { return v * FK; }
    QRectF Box(const TVectorBox& b) const {
        return QRectF(Point(b.left, b.top), Point(b.right, b.bottom));
    }

  private:
    double FHeight, FK;
};

void paint_text(QPainter& p, const TPageMapping& map, const TVectorText& t, QColor color) {
    QFont font("Sans Serif");
    // Font sizes are in points of the device's logical resolution; the text is to be
    // t.height millimetres on paper.
    const double dpi = p.device()->logicalDpiY();
    // With 5 mm text at 72/25.4 units per mm and 72 dpi, the size is about 14.17 pt. The floor
    // keeps the size above zero.
    font.setPointSizeF(std::max(0.1, map.Length(t.height) * 72.0 / dpi));
    p.setFont(font);
    const QString text = QString::fromStdString(t.text);
    // The width is measured with the device's own metrics, so centring and right alignment match
    // what is drawn.
    const double width = QFontMetricsF(font, p.device()).horizontalAdvance(text);
    QPointF at = map.Point(t.x, t.y);
    // The point is the baseline start. Centre shifts it left by half the width, Right by the whole
    // width, and any other anchor leaves it.
    if (t.anchor == TTextAnchor::Centre) at.rx() -= width / 2;
    if (t.anchor == TTextAnchor::Right) at.rx() -= width;
    p.setPen(color);
    p.drawText(at, text);
}

void paint_group(QPainter& p, const TPageMapping& map, const TVectorGroup& g) {
    const QColor color = QColor::fromRgba(g.color);
    QPen pen(color, map.Length(g.stroke_width), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // Qt counts dash lengths in pen widths: 6 widths drawn, then 4 left blank.
    if (g.dashed) pen.setDashPattern({6, 4});
    // The matching restore drops this group's clip, so it does not carry into later groups.
    p.save();
    if (g.clip) p.setClipRect(map.Box(*g.clip));
    for (const TVectorItem& item : g.items) {
        if (const auto* l = std::get_if<TVectorLine>(&item)) {
            p.setPen(pen);
            p.drawLine(map.Point(l->x1, l->y1), map.Point(l->x2, l->y2));
        } else if (const auto* a = std::get_if<TVectorArc>(&item)) {
            // Counter-clockwise with y up stays counter-clockwise on the page, as Qt's arc
            // angles run.
            const double r = map.Length(a->radius);
            const QPointF c = map.Point(a->cx, a->cy);
            const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
            QPainterPath path;
            // Starting the path at the arc's first point keeps a line from the path origin out of
            // the drawing.
            path.arcMoveTo(box, a->start_angle);
            path.arcTo(box, a->start_angle, a->Sweep());
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        } else if (const auto* t = std::get_if<TVectorText>(&item)) {
            paint_text(p, map, *t, color);
        }
    }
    p.restore();
}

} // namespace

void paint_vector_page(QPainter& Painter, const TVectorPage& Page, double UnitsPerMm) {
    const TPageMapping map(Page, UnitsPerMm);
    Painter.setRenderHint(QPainter::Antialiasing);
    for (const TVectorGroup& g : Page.drawing.groups)
        paint_group(Painter, map, g);
}

bool write_pdf_pages(const std::vector<TVectorPage>& Pages, const std::string& FileName,
                     const std::string& Title, std::string* Error) {
    const auto fail = [&](const std::string& why) {
        if (Error) *Error = why;
        return false;
    };
    if (Pages.empty()) return fail("no pages");
    // Made whole in memory first: the file on disk is replaced only by a complete PDF.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the painter and the writer before the buffer's bytes are read below.
        QPdfWriter writer(&buffer);
        // One device unit a point: the millimetres go to the page by our factor alone.
        writer.setResolution(72);
        writer.setTitle(QString::fromStdString(Title));
        writer.setCreator("Flarepat");
        writer.setPageLayout(page_layout(Pages.front()));
        QPainter painter;
        if (!painter.begin(&writer)) return fail("cannot start the PDF");
        for (std::size_t i = 0; i < Pages.size(); ++i) {
            if (i > 0) {
                // The layout is set before newPage, so the new page takes this page's paper.
                writer.setPageLayout(page_layout(Pages[i]));
                writer.newPage();
            }
            paint_vector_page(painter, Pages[i], points_per_mm);
        }
        if (!painter.end()) return fail("cannot finish the PDF");
    }
    const QByteArray& bytes = buffer.data();
    const int error = write_file_atomically(
        FileName, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // A nonzero result is read as an errno value, and its text becomes the reason.
    if (error != 0) return fail(std::error_code(error, std::generic_category()).message());
    return true;
}

bool print_vector_pages(QPrinter& Printer, const std::vector<TVectorPage>& Pages,
                        const std::string& Title) {
    if (Pages.empty()) return false;
    // Full page puts the origin at the paper's corner, as paint_vector_page requires.
    Printer.setFullPage(true);
    Printer.setDocName(QString::fromStdString(Title));
    Printer.setPageLayout(page_layout(Pages.front()));
    QPainter painter;
    if (!painter.begin(&Printer)) return false;
    // At 600 dpi this is about 23.62 device units to the millimetre.
    const double units_per_mm = Printer.resolution() / 25.4;
    for (std::size_t i = 0; i < Pages.size(); ++i) {
        if (i > 0) Printer.newPage();
        paint_vector_page(painter, Pages[i], units_per_mm);
    }
    return painter.end();
}
