#pragma once

#include <QImage>
#include <iosfwd>
#include <string>
#include <vector>

#include "diagram/Canvas.h"

namespace slivra {

// One canvas operation with its arguments; the fields an operation does not take keep their
// defaults, so two records compare equal exactly when they are the same call.
struct CanvasOperation {
    enum class Kind { DrawPicture, SetPenStyle, MoveTo, LineTo, TextOut, SetBrushClear };

    Kind kind = Kind::SetBrushClear;
    PixelPoint point;
    PenStyle pen = PenStyle::Solid;
    std::string text;
    QImage picture;

    static CanvasOperation Picture(PixelPoint topLeft, const QImage& picture);
    static CanvasOperation Pen(PenStyle style);
    static CanvasOperation Move(PixelPoint point);
    static CanvasOperation Line(PixelPoint point);
    static CanvasOperation Text(PixelPoint topLeft, const std::string& text);
    static CanvasOperation BrushClear();

    friend bool operator==(const CanvasOperation&, const CanvasOperation&) = default;
};

// Readable form for test failures:  MoveTo(12, 174)   TextOut(10, 15, "方案1:第1卷")
std::ostream& operator<<(std::ostream& out, const CanvasOperation& operation);

// A canvas that draws nothing and records every operation in order.
class RecordingCanvas : public Canvas {
  public:
    const std::vector<CanvasOperation>& Operations() const { return m_operations; }

    void DrawPicture(PixelPoint topLeft, const QImage& picture) override;
    void SetPenStyle(PenStyle style) override;
    void MoveTo(PixelPoint point) override;
    void LineTo(PixelPoint point) override;
    void TextOut(PixelPoint topLeft, const std::string& text) override;
    void SetBrushClear() override;

  private:
    std::vector<CanvasOperation> m_operations;
};

}  // namespace slivra
