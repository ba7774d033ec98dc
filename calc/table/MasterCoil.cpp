/*
 * Derives a master coil's weight figures; the text overloads only parse the width, then hand it to
 * the integer overloads, which divide.
 */
#include "calc/table/MasterCoil.h"

#include "calc/number/Arithmetic.h"
#include "calc/number/NumberText.h"

namespace slivra {

double UsableWeight(std::string_view masterWidthText, std::int32_t masterWeight) {
    return UsableWeight(ParseIntText(masterWidthText), masterWeight);
}

double WeightPerWidth(std::string_view masterWidthText, std::int32_t masterWeight) {
    return WeightPerWidth(ParseIntText(masterWidthText), masterWeight);
}

double UsableWeight(std::int32_t masterWidth, std::int32_t masterWeight) {
    // The 64-bit UsableWidth widens the multiplication: 303 * 510 = 154530. A width below 2 makes
    // the product negative for a positive weight.
    const std::int64_t product = UsableWidth(masterWidth) * masterWeight;
    return StoreDouble(Div(static_cast<Extended>(product), masterWidth));
}

double WeightPerWidth(std::int32_t masterWidth, std::int32_t masterWeight) {
    return StoreDouble(Div(masterWeight, masterWidth));
}

}  // namespace slivra
