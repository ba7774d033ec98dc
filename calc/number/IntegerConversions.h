#pragma once

#include <cstdint>

#include "calc/number/Extended.h"

namespace slivra {

// The value truncated toward zero. Throws EInvalidOp outside the signed 64-bit range.
//   TruncToInt(-2.9L) -> -2
std::int64_t TruncToInt(Extended value);

// The smallest integer not below the value. Throws EInvalidOp when the result lies outside
// the signed 32-bit range (a wrapped strip count would be a wrong figure).
//   CeilToInt(3.0000001L) -> 4     CeilToInt(-1.5L) -> -1
std::int32_t CeilToInt(Extended value);

// Signed 64-bit halving toward zero.  HalveToZero(-7) -> -3
std::int64_t HalveToZero(std::int64_t sum);

// The low 32 bits of a 64-bit integer, as a signed integer (two's complement).
std::int32_t Low32(std::int64_t value);

}  // namespace slivra
