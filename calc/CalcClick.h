#pragma once

#include "calc/CalcWindow.h"

namespace slivra {

// The calculate button's handler: clears the diagrams, normalises the table, and writes the
// single-coil result or the ranked two-coil plans into the window. Errors propagate to the
// caller with whatever was already written left in place.
void Button_CalcClick(CalcWindow& window);

}  // namespace slivra
