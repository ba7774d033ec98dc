#pragma once

#include <cstdint>

#include "calc/search/PlanRanking.h"
#include "calc/search/PlanSearchInput.h"
#include "calc/search/SearchControl.h"

namespace slivra {

// Every combination of counts, row 1 outermost, each count from 1 to its row's theoretical
// count, ranked into five places. This is the reference: it visits every combination.
// Throws EOverflow when a candidate weight exceeds the double range, EAbort when stopped
// through control.
PlanRanking LiteralPlanSearch(const PlanSearchInput& input, const SearchControl& control = {});

// The search the calculation uses: the same ranking as LiteralPlanSearch for every input,
// at a cost that follows the combinations that can change the ranking. Watched and stopped
// through control; a stopped search throws EAbort.
PlanRanking SearchPlans(const PlanSearchInput& input, const SearchControl& control = {});

// What a search cost, counted in the units its stop checks count (a probe of a subtree's
// bounds, a table entry, four for an offer) and in combinations offered to the ranking.
// Deterministic for a given input: the benchmark and the cost guards read it.
struct SearchCost {
    std::uint64_t Units = 0;
    std::uint64_t Offers = 0;
};

// Which ways the search may go; the ranking is the same whichever it takes. With Shortcuts,
// a table the pruned search does not finish within a small budget is read from the top
// (TopRanking.h) where that applies; without, the pruned search alone walks it, so one way
// checks the other.
struct SearchPaths {
    bool Shortcuts = true;
};

// The same search, telling what it cost (nothing counted where the literal search ran).
PlanRanking SearchPlans(const PlanSearchInput& input, const SearchControl& control,
                        SearchCost& cost, SearchPaths paths = {});

}  // namespace slivra
