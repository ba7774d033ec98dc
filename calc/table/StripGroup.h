#pragma once

#include <cstdint>
#include <string>

#include "calc/number/Extended.h"

namespace slivra {

// One group of strips as a coil diagram draws it: Count strips of StripWidth laid from Offset
// across a coil of CoilWidth, labelled RowLabel, with the legend line at (10, LegendTop).
//   {305, 0, 10, "10", 6, " A", 15}: six strips of 10 from the left edge, legend " A=10×6"
struct StripGroup {
    std::int32_t CoilWidth = 0;
    std::int32_t Offset = 0;
    Extended StripWidth = 0;
    std::string WidthText;  // the width as the table shows it
    std::int32_t Count = 0;
    std::string RowLabel;  // " A" to " E"
    std::int32_t LegendTop = 0;
};

}  // namespace slivra
