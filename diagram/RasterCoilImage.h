#pragma once

#include <QImage>
#include <QSize>
#include <optional>

#include "diagram/CanvasCoilImage.h"
#include "diagram/RasterCanvas.h"

namespace slivra {

// A diagram view's picture as a raster image: no picture until the first drawing, which
// creates a white canvas of the view's size and device pixel ratio at that moment (see
// RasterCanvas); the background picture is drawn unscaled, in logical pixels, at (0, 0) by
// BeginCoilDiagram. Text needs a running QGuiApplication.
class RasterCoilImage : public CanvasCoilImage {
  public:
    RasterCoilImage(QSize viewSize, QImage background);

    void SetViewSize(QSize viewSize);  // the size a canvas takes when it is created
    // The device pixel ratio a canvas takes when it is created (1 until set).
    void SetDevicePixelRatio(qreal devicePixelRatio);
    bool HasPicture() const;
    const QImage& Picture() const;  // a null image while there is no picture

    void ClearPicture() override;

  protected:
    Canvas& DrawingCanvas() override;

  private:
    QSize m_viewSize;
    qreal m_devicePixelRatio = 1;
    std::optional<RasterCanvas> m_canvas;
    QImage m_noPicture;
};

}  // namespace slivra
