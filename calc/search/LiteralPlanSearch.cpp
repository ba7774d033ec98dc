/*
 * An odometer over the counts, last row fastest: each step sums width times count afresh, rounds
 * the resulting weight to a double and offers the ratio of a fitting one to RankCandidate.
 */
#include "calc/number/Arithmetic.h"
#include "calc/search/PlanSearch.h"
#include "calc/search/SearchWatch.h"

namespace slivra {

PlanRanking LiteralPlanSearch(const PlanSearchInput& input, const SearchControl& control) {
    PlanRanking ranking;
    SlotValues values;
    const int k = input.RowCount;
    std::array<std::int32_t, 5> n{1, 1, 1, 1, 1};
    const std::array<std::int64_t, 5> lo{1, 1, 1, 1, 1};
    std::array<std::int64_t, 5> hi{};
    for (int i = 0; i < k; ++i) {
        hi[i] = input.Counts[i];
    }
    SearchWatch watch(control, [&] { return LiteralPosition(n.data(), lo.data(), hi.data(), k); });
    bool empty = k <= 0;
    for (int i = 0; i < k; ++i) {
        empty = empty || input.Counts[i] < 1;
    }
    if (empty) {
        watch.Finish();
        return ranking;
    }
    for (;;) {
        watch.Tick();
        Extended total = Mul(input.Widths[0], n[0]);
        for (int i = 1; i < k; ++i) {
            total = Add(total, Mul(input.Widths[i], n[i]));
        }
        const double candidateWeight = StoreDouble(Mul(total, input.WeightPerWidth));
        // A weight equal to the limit still fits. Dividing only here means a master weight of 0
        // faults at the first fitting combination, not before.
        if (!(candidateWeight > input.UsableWeight)) {
            RankCandidate(ranking, values, Div(candidateWeight, input.MasterWeight), n.data(), k);
        }
        // Next combination in lexicographic order; the test before the increment keeps a
        // count of 2147483647 from overflowing.
        int i = k - 1;
        // With counts {2, 3}, {1, 3} resets the last row and steps to {2, 1}; after {2, 3} every
        // row resets, i reaches -1 and the loop ends.
        while (i >= 0 && n[i] == input.Counts[i]) {
            n[i--] = 1;
        }
        if (i < 0) {
            break;
        }
        ++n[i];
    }
    watch.Finish();
    return ranking;
}

}  // namespace slivra
