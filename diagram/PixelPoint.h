#pragma once

#include <cstdint>

namespace slivra {

// A point of a diagram canvas: origin at the top-left corner, X to the right, Y downward.
// The canvas takes 32-bit coordinates (PixelPoint); the sheet geometry forms its sums in
// 64 bits (PixelPoint64) before it keeps them to 32.
template <typename Coordinate>
struct BasicPixelPoint {
    Coordinate X = 0;
    Coordinate Y = 0;

    friend bool operator==(const BasicPixelPoint&, const BasicPixelPoint&) = default;
};

using PixelPoint = BasicPixelPoint<std::int32_t>;
using PixelPoint64 = BasicPixelPoint<std::int64_t>;

}  // namespace slivra
