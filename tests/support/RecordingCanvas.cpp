/*
 * Records canvas calls as values that tests can compare and print. Each RecordingCanvas method
 * appends the record made by the matching CanvasOperation factory, so a test can build its
 * expected list with the same factories. The stream operator turns a record into text for failure
 * messages.
 */
#include "tests/support/RecordingCanvas.h"

#include <ostream>

namespace slivra {

namespace {

using Kind = CanvasOperation::Kind;

// Shared start of the factories: sets the kind and point and leaves the other fields at their
// defaults, which the comparison of records relies on.
CanvasOperation Operation(Kind kind, PixelPoint point = {}) {
    CanvasOperation operation;
    operation.kind = kind;
    operation.point = point;
    return operation;
}

}  // namespace

CanvasOperation CanvasOperation::Picture(PixelPoint topLeft, const QImage& picture) {
    CanvasOperation operation = Operation(Kind::DrawPicture, topLeft);
    // QImage shares its pixels until one copy is changed, so the record keeps the picture as it
    // was at the call, even if the caller paints on its own image later.
    operation.picture = picture;
    return operation;
}

CanvasOperation CanvasOperation::Pen(PenStyle style) {
    CanvasOperation operation = Operation(Kind::SetPenStyle);
    operation.pen = style;
    return operation;
}

CanvasOperation CanvasOperation::Move(PixelPoint point) { return Operation(Kind::MoveTo, point); }

CanvasOperation CanvasOperation::Line(PixelPoint point) { return Operation(Kind::LineTo, point); }

CanvasOperation CanvasOperation::Text(PixelPoint topLeft, const std::string& text) {
    CanvasOperation operation = Operation(Kind::TextOut, topLeft);
    operation.text = text;
    return operation;
}

CanvasOperation CanvasOperation::BrushClear() { return Operation(Kind::SetBrushClear); }

std::ostream& operator<<(std::ostream& out, const CanvasOperation& operation) {
    // Writes the name and point but leaves the bracket open, so each case can add its own
    // arguments and close it: "MoveTo(12, 174" and then ")".
    const auto at = [&](const char* name) -> std::ostream& {
        return out << name << "(" << operation.point.X << ", " << operation.point.Y;
    };
    switch (operation.kind) {
        case Kind::DrawPicture:
            // Only the size is printed, so two different pictures of equal size read alike here
            // although their records compare unequal.
            return at("DrawPicture") << ", " << operation.picture.width() << "x"
                                     << operation.picture.height() << " picture)";
        case Kind::SetPenStyle:
            return out << "SetPenStyle(" << (operation.pen == PenStyle::Dotted ? "Dotted" : "Solid")
                       << ")";
        case Kind::MoveTo:
            return at("MoveTo") << ")";
        case Kind::LineTo:
            return at("LineTo") << ")";
        case Kind::TextOut:
            return at("TextOut") << ", \"" << operation.text << "\")";
        case Kind::SetBrushClear:
            return out << "SetBrushClear()";
    }
    // Reached only if kind holds a value outside the enumerators; each named kind returns from the
    // switch.
    return out;
}

void RecordingCanvas::DrawPicture(PixelPoint topLeft, const QImage& picture) {
    m_operations.push_back(CanvasOperation::Picture(topLeft, picture));
}

void RecordingCanvas::SetPenStyle(PenStyle style) {
    m_operations.push_back(CanvasOperation::Pen(style));
}

void RecordingCanvas::MoveTo(PixelPoint point) {
    m_operations.push_back(CanvasOperation::Move(point));
}

void RecordingCanvas::LineTo(PixelPoint point) {
    m_operations.push_back(CanvasOperation::Line(point));
}

void RecordingCanvas::TextOut(PixelPoint topLeft, const std::string& text) {
    m_operations.push_back(CanvasOperation::Text(topLeft, text));
}

void RecordingCanvas::SetBrushClear() { m_operations.push_back(CanvasOperation::BrushClear()); }

}  // namespace slivra
