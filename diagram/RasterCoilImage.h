#pragma once

#include <QImage>
#include <QSize>

#include "calc/CoilImage.h"

namespace slivra {

// A diagram view's picture as a raster image: no picture until the first drawing, which
// creates a white canvas of the view's size at that moment; the background picture is drawn
// unscaled at (0, 0) by BeginCoilDiagram.
class RasterCoilImage : public CoilImage {
public:
    RasterCoilImage(QSize viewSize, QImage background);

    void SetViewSize(QSize viewSize);  // the size a canvas takes when it is created
    bool HasPicture() const;
    const QImage& Picture() const;  // a null image while there is no picture

    void ClearPicture() override;
    void BeginCoilDiagram() override;
    void DrawCoilTitle(int plan, int coil) override;
    std::int32_t DrawStripGroup(std::int32_t coilWidth, std::int32_t offset,
                                Extended stripWidth, const std::string& widthText,
                                std::int32_t count, const std::string& rowLabel,
                                std::int32_t legendTop) override;

private:
    // filled in by the diagram module
};

}  // namespace slivra
