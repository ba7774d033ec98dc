#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <string>

#include "diagram/Canvas.h"

class QPainter;

namespace slivra {

// A canvas on a raster image that starts white. Until SetBrushClear the brush is solid white:
// text gets a white box and the gaps of dotted lines are white. Text needs a running
// QGuiApplication (its fonts come from the platform).
class RasterCanvas : public Canvas {
  public:
    explicit RasterCanvas(QSize size);

    const QImage& Image() const { return m_image; }

    // The canvas default font: "MS Sans Serif" at 11 pixels, regular; where that face is
    // missing, one that covers the Chinese of the titles.
    static QFont DefaultFont();

    void DrawPicture(PixelPoint topLeft, const QImage& picture) override;
    void SetPenStyle(PenStyle style) override;
    void MoveTo(PixelPoint point) override;
    void LineTo(PixelPoint point) override;
    void TextOut(PixelPoint topLeft, const std::string& text) override;
    void SetBrushClear() override;
    // Lines leave only pixels: the canvas allows leaving out invisible and repeated lines.
    std::optional<std::int32_t> VisiblePictureWidth() const override;

  private:
    void Prepare(QPainter& painter) const;

    QImage m_image;
    PenStyle m_penStyle = PenStyle::Solid;
    PixelPoint m_position;
    bool m_brushClear = false;
};

}  // namespace slivra
