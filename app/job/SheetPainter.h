#pragma once

#include <QPainter>
#include <QString>
#include <functional>
#include <string>

#include "diagram/RecordedCoilImage.h"

class QPagedPaintDevice;

namespace slivra {

// Draws a sheet in millimetres from the top-left corner of the printable area; text in points,
// in the Song font. The cutting sheets of both ways of planning draw with it.
class SheetPainter {
  public:
    SheetPainter(QPainter& painter, double dotsPerInch)
        : m_painter(painter), m_dotsPerMm(dotsPerInch / 25.4) {}

    double Dots(double mm) const { return mm * m_dotsPerMm; }

    void SetFont(double points, bool bold = false);

    // Text with its top-left corner at (x, y); aligned in a box of width w when w > 0.
    void Text(double x, double y, const std::string& text, double w = 0,
              Qt::Alignment alignment = Qt::AlignLeft);

    void Line(double x1, double y1, double x2, double y2);
    void Frame(double x, double y, double w, double h);

    // A coil drawing scaled to width w at (x, y), framed.
    void Diagram(double x, double y, double w, const RecordedCoilImage& image);

  private:
    QPainter& m_painter;
    double m_dotsPerMm;
};

// Writes a sheet as a PDF file at path (600 dpi, the title in its properties) from what paint
// draws on the writer; the file is replaced only once it is complete. Throws EInOutError when
// the file cannot be written (a missing folder 3, no permission 5).
void WriteSheetPdf(const std::string& path, const QString& title,
                   const std::function<void(QPagedPaintDevice&)>& paint);

}  // namespace slivra
