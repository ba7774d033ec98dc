#pragma once

#include "calc/PlanRanking.h"

namespace slivra {

// Every combination of counts, row 1 outermost, each count from 1 to its row's theoretical
// count, ranked into five places. This is the reference: it visits every combination.
// Throws EOverflow when a candidate weight exceeds the double range.
PlanRanking LiteralPlanSearch(const PlanSearchInput& input);

// The search the calculation uses: the same ranking as LiteralPlanSearch for every input,
// at a cost that follows the combinations that can change the ranking.
PlanRanking SearchPlans(const PlanSearchInput& input);

}  // namespace slivra
