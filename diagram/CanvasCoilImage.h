#pragma once

#include <QImage>

#include "calc/table/CoilImage.h"
#include "diagram/Canvas.h"
#include "diagram/CanvasRecord.h"

namespace slivra {

// A diagram view that draws the coil diagram through a canvas of its own. The view holds no
// picture until its first drawing, which creates the canvas; ClearPicture drops it again.
class CanvasCoilImage : public CoilImage {
  public:
    explicit CanvasCoilImage(QImage background);

    void BeginCoilDiagram() final;
    void DrawCoilTitle(int plan, int coil) final;
    std::int32_t DrawStripGroup(const StripGroup& group) final;
    // Draws a record's operations, in order, as if the drawing it kept were made here.
    void DrawRecord(const CanvasRecord& record);

  protected:
    // The view's canvas, created when the view has no picture.
    virtual Canvas& DrawingCanvas() = 0;

  private:
    QImage m_background;
};

}  // namespace slivra
