#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "diagram/Canvas.h"

namespace slivra {

// A canvas that keeps its operations, in order, to draw them again on other canvases: a coil
// diagram laid out once and then drawn at any resolution (a printed page, a PDF).
//   record.MoveTo({1, 2}); record.LineTo({3, 4}); record.DrawOn(page) -> page gets both calls
// Its VisiblePictureWidth is the width given at construction, so a drawing may leave out the
// lines that a canvas of that width would not show: draw it only on canvases that show
// columns 0 to width - 1 and no more.
class CanvasRecord : public Canvas {
  public:
    explicit CanvasRecord(std::int32_t visibleWidth);

    // Every recorded operation, in order, on canvas.
    void DrawOn(Canvas& canvas) const;

    void DrawPicture(PixelPoint topLeft, const QImage& picture) override;
    void SetPenStyle(PenStyle style) override;
    void MoveTo(PixelPoint point) override;
    void LineTo(PixelPoint point) override;
    void TextOut(PixelPoint topLeft, const std::string& text) override;
    void SetBrushClear() override;
    std::optional<std::int32_t> VisiblePictureWidth() const override;

  private:
    std::int32_t m_visibleWidth;
    std::vector<std::function<void(Canvas&)>> m_operations;
};

}  // namespace slivra
