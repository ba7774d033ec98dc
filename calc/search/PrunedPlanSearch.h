#pragma once

#include <cstdint>

#include "calc/search/PlanRanking.h"
#include "calc/search/PlanSearch.h"

namespace slivra {

// The pruned search of the literal order (PrunedPlanSearch.cpp), one part of SearchPlans:
// the same ranking as LiteralPlanSearch, with the shortcuts that paths allows, its cost
// added to cost. `reported` is the progress
// shown so far and comes back as the progress shown at the end. Past `budget` units it
// throws SearchBudgetSpent (SearchWatch.h), its cost counted; EAbort where stopped.
PlanRanking PrunedPlanSearch(const PlanSearchInput& input, const SearchControl& control,
                             const SearchPaths& paths, std::uint64_t budget, double& reported,
                             SearchCost& cost);

}  // namespace slivra
