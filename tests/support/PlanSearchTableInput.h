#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/number/NumberText.h"
#include "calc/search/PlanSearchInput.h"

namespace slivra {

// A search input built the way the calculation builds it, from G, W, the width texts and the
// theoretical counts.
template <typename Text>
PlanSearchInput TableInput(std::int32_t g, std::int32_t w, const std::vector<Text>& widths,
                           const std::vector<std::int32_t>& counts) {
    std::vector<Extended> parsed;
    for (const Text& width : widths) {
        parsed.push_back(ParseNumberText(width));
    }
    return MakePlanSearchInput(g, w, parsed, counts);
}

inline PlanSearchInput TableInput(std::int32_t g, std::int32_t w,
                                  const std::vector<std::string>& widths,
                                  const std::vector<std::int32_t>& counts) {
    return TableInput<std::string>(g, w, widths, counts);
}

// The combinations the literal search walks: the product of the counts.
inline double Combinations(const PlanSearchInput& input) {
    double product = 1;
    for (int i = 0; i < input.RowCount; ++i) {
        product *= input.Counts[i];
    }
    return product;
}

}  // namespace slivra
