#include "diagram/CanvasCoilImage.h"

#include <utility>

#include "diagram/CoilDiagram.h"

namespace slivra {

CanvasCoilImage::CanvasCoilImage(QImage background) : m_background(std::move(background)) {}

void CanvasCoilImage::BeginCoilDiagram() {
    slivra::BeginCoilDiagram(DrawingCanvas(), m_background);
}

void CanvasCoilImage::DrawCoilTitle(int plan, int coil) {
    slivra::DrawCoilTitle(DrawingCanvas(), plan, coil);
}

std::int32_t CanvasCoilImage::DrawStripGroup(std::int32_t coilWidth, std::int32_t offset,
                                             Extended stripWidth, const std::string& widthText,
                                             std::int32_t count, const std::string& rowLabel,
                                             std::int32_t legendTop) {
    return slivra::DrawStripGroup(DrawingCanvas(), coilWidth, offset, stripWidth, widthText, count,
                                  rowLabel, legendTop);
}

}  // namespace slivra
