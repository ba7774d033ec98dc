#pragma once

#include <array>
#include <string>

#include "calc/table/CalcWindow.h"

namespace slivra {

// The ten diagram views, one per coil of each of the five plans, found by composed names.
//   DiagramImageName(1, 1) -> "Image_11"   DiagramImageName(5, 2) -> "Image_52"
std::string DiagramImageName(int plan, int coil);

// Every view's name in the order ClearDiagrams visits them: Image_11, Image_12, Image_21, ...
std::array<std::string, 10> DiagramImageNames();

// Removes the picture of all ten views, coil 1 then coil 2 of plans 1 to 5, each looked up
// by its composed name.
void ClearDiagrams(CalcWindow& window);

}  // namespace slivra
