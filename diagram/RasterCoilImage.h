#pragma once

#include <QImage>
#include <QSize>
#include <optional>

#include "diagram/CanvasCoilImage.h"
#include "diagram/RasterCanvas.h"

namespace slivra {

// A diagram view's picture as a raster image: no picture until the first drawing, which
// creates a white canvas of the view's size at that moment; the background picture is drawn
// unscaled at (0, 0) by BeginCoilDiagram. Text needs a running QGuiApplication.
class RasterCoilImage : public CanvasCoilImage {
  public:
    RasterCoilImage(QSize viewSize, QImage background);

    void SetViewSize(QSize viewSize);  // the size a canvas takes when it is created
    bool HasPicture() const;
    const QImage& Picture() const;  // a null image while there is no picture

    void ClearPicture() override;

  protected:
    Canvas& DrawingCanvas() override;

  private:
    QSize m_viewSize;
    std::optional<RasterCanvas> m_canvas;
    QImage m_noPicture;
};

}  // namespace slivra
