/*
 * Creates a raster canvas on the first request to draw and hands out the same one until the
 * picture is cleared, so a changed size or pixel ratio takes effect only after ClearPicture and
 * another drawing.
 */
#include "diagram/RasterCoilImage.h"

#include <utility>

namespace slivra {

RasterCoilImage::RasterCoilImage(QSize viewSize, QImage background)
    : CanvasCoilImage(std::move(background)), m_viewSize(viewSize) {}

void RasterCoilImage::SetViewSize(QSize viewSize) { m_viewSize = viewSize; }

void RasterCoilImage::SetDevicePixelRatio(qreal devicePixelRatio) {
    m_devicePixelRatio = devicePixelRatio;
}

bool RasterCoilImage::HasPicture() const { return m_canvas.has_value(); }

const QImage& RasterCoilImage::Picture() const {
    // This is a reference into the canvas, so ClearPicture ends the life of the image a caller got
    // from here.
    return m_canvas ? m_canvas->Image() : m_noPicture;
}

void RasterCoilImage::ClearPicture() { m_canvas.reset(); }

Canvas& RasterCoilImage::DrawingCanvas() {
    if (!m_canvas) {
        m_canvas.emplace(m_viewSize, m_devicePixelRatio);
    }
    return *m_canvas;
}

}  // namespace slivra
