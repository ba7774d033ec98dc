#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/desktop/Clipboard.h"
#include "app/desktop/FileDialogs.h"
#include "app/desktop/MessageBoxes.h"
#include "app/desktop/SheetPrinter.h"
#include "app/desktop/ShellOpen.h"
#include "calc/CalcClick.h"
#include "calc/search/PlanSearch.h"

namespace slivra {

// A plan search as the calculation calls it: SearchPlans, or a stand-in of a test.
using PlanSearchFunction = std::function<PlanRanking(const PlanSearchInput&, const SearchControl&)>;

// The report of a calculation as the calculate click writes it beside the window:
// WriteReport, or a stand-in of a test.
using ReportFunction = std::function<std::vector<PlanFigures>(
    CalcWindow& window, const ReportStep& step, const PlanSearchRunner& runSearch)>;

// What the window uses of the desktop beyond its own controls, and the plan search and report
// it runs; the real ones by default.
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
    // The report the calculate click writes beside the window, on its copy of the window,
    // with the plan search above; tests put in a slow one.
    ReportFunction Report = WriteReport;
};

}  // namespace slivra
