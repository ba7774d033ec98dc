#pragma once

#include "calc/table/SpecTableWindow.h"

namespace slivra {

// The window's state as the table file sees it: exactly the specification table's cells and
// the two master coil boxes. The table file uses columns 1 to 8 of rows 1 to 5.
using TableFileWindow = SpecTableWindow;

}  // namespace slivra
