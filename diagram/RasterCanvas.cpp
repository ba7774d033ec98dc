#include "diagram/RasterCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QString>
#include <QStringList>

namespace slivra {

namespace {

QPoint ToQPoint(PixelPoint point) { return {point.x, point.y}; }

}  // namespace

RasterCanvas::RasterCanvas(QSize size) : m_image(size, QImage::Format_RGB32) {
    m_image.fill(Qt::white);
}

QFont RasterCanvas::DefaultFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

// Each operation paints with its own painter, set up from the canvas's pen and brush state,
// so the image can be shown or copied between operations.
void RasterCanvas::Prepare(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(
        QPen(Qt::black, 1, m_penStyle == PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.setBackground(Qt::white);
    painter.setBackgroundMode(m_brushClear ? Qt::TransparentMode : Qt::OpaqueMode);
}

void RasterCanvas::DrawPicture(PixelPoint topLeft, const QImage& picture) {
    QPainter painter(&m_image);
    painter.drawImage(ToQPoint(topLeft), picture);
}

void RasterCanvas::SetPenStyle(PenStyle style) { m_penStyle = style; }

void RasterCanvas::MoveTo(PixelPoint point) { m_position = point; }

void RasterCanvas::LineTo(PixelPoint point) {
    QPainter painter(&m_image);
    Prepare(painter);
    painter.drawLine(ToQPoint(m_position), ToQPoint(point));
    m_position = point;
}

void RasterCanvas::TextOut(PixelPoint topLeft, const std::string& text) {
    QPainter painter(&m_image);
    Prepare(painter);
    painter.setFont(DefaultFont());
    // QPainter places text on its baseline; the canvas places it by its top-left corner.
    const int baseline = topLeft.y + QFontMetrics(painter.font()).ascent();
    painter.drawText(QPoint(topLeft.x, baseline), QString::fromStdString(text));
}

void RasterCanvas::SetBrushClear() { m_brushClear = true; }

// A one-pixel aliased line lights only pixels within a pixel of the segment between its ends,
// and with both ends at x >= width + 2 (or x <= -3) every point of the segment is at least two
// columns outside. Drawing a line again sets the same pixels to the same colours: the painter
// is deterministic, the dot pattern starts afresh at the line's first end with every line,
// and the pen is opaque black over gaps that are either left alone (clear brush) or
// painted white.
std::optional<std::int32_t> RasterCanvas::VisiblePictureWidth() const { return m_image.width(); }

}  // namespace slivra
