#include <cmath>
#include <limits>

#include "calc/Errors.h"
#include "calc/NumberText.h"

namespace slivra {

std::int64_t TruncToInt(Extended value) {
    const Extended truncated = std::trunc(value);
    // -2^63 and 2^63 are exact in the extended format, so the range test is exact too; a NaN
    // fails both comparisons.
    constexpr Extended kTwoTo63 = 0x1p63L;
    if (!(truncated >= -kTwoTo63 && truncated < kTwoTo63)) throw EInvalidOp();
    return static_cast<std::int64_t>(truncated);
}

std::int32_t CeilToInt(Extended value) {
    const std::int64_t truncated = TruncToInt(value);
    // Only a magnitude below 2^63 carries a fraction, so the increment cannot overflow.
    const Extended fraction = value - std::trunc(value);
    const std::int64_t ceiling = fraction > 0 ? truncated + 1 : truncated;
    if (ceiling < std::numeric_limits<std::int32_t>::min() ||
        ceiling > std::numeric_limits<std::int32_t>::max())
        throw EInvalidOp();
    return static_cast<std::int32_t>(ceiling);
}

std::int64_t HalveToZero(std::int64_t sum) { return sum / 2; }

std::int32_t Low32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace slivra
