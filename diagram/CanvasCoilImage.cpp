/*
 * Passes each drawing request on to the canvas, which is fetched anew for every call and never
 * kept.
 */
#include "diagram/CanvasCoilImage.h"

#include <utility>

#include "diagram/CoilDiagram.h"

namespace slivra {

CanvasCoilImage::CanvasCoilImage(QImage background) : m_background(std::move(background)) {}

void CanvasCoilImage::BeginCoilDiagram() {
    // The qualifier selects the free function; the plain name would find this member instead.
    slivra::BeginCoilDiagram(DrawingCanvas(), m_background);
}

void CanvasCoilImage::DrawCoilTitle(int plan, int coil) {
    slivra::DrawCoilTitle(DrawingCanvas(), plan, coil);
}

std::int32_t CanvasCoilImage::DrawStripGroup(const StripGroup& group) {
    return slivra::DrawStripGroup(DrawingCanvas(), group);
}

void CanvasCoilImage::DrawRecord(const CanvasRecord& record) { record.DrawOn(DrawingCanvas()); }

}  // namespace slivra
