#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "diagram/PixelPoint.h"

class QImage;

namespace slivra {

// The pen styles the cut lines use: dotted inside a strip group, solid at its end.
enum class PenStyle { Solid, Dotted };

// The drawing operations a coil diagram needs, and no more. The pen is black and one pixel
// wide; only its style changes. Text is black in the canvas's default font.
class Canvas {
  public:
    virtual ~Canvas() = default;

    // Draws the picture unscaled with its top-left corner at the point.
    virtual void DrawPicture(PixelPoint topLeft, const QImage& picture) = 0;
    virtual void SetPenStyle(PenStyle style) = 0;
    virtual void MoveTo(PixelPoint point) = 0;
    // A line from the current position to the point, which becomes the current position.
    virtual void LineTo(PixelPoint point) = 0;
    // Writes UTF-8 text with its top-left corner at the point.
    virtual void TextOut(PixelPoint topLeft, const std::string& text) = 0;
    // From here on text has no background box and the gaps of dotted lines stay transparent.
    virtual void SetBrushClear() = 0;

    // The width of the canvas when its picture is all that counts: then only columns 0 to
    // width - 1 show, a line whose both ends lie at least two columns outside them changes
    // nothing, and a line drawn again right after an identical one (same pen style, same ends)
    // changes nothing, so a drawing may leave such lines out. Empty when every operation
    // counts, as on a canvas that records them.
    virtual std::optional<std::int32_t> VisiblePictureWidth() const { return std::nullopt; }
};

}  // namespace slivra
