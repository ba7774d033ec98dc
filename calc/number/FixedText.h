#pragma once

#include <string>

#include "calc/number/Extended.h"

namespace slivra {

// The two fixed-decimal patterns the reports use.
enum class FixedPattern { Four, Two };  // "0.0000" and "0.00"

// Fixed-decimal text, rounded half away from zero on the value's 18 significant digits;
// the general form ("1.5E18") from 10^18 on. Never throws for a finite value; an infinity
// or a NaN, which the checked arithmetic never makes, throws EInvalidOp.
//   FixedText(0.03125L, FixedPattern::Four) -> "0.0313"   FixedText(-0.125L, Two) -> "-0.13"
std::string FixedText(Extended value, FixedPattern pattern);

}  // namespace slivra
