#pragma once

#include "calc/number/Extended.h"

namespace slivra {

// Extended arithmetic with the faults raised instead of an infinity or a NaN:
// EZeroDivide for x / 0 with x != 0, EInvalidOp for 0 / 0 and other invalid operations,
// EOverflow beyond the extended range. Underflow is silent.
Extended Add(Extended a, Extended b);
Extended Sub(Extended a, Extended b);
Extended Mul(Extended a, Extended b);
Extended Div(Extended a, Extended b);

// Rounds to a stored double. Throws EOverflow beyond the double range.
double StoreDouble(Extended value);

}  // namespace slivra
