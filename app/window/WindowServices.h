#pragma once

#include <memory>

#include "app/desktop/Clipboard.h"
#include "app/desktop/FileDialogs.h"
#include "app/desktop/MessageBoxes.h"
#include "app/desktop/SheetPrinter.h"
#include "app/desktop/ShellOpen.h"
#include "app/search/SearchThread.h"
#include "calc/search/PlanSearch.h"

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
