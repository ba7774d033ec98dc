/*
 * Starts a record, which takes just the view's width, on the first request to draw and returns
 * that same record until it is dropped.
 */
#include "diagram/RecordedCoilImage.h"

#include <utility>

namespace slivra {

RecordedCoilImage::RecordedCoilImage(QSize viewSize, QImage background)
    : CanvasCoilImage(std::move(background)), m_viewSize(viewSize) {}

Canvas& RecordedCoilImage::DrawingCanvas() {
    if (!m_record) {
        m_record.emplace(m_viewSize.width());
    }
    return *m_record;
}

}  // namespace slivra
