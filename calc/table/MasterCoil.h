#pragma once

#include <cstdint>
#include <string_view>

namespace slivra {

// The master coil quantities of a calculation, from the weight G and the text of
// Edit_Width, which is parsed again at each use (so a bad width text fails at the first).

// The width units of edge trim a coil keeps, and the width left for strips, W - 2.
//   UsableWidth(305) -> 303
constexpr std::int32_t kEdgeTrimWidth = 2;
constexpr std::int64_t UsableWidth(std::int32_t masterWidth) {
    return std::int64_t{masterWidth} - kEdgeTrimWidth;
}

// Weight of the coil less an edge trim of 2 width units, (W - 2) x G / W, stored as a
// double. The product (W - 2) x G is formed exactly in 64 bits: cut to 32 bits it would wrap
// for large coils (30000 wide, 100000 heavy) and report that nothing fits.
//   UsableWeight("305", 510) -> 506.655737...   UsableWeight("10", 500) -> 400
// Throws EConvertError for a width text that is not an integer, EZeroDivide for a width of
// 0 (EInvalidOp when G is 0 as well).
double UsableWeight(std::string_view masterWidthText, std::int32_t masterWeight);

// Weight of one width unit, G / W, stored as a double.
//   WeightPerWidth("305", 510) -> 1.672131...
// Throws as UsableWeight does.
double WeightPerWidth(std::string_view masterWidthText, std::int32_t masterWeight);

// The same from a master width already read.
//   UsableWeight(305, 510) -> 506.655737...   WeightPerWidth(305, 510) -> 1.672131...
// Throws EZeroDivide for a width of 0 (EInvalidOp when G is 0 as well).
double UsableWeight(std::int32_t masterWidth, std::int32_t masterWeight);
double WeightPerWidth(std::int32_t masterWidth, std::int32_t masterWeight);

}  // namespace slivra
