#pragma once

#include <cstdint>

#include "calc/number/Extended.h"

namespace slivra {

// Where the next strip group of a coil diagram starts: the offset plus the group's whole
// width truncated toward zero, kept in 32 bits (low 32 bits of the truncation, wrapping sum).
//   NextGroupOffset(0, 10, 6) -> 60     NextGroupOffset(60, 10.5L, 3) -> 91
// Throws EOverflow when stripWidth x count leaves the extended range, EInvalidOp when its
// truncation leaves the signed 64-bit range.
std::int32_t NextGroupOffset(std::int32_t offset, Extended stripWidth, std::int32_t count);

}  // namespace slivra
