#include "diagram/RasterCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QString>
#include <QStringList>
#include <QtMath>
#include <algorithm>

namespace slivra {

namespace {

QPoint ToQPoint(PixelPoint point) { return {point.X, point.Y}; }

// The device pixels of a logical size, rounded up so the whole logical area is covered.
QSize DeviceSize(QSize size, qreal devicePixelRatio) {
    return QSize(qCeil(std::max(size.width(), 0) * devicePixelRatio),
                 qCeil(std::max(size.height(), 0) * devicePixelRatio));
}

// Below 1 a device pixel would be larger than a logical one and lines could no longer be
// told invisible by their logical columns: such screens get the ratio-1 picture.
qreal UsableRatio(qreal devicePixelRatio) { return std::max<qreal>(devicePixelRatio, 1); }

}  // namespace

RasterCanvas::RasterCanvas(QSize size, qreal devicePixelRatio)
    : m_size(size), m_image(DeviceSize(size, UsableRatio(devicePixelRatio)), QImage::Format_RGB32) {
    m_image.setDevicePixelRatio(UsableRatio(devicePixelRatio));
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
    // Cosmetic: one device pixel wide, and the dots a device pixel each, at every ratio.
    QPen pen(Qt::black, 1, m_penStyle == PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setBackground(Qt::white);
    painter.setBackgroundMode(m_brushClear ? Qt::TransparentMode : Qt::OpaqueMode);
}

void RasterCanvas::DrawPicture(PixelPoint topLeft, const QImage& picture) {
    QPainter painter(&m_image);
    const qreal ratio = m_image.devicePixelRatio();
    if (ratio == 1 || picture.isNull()) {
        painter.drawImage(ToQPoint(topLeft), picture);
        return;
    }
    // Scaled once to the device pixels it covers, then drawn pixel for pixel.
    QImage scaled = picture.scaled(DeviceSize(picture.size(), ratio), Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    painter.drawImage(ToQPoint(topLeft), scaled);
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
    const int baseline = topLeft.Y + QFontMetrics(painter.font()).ascent();
    painter.drawText(QPoint(topLeft.X, baseline), QString::fromStdString(text));
}

void RasterCanvas::SetBrushClear() { m_brushClear = true; }

// A one-pixel aliased line lights only pixels within a pixel of the segment between its ends,
// and with both ends at x >= width + 2 (or x <= -3) every point of the segment is at least two
// columns outside; at a ratio r >= 1 it is 2r >= 2 device columns outside, and the device
// pen is one device pixel wide. Drawing a line again sets the same pixels to the same colours: the
// painter is deterministic, the dot pattern starts afresh at the line's first end with every line,
// and the pen is opaque black over gaps that are either left alone (clear brush) or
// painted white.
std::optional<std::int32_t> RasterCanvas::VisiblePictureWidth() const { return m_size.width(); }

}  // namespace slivra
