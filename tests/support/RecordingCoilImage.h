#pragma once

#include <QImage>
#include <optional>
#include <vector>

#include "diagram/CanvasCoilImage.h"
#include "tests/support/RecordingCanvas.h"

namespace slivra {

// A diagram view for tests: draws the coil diagram like RasterCoilImage, on a canvas that
// records each operation. No picture until the first drawing; ClearPicture drops it.
class RecordingCoilImage : public CanvasCoilImage {
  public:
    explicit RecordingCoilImage(QImage background);

    bool HasPicture() const;
    // The operations drawn since the picture was created; none while there is no picture.
    std::vector<CanvasOperation> Operations() const;

    void ClearPicture() override;

  protected:
    Canvas& DrawingCanvas() override;

  private:
    std::optional<RecordingCanvas> m_canvas;
};

}  // namespace slivra
