/*
 * Draws sheets in millimetres on any paged device and writes them as PDF. PaintSheetPages sets up
 * the page, then calls back for the content of each page and adds the footer itself. The
 * SheetPainter it hands out turns millimetres into device dots, so the same layout fits a printer
 * and a PDF. WriteSheetPdf supplies the PDF device and stores the result.
 */
#include "app/job/SheetPainter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>

#include "app/desktop/WholeFile.h"
#include "app/window/ChineseFonts.h"
#include "diagram/CanvasRecord.h"
#include "diagram/PainterCanvas.h"

namespace slivra {

void SheetPainter::SetFont(double points, bool bold) {
    // Points become millimetres and then whole dots, the fraction dropped: 9 points are 9 / 72 *
    // 25.4 = 3.175 mm, about 75 dots at 600 dpi.
    QFont font = SongFont(static_cast<int>(points / 72 * 25.4 * m_dotsPerMm));
    font.setBold(bold);
    m_painter.setFont(font);
}

void SheetPainter::Text(double x, double y, const std::string& text, double w,
                        Qt::Alignment alignment) {
    // Measured for the painter's device, since the metrics of a screen would not match its
    // resolution.
    const QFontMetricsF metrics(m_painter.font(), m_painter.device());
    // Without a width the box is as wide as the text plus one dot. With a width the alignment has
    // room to work in, and a longer text runs over the box instead of being cut.
    const QRectF box(Dots(x), Dots(y),
                     w > 0 ? Dots(w) : metrics.horizontalAdvance(QString::fromStdString(text)) + 1,
                     metrics.height());
    m_painter.drawText(box, alignment | Qt::AlignTop | Qt::TextDontClip,
                       QString::fromStdString(text));
}

void SheetPainter::Line(double x1, double y1, double x2, double y2) {
    m_painter.drawLine(QPointF(Dots(x1), Dots(y1)), QPointF(Dots(x2), Dots(y2)));
}

void SheetPainter::Frame(double x, double y, double w, double h) {
    m_painter.drawRect(QRectF(Dots(x), Dots(y), Dots(w), Dots(h)));
}

void SheetPainter::Diagram(double x, double y, double w, const RecordedCoilImage& image) {
    Diagram(x, y, w, image.Record(), image.ViewSize());
}

void SheetPainter::Diagram(double x, double y, double w, const CanvasRecord& record, QSize size) {
    // One scale serves both directions, so the picture keeps its proportions: a view of 424 x 198
    // drawn 80 mm wide is 80 * 198 / 424, about 37.4 mm high. The view's width must not be 0.
    const double scale = Dots(w) / size.width();
    m_painter.save();
    m_painter.translate(Dots(x), Dots(y));
    m_painter.scale(scale, scale);
    {
        // The canvas lives in its own block so that it is gone before the painter's state is
        // restored.
        PainterCanvas canvas(m_painter, size);
        record.DrawOn(canvas);
    }
    m_painter.restore();
    // Drawn after restore, because Frame converts millimetres itself and must not be scaled a
    // second time.
    Frame(x, y, w, w * size.height() / size.width());
}

// Title and date share one row, the smaller date 2 mm lower and against the right edge. y is moved
// below the heading for the caller to go on from.
void SheetPainter::TitleAndDate(const QString& title, const QDate& date, double& y) {
    SetFont(16, true);
    Text(0, y, title.toStdString());
    SetFont(kSheetTextPoints);
    Text(0, y + 2,
         QCoreApplication::translate("CuttingSheet", "日期：%1")
             .arg(date.toString("yyyy-MM-dd"))
             .toStdString(),
         kSheetPageWidth, Qt::AlignRight);
    y += kSheetTitleHeight;
}

void PaintSheetPages(QPagedPaintDevice& device, std::size_t pages,
                     const std::function<void(SheetPainter& sheet, std::size_t page)>& paintPage) {
    // The page is set up before the painter begins, so that the first page already has this size
    // and these margins.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(kSheetMargin, kSheetMargin, kSheetMargin, kSheetMargin),
                          QPageLayout::Millimeter);
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A pen of width 0 is cosmetic: it stays one dot wide whatever scale Diagram sets.
    painter.setPen(QPen(Qt::black, 0));
    SheetPainter sheet(painter, device.logicalDpiY());
    for (std::size_t page = 0; page < pages; ++page) {
        // Beginning to paint already opens the first page, so three pages need two calls; one more
        // would leave an empty page.
        if (page > 0) {
            device.newPage();
        }
        paintPage(sheet, page);
        // Set again on each page, since the callback may leave another font behind.
        sheet.SetFont(8);
        // The footer's line ends at the bottom of the strip that lies below the content height.
        sheet.Text(0, kSheetPageHeight + kSheetFooterHeight - kSheetTextLine,
                   QCoreApplication::translate("CuttingSheet", "第 %1 / %2 页")
                       .arg(page + 1)
                       .arg(pages)
                       .toStdString(),
                   kSheetPageWidth, Qt::AlignHCenter);
    }
}

void WriteSheetPdf(const std::string& path, const QString& title,
                   const std::function<void(QPagedPaintDevice&)>& paint) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The writer's block ends before the buffer is read, so the document is complete by then.
        // The file at path is not touched if painting throws.
        QPdfWriter writer(&pdf);
        writer.setTitle(title);
        writer.setCreator("Slivra");
        // Must come before painting, because PaintSheetPages takes the size of a millimetre from
        // the device's resolution.
        writer.setResolution(600);
        paint(writer);
    }
    WriteWholeFile(path, pdf.data());
}

}  // namespace slivra
