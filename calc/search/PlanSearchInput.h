#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "calc/number/Extended.h"

namespace slivra {

// What the plan search takes: the first RowCount rows' widths (parsed once) and theoretical
// counts, and the master coil quantities of the calculation.
struct PlanSearchInput {
    int RowCount = 0;  // SpecRowCount, 0 to 5
    std::array<Extended, 5> Widths{};
    std::array<std::int32_t, 5> Counts{};
    std::int32_t MasterWeight = 0;  // G
    double UsableWeight = 0;
    double WeightPerWidth = 0;
};

// The search input of a calculation on the master coil G / W: the rows' parsed widths and
// theoretical counts, with UsableWeight and WeightPerWidth derived from G and W as the
// calculation derives them.
//   MakePlanSearchInput(510, 305, {50}, {12}) -> one row, UsableWeight 506.655...,
//   WeightPerWidth 1.672...
// Throws std::invalid_argument when widths and counts differ in length or hold more than five
// rows; EZeroDivide for W = 0 (EInvalidOp when G is 0 as well).
PlanSearchInput MakePlanSearchInput(std::int32_t masterWeight, std::int32_t masterWidth,
                                    std::span<const Extended> widths,
                                    std::span<const std::int32_t> counts);

}  // namespace slivra
