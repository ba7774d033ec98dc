#pragma once

#include <memory>

#include "app/Clipboard.h"
#include "app/FileDialogs.h"
#include "app/MessageBoxes.h"
#include "app/SheetPrinter.h"
#include "app/ShellOpen.h"

namespace slivra {

// What the window uses of the desktop beyond its own controls; the real ones by default.
// Tests put recording doubles in their place so that no modal dialog ever waits for a user.
struct WindowServices {
    std::shared_ptr<MessageBoxes> Boxes = DesktopMessageBoxes();
    std::shared_ptr<FileDialogs> Dialogs = DesktopFileDialogs();
    std::shared_ptr<Clipboard> ClipboardText = DesktopClipboard();
    std::shared_ptr<ShellOpen> Shell = DesktopShellOpen();
    std::shared_ptr<SheetPrinter> Printer = DesktopSheetPrinter();
};

}  // namespace slivra
