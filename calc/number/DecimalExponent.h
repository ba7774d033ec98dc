#pragma once

#include "calc/number/Extended.h"

namespace slivra {

// The exact sign of magnitude - 10^k for a finite magnitude > 0: -1, 0 or 1.
//   CompareWithPowerOfTen(1000, 3) -> 0     CompareWithPowerOfTen(0.1L, -1) -> 1
// Throws EInvalidOp for a magnitude that is zero, negative, infinite or NaN.
int CompareWithPowerOfTen(Extended magnitude, int k);

// The decimal exponent E of a finite magnitude > 0, exactly: 10^(E-1) <= magnitude < 10^E.
//   DecimalExponent(1) -> 1     DecimalExponent(999.9L) -> 3     DecimalExponent(0.05L) -> -1
// Throws EInvalidOp for a magnitude that is zero, negative, infinite or NaN.
int DecimalExponent(Extended magnitude);

}  // namespace slivra
