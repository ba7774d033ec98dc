/*
 * Draws a diagram through a painter that the caller owns, setting the painter's state up once at
 * construction and putting it back at destruction. The painter must therefore outlive the canvas,
 * and saves and restores made in between must balance. Moving the pen just records a position; a
 * line runs from that position and leaves it at its own end. A new pen style reaches the painter
 * at once, so later drawing needs no setup of its own.
 */
#include "diagram/PainterCanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QString>

#include "diagram/RasterCanvas.h"

namespace slivra {

namespace {

// The centre of a diagram pixel: a one-pixel line through the centres covers the pixels a
// raster canvas lights.
QPointF PixelCentre(PixelPoint point) { return {point.X + 0.5, point.Y + 0.5}; }

}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter, QSize size) : m_painter(painter), m_size(size) {
    m_painter.save();
    const QRect area(QPoint(0, 0), m_size);
    // Intersecting keeps a clip the caller has already set; replacing it would let the diagram
    // paint beyond it.
    m_painter.setClipRect(area, Qt::IntersectClip);
    m_painter.fillRect(area, Qt::white);
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setBackground(Qt::white);
    m_painter.setBackgroundMode(Qt::OpaqueMode);
    m_painter.setFont(RasterCanvas::DefaultFont());
    UpdatePen();
}

PainterCanvas::~PainterCanvas() { m_painter.restore(); }

void PainterCanvas::UpdatePen() {
    QPen pen(Qt::black, 1, m_penStyle == PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    // Flat caps end a line at its end points; QPen's default square caps would extend it by half a
    // pen width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    m_painter.setPen(pen);
}

void PainterCanvas::DrawPicture(PixelPoint topLeft, const QImage& picture) {
    m_painter.drawImage(QPoint(topLeft.X, topLeft.Y), picture);
}

void PainterCanvas::SetPenStyle(PenStyle style) {
    m_penStyle = style;
    UpdatePen();
}

void PainterCanvas::MoveTo(PixelPoint point) { m_position = point; }

void PainterCanvas::LineTo(PixelPoint point) {
    // A line from (4, 174) to (257, 199) is drawn from (4.5, 174.5) to (257.5, 199.5).
    m_painter.drawLine(PixelCentre(m_position), PixelCentre(point));
    m_position = point;
}

void PainterCanvas::TextOut(PixelPoint topLeft, const std::string& text) {
    // The painter places text on its baseline; the canvas places it by its top-left corner.
    const qreal baseline = topLeft.Y + QFontMetricsF(m_painter.font()).ascent();
    m_painter.drawText(QPointF(topLeft.X, baseline), QString::fromStdString(text));
}

void PainterCanvas::SetBrushClear() { m_painter.setBackgroundMode(Qt::TransparentMode); }

std::optional<std::int32_t> PainterCanvas::VisiblePictureWidth() const { return m_size.width(); }

}  // namespace slivra
