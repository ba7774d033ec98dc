/*
 * Turns each drawing call into a closure on one list and replays the list on another canvas. Order
 * matters, as a line depends on the pen style and position set before it.
 */
#include "diagram/CanvasRecord.h"

#include <QImage>
#include <string>

namespace slivra {

CanvasRecord::CanvasRecord(std::int32_t visibleWidth) : m_visibleWidth(visibleWidth) {}

void CanvasRecord::DrawOn(Canvas& canvas) const {
    // The canvas must not be this record, as replaying would append to the list being walked.
    for (const auto& operation : m_operations) {
        operation(canvas);
    }
}

void CanvasRecord::DrawPicture(PixelPoint topLeft, const QImage& picture) {
    // The picture is captured by value, so the record does not depend on the caller's image
    // staying alive.
    m_operations.push_back([topLeft, picture](Canvas& c) { c.DrawPicture(topLeft, picture); });
}

void CanvasRecord::SetPenStyle(PenStyle style) {
    m_operations.push_back([style](Canvas& c) { c.SetPenStyle(style); });
}

void CanvasRecord::MoveTo(PixelPoint point) {
    m_operations.push_back([point](Canvas& c) { c.MoveTo(point); });
}

void CanvasRecord::LineTo(PixelPoint point) {
    m_operations.push_back([point](Canvas& c) { c.LineTo(point); });
}

void CanvasRecord::TextOut(PixelPoint topLeft, const std::string& text) {
    m_operations.push_back([topLeft, text](Canvas& c) { c.TextOut(topLeft, text); });
}

void CanvasRecord::SetBrushClear() {
    m_operations.push_back([](Canvas& c) { c.SetBrushClear(); });
}

std::optional<std::int32_t> CanvasRecord::VisiblePictureWidth() const { return m_visibleWidth; }

}  // namespace slivra
