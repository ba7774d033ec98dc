#pragma once

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QWidget;

namespace slivra {

// Prints pages that a paint function draws: the print dialog with a preview of the pages,
// from which the user prints or cancels. The window asks through this so that tests can stand
// in for the user and the printer.
class SheetPrinter {
  public:
    virtual ~SheetPrinter() = default;

    // Shows the preview owned by owner; paint draws the pages on the device it is handed,
    // as often as the preview or the printer needs them.
    virtual void Print(QWidget* owner, const std::function<void(QPagedPaintDevice&)>& paint) = 0;
};

// The real print preview and print dialog (Qt Print Support).
std::shared_ptr<SheetPrinter> DesktopSheetPrinter();

}  // namespace slivra
