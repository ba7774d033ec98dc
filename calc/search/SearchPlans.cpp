#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "calc/number/Errors.h"
#include "calc/search/CountedTopRanking.h"
#include "calc/search/PlanSearch.h"
#include "calc/search/PrunedPlanSearch.h"
#include "calc/search/SearchBox.h"
#include "calc/search/SearchWatch.h"
#include "calc/search/TopRanking.h"

namespace slivra {
namespace {

// Whether the input has a box of counts to read from the top: one to five rows, every count at
// least 1, G not 0 and every quantity finite. The pruned search settles the others at once:
// nothing to rank, or the literal search to find which fault comes first.
bool HasBox(const PlanSearchInput& input) {
    bool has = input.RowCount >= 1 && input.RowCount <= 5 && input.MasterWeight != 0 &&
               std::isfinite(input.UsableWeight) && std::isfinite(input.WeightPerWidth);
    for (int i = 0; i < input.RowCount && has; ++i) {
        has = input.Counts[i] >= 1 && std::isfinite(input.Widths[i]);
    }
    return has;
}

}  // namespace

PlanRanking SearchPlans(const PlanSearchInput& input, const SearchControl& control,
                        SearchCost& cost, SearchPaths paths) {
    if (control.Stop.stop_requested()) {
        throw EAbort();
    }
    cost = {};
    double reported = 0;
    const auto finish = [&](PlanRanking ranking) {
        if (control.Progress) {
            control.Progress->store(1.0);
        }
        return ranking;
    };
    // What is left of the caller's budget after the parts of the search so far.
    const auto left = [&] {
        return paths.Budget == SearchWatch::kNoBudget
                   ? paths.Budget
                   : paths.Budget - std::min(paths.Budget, cost.Units);
    };
    if (paths.ReadsFromTheTop() && HasBox(input)) {
        if (paths.PrunedFirst > 0) {
            try {
                return finish(PrunedPlanSearch(
                    input, control, paths, std::min(paths.PrunedFirst, left()), reported, cost));
            } catch (const SearchBudgetSpent&) {
                // A hard table: read the ranking from the top where its facts allow.
                if (cost.Units > paths.Budget) {
                    throw;
                }
            }
        }
        const std::optional<SearchBox> box = ClipSearchBox(input);
        if (box) {
            SearchWatch watch(control, nullptr, left(), reported, cost.Units);
            std::optional<PlanRanking> top;
            try {
                if (paths.Uses(Shortcut::CountedTotals)) {
                    top = CountedTopRanking(*box, input.MasterWeight, watch, paths);
                }
                if (!top) {
                    top = TopRanking(*box, input.MasterWeight, watch, paths);
                }
            } catch (const SearchBudgetSpent&) {
                cost.Units += watch.Units();
                throw;
            }
            cost.Units += watch.Units();
            reported = watch.Reported();
            if (top) {
                return finish(*top);
            }
        }
    }
    return finish(PrunedPlanSearch(input, control, paths, left(), reported, cost));
}

PlanRanking SearchPlans(const PlanSearchInput& input, const SearchControl& control) {
    SearchCost cost;
    return SearchPlans(input, control, cost);
}

}  // namespace slivra
