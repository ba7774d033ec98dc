#pragma once

#include <QSize>

#include "diagram/Canvas.h"

class QPainter;

namespace slivra {

// A coil diagram's canvas drawn by a painter on any device (a printed page, a PDF), at the
// device's own resolution: the painter's transform, set by the caller, maps the diagram's
// pixels onto the device, and lines, text and the picture go through it as vectors and
// scaled images. The canvas covers columns 0 to size.width() - 1 and rows 0 to
// size.height() - 1 of the diagram: it starts them white and draws nothing outside them, so
// it shows what a raster canvas of that size shows, in the same geometry. The pen is one
// diagram pixel wide; until SetBrushClear text gets a white box and dotted gaps are white.
// The painter's state is restored when the canvas goes.
class PainterCanvas : public Canvas {
  public:
    PainterCanvas(QPainter& painter, QSize size);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

    void DrawPicture(PixelPoint topLeft, const QImage& picture) override;
    void SetPenStyle(PenStyle style) override;
    void MoveTo(PixelPoint point) override;
    void LineTo(PixelPoint point) override;
    void TextOut(PixelPoint topLeft, const std::string& text) override;
    void SetBrushClear() override;
    // Nothing outside the diagram's columns shows, and a line drawn twice looks as once.
    std::optional<std::int32_t> VisiblePictureWidth() const override;

  private:
    void UpdatePen();

    QPainter& m_painter;
    QSize m_size;
    PenStyle m_penStyle = PenStyle::Solid;
    PixelPoint m_position;
};

}  // namespace slivra
