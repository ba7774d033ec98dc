/*
 * Keeps a coil's strip width and fit flag current as each group is appended, so the plan check
 * only reads stored flags.
 */
#include "calc/report/PlanFigures.h"

#include <algorithm>

#include "calc/table/MasterCoil.h"

namespace slivra {

bool PlanFigures::CanBeCut() const {
    // A plan without coils passes, because all_of is true for an empty range.
    return std::all_of(Coils.begin(), Coils.end(), [](const CoilFigures& c) { return c.Fits; });
}

void AddStrips(CoilFigures& coil, const StripFigures& strips, std::int32_t masterWidth) {
    coil.Strips.push_back(strips);
    coil.StripsWidth += strips.Width * strips.Count;
    coil.Fits = coil.StripsWidth <= static_cast<Extended>(UsableWidth(masterWidth));  // not NaN
}

}  // namespace slivra
