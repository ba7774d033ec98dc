#pragma once

#include "calc/number/Extended.h"

namespace slivra {

// The extended value nearest to 10^n (ties to even), computed exactly; 0 <= n <= 4932.
//   NearestPowerOfTen(3) -> 1000     NearestPowerOfTen(28) -> 10^28 rounded to 64 bits
Extended NearestPowerOfTen(int n);

// The value scaled by 10^power, the way a decimal text is scaled: three factors of
// NearestPowerOfTen, one for |power| modulo 32, one for its multiple of 32 below 512 and one
// for its multiple of 512, applied in that order, multiplying for a positive power and
// dividing for a negative one. Gives an infinity or a zero where the result leaves the
// extended range; never throws.
//   ScaleByPowerOfTen(15, -1) -> 1.5     ScaleByPowerOfTen(1, 5000) -> infinity
Extended ScaleByPowerOfTen(Extended value, long long power);

}  // namespace slivra
