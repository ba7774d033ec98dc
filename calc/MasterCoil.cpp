/*
 * Scales the master weight to the width less 2, and to a single unit of width.
 */
#include "calc/MasterCoil.h"

#include "calc/Arithmetic.h"
#include "calc/NumberText.h"

namespace slivra {

double UsableWeight(std::string_view masterWidthText, std::int32_t masterWeight) {
    // Widened first, so the subtraction and the product run in 64 bits.
    const std::int64_t product =
        (static_cast<std::int64_t>(ParseIntText(masterWidthText)) - 2) * masterWeight;
    return StoreDouble(Div(static_cast<Extended>(product), ParseIntText(masterWidthText)));
}

double WeightPerWidth(std::string_view masterWidthText, std::int32_t masterWeight) {
    return StoreDouble(Div(masterWeight, ParseIntText(masterWidthText)));
}

}  // namespace slivra
