/*
 * Gives the diagram code a recording canvas made on first use, so tests can read back its
 * operations and tell a cleared view from a drawn one.
 */
#include "tests/support/RecordingCoilImage.h"

#include <utility>

namespace slivra {

RecordingCoilImage::RecordingCoilImage(QImage background)
    : CanvasCoilImage(std::move(background)) {}

bool RecordingCoilImage::HasPicture() const { return m_canvas.has_value(); }

std::vector<CanvasOperation> RecordingCoilImage::Operations() const {
    // With no canvas the list is empty.
    return m_canvas ? m_canvas->Operations() : std::vector<CanvasOperation>{};
}

void RecordingCoilImage::ClearPicture() { m_canvas.reset(); }

Canvas& RecordingCoilImage::DrawingCanvas() {
    if (!m_canvas) {
        m_canvas.emplace();
    }
    return *m_canvas;
}

}  // namespace slivra
