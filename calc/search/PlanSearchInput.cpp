/*
 * Packs the rows into fixed arrays and derives the two coil quantities once, so the searches share
 * identical doubles.
 */
#include "calc/search/PlanSearchInput.h"

#include <stdexcept>

#include "calc/table/MasterCoil.h"

namespace slivra {

PlanSearchInput MakePlanSearchInput(std::int32_t masterWeight, std::int32_t masterWidth,
                                    std::span<const Extended> widths,
                                    std::span<const std::int32_t> counts) {
    // Checked before any copying, since the loop below writes into arrays of five.
    if (widths.size() != counts.size() || widths.size() > 5) {
        throw std::invalid_argument("a plan search takes one count per width, five rows at most");
    }
    PlanSearchInput input;
    input.RowCount = static_cast<int>(widths.size());
    for (int i = 0; i < input.RowCount; ++i) {
        input.Widths[i] = widths[i];
        input.Counts[i] = counts[i];
    }
    input.MasterWeight = masterWeight;
    // Both helpers take width before weight, the reverse of this function's parameters; swapped
    // arguments would still compile.
    input.UsableWeight = UsableWeight(masterWidth, masterWeight);
    input.WeightPerWidth = WeightPerWidth(masterWidth, masterWeight);
    return input;
}

}  // namespace slivra
