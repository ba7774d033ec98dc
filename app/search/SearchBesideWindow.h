#pragma once

#include <QString>
#include <chrono>
#include <functional>

#include "app/search/SearchThread.h"

class QWidget;

namespace slivra {

// How long a search runs before the progress window opens; a quicker one shows nothing.
inline constexpr std::chrono::milliseconds kProgressWindowDelay{300};

// Runs a plan search on a thread of its own while the caller's thread goes on with its events:
// the window repaints and answers the window manager, but takes no clicks, keys or shortcuts
// until the search ends, so nothing can change the calculation meanwhile; a change of the
// regional settings (the decimal separator) takes effect after it. A search still
// running after kProgressWindowDelay gets the progress window (SearchProgressWindow) over the
// window, its bar fed by the search's progress figure.
//
// Returns the ranking, or rethrows the search's error. Cancelled by the progress window's
// button, Escape or close box, by Escape in the window, by closing the window and by the
// application quitting: the search is then stopped and waited for, and EAbort is thrown,
// whatever the search had come to.
PlanRanking SearchBesideWindow(QWidget& window, const PlanSearchFunction& search,
                               const PlanSearchInput& input);

// Work on a thread of its own as the wait beside the window watches it: whether it has ended,
// its progress figure (0 to 1), how to stop it, and optionally the progress window's text
// (called while the window shows; "正在计算方案…" without it).
struct WorkWatch {
    std::function<bool()> Ended;
    std::function<double()> Progress;
    std::function<void()> Stop;
    std::function<QString()> Text;
};

// The wait of SearchBesideWindow for any such work: the window takes no input meanwhile,
// the progress window shows after kProgressWindowDelay, and the same cancels (which call
// Stop) end the wait. Returns true when the user cancelled, false when the work ended.
bool WaitBesideWindow(QWidget& window, const WorkWatch& work);

}  // namespace slivra
