#pragma once

#include <cstdint>
#include <limits>

namespace slivra {

// floor(x / y) for 128-bit integers, y != 0: in 64 bits where x and y fit there (and the
// quotient does: x is not -2^63), in 128 otherwise.
//   FloorDiv(-7, 2) -> -4, FloorDiv(7, -2) -> -4, FloorDiv(6, 3) -> 2
inline __int128 FloorDiv(__int128 x, __int128 y) {
    if (x == static_cast<std::int64_t>(x) && y == static_cast<std::int64_t>(y) &&
        x != std::numeric_limits<std::int64_t>::min()) {
        const auto a = static_cast<std::int64_t>(x), b = static_cast<std::int64_t>(y);
        const std::int64_t q = a / b;
        return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
    }
    const __int128 q = x / y;
    return (x % y != 0 && ((x < 0) != (y < 0))) ? q - 1 : q;
}

// ceil(x / y) for 128-bit integers, y != 0.
//   CeilDiv(7, 2) -> 4, CeilDiv(-7, 2) -> -3
inline __int128 CeilDiv(__int128 x, __int128 y) { return -FloorDiv(-x, y); }

}  // namespace slivra
