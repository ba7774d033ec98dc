#pragma once

#include <memory>

#include "app/Clipboard.h"
#include "app/FileDialogs.h"
#include "app/MessageBoxes.h"
#include "app/SearchThread.h"
#include "app/SheetPrinter.h"
#include "app/ShellOpen.h"
#include "calc/PlanSearch.h"

namespace slivra {

// What the window uses of the desktop beyond its own controls, and the plan search it runs;
// the real ones by default.
// Tests put recording doubles in their place so that no modal dialog ever waits for a user.
struct WindowServices {
    std::shared_ptr<MessageBoxes> Boxes = DesktopMessageBoxes();
    std::shared_ptr<FileDialogs> Dialogs = DesktopFileDialogs();
    std::shared_ptr<Clipboard> ClipboardText = DesktopClipboard();
    std::shared_ptr<ShellOpen> Shell = DesktopShellOpen();
    std::shared_ptr<SheetPrinter> Printer = DesktopSheetPrinter();
    // The plan search the calculate click runs beside the window; tests put in a slow one.
    PlanSearchFunction PlanSearch = [](const PlanSearchInput& input, const SearchControl& control) {
        return SearchPlans(input, control);
    };
};

}  // namespace slivra
