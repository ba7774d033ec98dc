#include "calc/number/IntegerConversions.h"

#include <cmath>
#include <limits>

#include "calc/number/Errors.h"

namespace slivra {

std::int64_t TruncToInt(Extended value) {
    const Extended truncated = std::trunc(value);
    // -2^63 and 2^63 are exact in the extended format, so the range test is exact too; a NaN
    // fails both comparisons.
    constexpr Extended kTwoTo63 = 0x1p63L;
    if (!(truncated >= -kTwoTo63 && truncated < kTwoTo63)) {
        throw EInvalidOp();
    }
    return static_cast<std::int64_t>(truncated);
}

std::int32_t CeilToInt(Extended value) {
    // Rounded up in the extended format itself, where every integer of this size is exact: an
    // integer step on a truncated 64-bit value would overflow just below 2^63. A NaN fails both
    // comparisons.
    const Extended ceiling = std::ceil(value);
    constexpr Extended kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr Extended kHighest = std::numeric_limits<std::int32_t>::max();
    if (!(ceiling >= kLowest && ceiling <= kHighest)) {
        throw EInvalidOp();
    }
    return static_cast<std::int32_t>(ceiling);
}

std::int64_t HalveToZero(std::int64_t sum) { return sum / 2; }

std::int32_t Low32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace slivra
