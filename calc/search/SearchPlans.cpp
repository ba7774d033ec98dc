#include <cstdint>
#include <optional>

#include "calc/number/Errors.h"
#include "calc/search/PlanSearch.h"
#include "calc/search/PrunedPlanSearch.h"
#include "calc/search/SearchBox.h"
#include "calc/search/SearchWatch.h"
#include "calc/search/TopRanking.h"

namespace slivra {
namespace {

// Most tables, realistic orders among them, are searched within this many units (about ten
// milliseconds); only past it are the shortcuts from the top worth their set-up.
constexpr std::uint64_t kPrunedFirst = 1 << 18;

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
    if (paths.Shortcuts) {
        try {
            return finish(PrunedPlanSearch(input, control, kPrunedFirst, reported, cost));
        } catch (const SearchBudgetSpent&) {
            // A hard table: read the ranking from the top where its facts allow.
        }
        const std::optional<SearchBox> box = ClipSearchBox(input);
        if (box) {
            SearchWatch watch(control, nullptr, SearchWatch::kNoBudget, reported);
            const std::optional<PlanRanking> top = TopRanking(*box, input.MasterWeight, watch);
            cost.Units += watch.Units();
            if (top) {
                return finish(*top);
            }
        }
    }
    return finish(PrunedPlanSearch(input, control, SearchWatch::kNoBudget, reported, cost));
}

PlanRanking SearchPlans(const PlanSearchInput& input, const SearchControl& control) {
    SearchCost cost;
    return SearchPlans(input, control, cost);
}

}  // namespace slivra
