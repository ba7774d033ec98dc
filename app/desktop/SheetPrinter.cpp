/*
 * Shows a print preview for an A4 printer and lets the caller's paint function draw whenever the
 * dialog requests pages.
 */
#include "app/desktop/SheetPrinter.h"

#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace slivra {

namespace {

class QtSheetPrinter : public SheetPrinter {
  public:
    void Print(QWidget* owner, const std::function<void(QPagedPaintDevice&)>& paint) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        QPrintPreviewDialog preview(&printer, owner);
        // Capturing paint by reference holds because exec blocks until the dialog closes, and the
        // connection ends with preview inside this call.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                         [&paint](QPrinter* device) { paint(*device); });
        preview.exec();
    }
};

}  // namespace

std::shared_ptr<SheetPrinter> DesktopSheetPrinter() { return std::make_shared<QtSheetPrinter>(); }

}  // namespace slivra
