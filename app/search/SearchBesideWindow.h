#pragma once

#include <QString>
#include <chrono>
#include <functional>

#include "calc/search/SearchControl.h"

class QWidget;

namespace slivra {

// How long a search runs before the progress window opens; a quicker one shows nothing.
inline constexpr std::chrono::milliseconds kProgressWindowDelay{300};

// Runs work on a thread of its own while the caller's thread goes on with its events: the
// window repaints and answers the window manager, but takes no clicks, keys or shortcuts
// until the work ends, so nothing can change the calculation meanwhile, and neither do the
// program's other windows open by then, so none starts work beside itself; a change of the
// regional settings (the decimal separator) takes effect after it. Work still running after
// kProgressWindowDelay gets the progress window (SearchProgressWindow) over the window, its
// bar fed by the figure the work stores in *control.Progress; when the work ends, the bar is
// painted once at 100.00% with the time the work took, and the window closes at once.
//
// Returns false when the work has ended, or rethrows its error. Returns true when the user
// cancelled, by the progress window's button, Escape or close box, by Escape in the window,
// by closing the window or by the application quitting: the work is then stopped
// (control.Stop) and waited for, whatever it had come to.
bool RunBesideWindow(QWidget& window, const std::function<void(const SearchControl&)>& work);

// Work on a thread of its own as the wait beside the window watches it: whether it has ended,
// its progress figure (0 to 1), how to stop it, and optionally the progress window's text
// (called while the window shows; "正在计算方案…" without it).
struct WorkWatch {
    std::function<bool()> Ended;
    std::function<double()> Progress;
    std::function<void()> Stop;
    std::function<QString()> Text;
};

// The wait of RunBesideWindow for any such work: the window (and every other window open
// when it begins) takes no input meanwhile, the progress window shows after
// kProgressWindowDelay and shows 100.00% as the work ends, and the same cancels (which call
// Stop) end the wait. Returns true when the user cancelled, false when the work ended.
bool WaitBesideWindow(QWidget& window, const WorkWatch& work);

}  // namespace slivra
