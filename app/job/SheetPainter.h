#pragma once

#include <QPainter>
#include <QString>
#include <functional>
#include <string>

#include "diagram/RecordedCoilImage.h"

class QDate;
class QSize;
class QPagedPaintDevice;

namespace slivra {

class CanvasRecord;

// The layout both cutting sheets share, in millimetres: A4 portrait with 15 mm margins, the
// page number at the foot, the title and the date at the head of the first page.
inline constexpr double kSheetMargin = 15;
inline constexpr double kSheetFooterHeight = 8;
inline constexpr double kSheetPageWidth = 210 - 2 * kSheetMargin;
inline constexpr double kSheetPageHeight = 297 - 2 * kSheetMargin - kSheetFooterHeight;
inline constexpr double kSheetTitleHeight = 9;
inline constexpr double kSheetTextLine = 5.2;  // a line of 10-point text
inline constexpr double kSheetTextPoints = 10;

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

    // A coil drawing scaled to width w at (x, y), framed; or a drawing kept as a record, of
    // the given size.
    void Diagram(double x, double y, double w, const RecordedCoilImage& image);
    void Diagram(double x, double y, double w, const CanvasRecord& record, QSize size);

    // The title in bold 16 points at (0, y) and the date on the right; y moves below them and
    // the font is left at 10 points.
    void TitleAndDate(const QString& title, const QDate& date, double& y);

  private:
    QPainter& m_painter;
    double m_dotsPerMm;
};

// Sets the device to A4 with the margins and paints `pages` pages on it: paintPage for each in
// turn, from the top of its printable area, then its number, "第 1 / 2 页", at its foot.
void PaintSheetPages(QPagedPaintDevice& device, std::size_t pages,
                     const std::function<void(SheetPainter& sheet, std::size_t page)>& paintPage);

// Writes a sheet as a PDF file at path (600 dpi, the title in its properties) from what paint
// draws on the writer; the file is replaced only once it is complete. Throws EInOutError when
// the file cannot be written (a missing folder 3, no permission 5).
void WriteSheetPdf(const std::string& path, const QString& title,
                   const std::function<void(QPagedPaintDevice&)>& paint);

}  // namespace slivra
