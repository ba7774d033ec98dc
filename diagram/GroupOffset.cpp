#include "diagram/GroupOffset.h"

#include "calc/number/Arithmetic.h"
#include "calc/number/NumberText.h"

namespace slivra {

std::int32_t NextGroupOffset(std::int32_t offset, Extended stripWidth, std::int32_t count) {
    const std::int32_t groupWidth = Low32(TruncToInt(Mul(stripWidth, count)));
    // 32-bit integer sums wrap in two's complement; unsigned arithmetic gives that without
    // signed overflow.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(offset) +
                                     static_cast<std::uint32_t>(groupWidth));
}

}  // namespace slivra
