/*
 * Records canvas calls as text lines for tests to read back: one line per call, or one per pixel
 * for DrawPixels. Each line holds a keyword, numbers in recording_number's shortest form, colours
 * as eight hex digits, and the stroke or fill in force at the time of the call. Stroke, fill and
 * dash state appear only inside the drawing lines they affect. SetFont records no line. Lines and
 * Count pick recorded lines by their first word.
 */
#include "RecordingCanvas.h"

#include <charconv>
#include <cstdio>

namespace {

const char* dash_name(DashKind dash) {
    switch (dash) {
    case DashKind::Dash:
        return "dash";
    case DashKind::Dot:
        return "dot";
    case DashKind::DashDot:
        return "dashdot";
    case DashKind::DashDotDot:
        return "dashdotdot";
    case DashKind::Solid:
        break;
    }
    return "solid";
}

const char* align_name(TextAlign align) {
    switch (align) {
    case TextAlign::Center:
        return "center";
    case TextAlign::Trailing:
        return "trailing";
    case TextAlign::Leading:
        break;
    }
    return "leading";
}

std::string box_text(const QRectF& box) {
    return recording_number(box.left()) + ' ' + recording_number(box.top()) + ' ' +
           recording_number(box.width()) + ' ' + recording_number(box.height());
}

std::string points_text(const std::vector<QPointF>& points) {
    std::string s;
    for (const QPointF& p : points)
        s += ' ' + recording_number(p.x()) + ',' + recording_number(p.y());
    return s;
}

} // namespace

std::string recording_number(double value) {
    // -0 compares equal to 0, and assigning 0 turns it into +0, so "-0" never appears.
    if (value == 0) value = 0; // drops the sign of -0
    char buf[64];
    // Without a format, to_chars writes the shortest form that reads back to the same double: 0.1
    // becomes "0.1" and 1e20 becomes "1e+20".
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return {buf, result.ptr};
}

std::string recording_color(std::uint32_t color) {
    char buf[16];
    // Lowercase, with all eight digits, alpha first: 0xFF0000FF becomes "#ff0000ff".
    std::snprintf(buf, sizeof buf, "#%08x", static_cast<unsigned>(color));
    return buf;
}

std::string RecordingCanvas::Stroke() const {
    std::string s = std::string(" ") + dash_name(FDash) + ' ' + recording_color(FStroke);
    // The default width of 1 is left out; 2.5 adds " w2.5".
    if (FThickness != 1) s += " w" + recording_number(FThickness);
    return s;
}

std::string RecordingCanvas::Fill() const {
    return ' ' + recording_color(FFill);
}

void RecordingCanvas::BeginScene() {
    ++FDepth;
    Add("begin");
}

void RecordingCanvas::EndScene() {
    // The depth never goes below 0, but the end line is recorded anyway.
    if (FDepth > 0) --FDepth;
    Add("end");
}

void RecordingCanvas::Clear(std::uint32_t color) {
    Add("clear " + recording_color(color));
}

void RecordingCanvas::SetFont(const std::string& family, double size) {
    FFontFamily = family;
    FFontSize = size;
}

void RecordingCanvas::DrawLine(QPointF from, QPointF to) {
    Add("line " + recording_number(from.x()) + ' ' + recording_number(from.y()) + ' ' +
        recording_number(to.x()) + ' ' + recording_number(to.y()) + Stroke());
}

void RecordingCanvas::DrawPixels(const QPoint* points, int count) {
    // Coordinates are whole numbers, and a count of zero or less records nothing.
    for (int i = 0; i < count; ++i)
        Add("pixel " + std::to_string(points[i].x()) + ' ' + std::to_string(points[i].y()) + ' ' +
            recording_color(FStroke));
}

void RecordingCanvas::DrawArc(QPointF center, QPointF radii, double start_angle, double sweep) {
    std::string r = recording_number(radii.x());
    // A circle writes its radius once; radii 3 and 4 give "3x4".
    if (radii.y() != radii.x()) r += 'x' + recording_number(radii.y());
    Add("arc " + recording_number(center.x()) + ' ' + recording_number(center.y()) + ' ' + r + ' ' +
        recording_number(start_angle) + ' ' + recording_number(sweep) + Stroke());
}

void RecordingCanvas::DrawEllipse(const QRectF& box) {
    Add("ellipse " + box_text(box) + Stroke());
}

void RecordingCanvas::FillEllipse(const QRectF& box) {
    Add("fillellipse " + box_text(box) + Fill());
}

void RecordingCanvas::DrawRect(const QRectF& box) {
    Add("rect " + box_text(box) + Stroke());
}

void RecordingCanvas::FillRect(const QRectF& box) {
    Add("fillrect " + box_text(box) + Fill());
}

void RecordingCanvas::DrawPolygon(const std::vector<QPointF>& points) {
    Add("polygon" + points_text(points) + Stroke());
}

void RecordingCanvas::FillPolygon(const std::vector<QPointF>& points) {
    Add("fillpolygon" + points_text(points) + Fill());
}

QSizeF RecordingCanvas::TextSize(const std::string& text) {
    // A fixed 6 by 12 per byte of text, so "abc" measures 18 by 12 whatever the font.
    return {6.0 * static_cast<double>(text.size()), 12.0};
}

void RecordingCanvas::FillText(const QRectF& box, const std::string& text, TextAlign horizontal,
                               TextAlign vertical) {
    // The text comes last, so spaces in it cannot shift the fields before it.
    Add("text " + box_text(box) + ' ' + align_name(horizontal) + ' ' + align_name(vertical) +
        Fill() + ' ' + text);
}

void RecordingCanvas::DrawBitmap(const QImage& image, const QRectF& source, const QRectF& target) {
    Add("bitmap " + std::to_string(image.width()) + 'x' + std::to_string(image.height()) + ' ' +
        box_text(source) + " -> " + box_text(target));
}

std::vector<std::string> RecordingCanvas::Lines(const std::string& word) const {
    std::vector<std::string> out;
    // The word must be followed by a space or end the line: "fill" does not select "fillrect 0 0 1
    // 1 ...".
    for (const std::string& l : FLines)
        if (l.compare(0, word.size(), word) == 0 &&
            (l.size() == word.size() || l[word.size()] == ' '))
            out.push_back(l);
    return out;
}

std::size_t RecordingCanvas::Count(const std::string& word) const {
    // Builds the matching lines only to count them.
    return Lines(word).size();
}
