#pragma once

#include <string_view>

#include "calc/number/Extended.h"

namespace slivra {

// Strict number parse with the current decimal separator, computed in extended precision.
//   ParseNumberText(" 7 ") -> 7     ParseNumberText(".") -> 0     ParseNumberText("5E") -> 5
//   ParseNumberText("1.2.3") throws EConvertError("'1.2.3' is not a valid floating point value")
Extended ParseNumberText(std::string_view text);

// Lenient number parse: the default where ParseNumberText refuses the text. Never throws.
//   ParseNumberTextOr("12\b", 0) -> 0
Extended ParseNumberTextOr(std::string_view text, Extended fallback);

}  // namespace slivra
