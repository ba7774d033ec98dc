#pragma once

#include <cstdint>

namespace slivra {

// A point of a diagram canvas: origin at the top-left corner, x to the right, y downward.
struct PixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

}  // namespace slivra
