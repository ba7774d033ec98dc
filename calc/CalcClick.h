#pragma once

#include "calc/CalcWindow.h"
#include "calc/SearchControl.h"

namespace slivra {

// The calculate button's handler: clears the diagrams, normalises the table, and writes the
// single-coil result or the ranked two-coil plans into the window. Errors propagate to the
// caller with whatever was already written left in place. The plan search, where it runs, is
// watched and stopped through control; a stopped search ends the click with EAbort.
void Button_CalcClick(CalcWindow& window, const SearchControl& control = {});

}  // namespace slivra
