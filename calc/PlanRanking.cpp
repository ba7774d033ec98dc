#include "calc/PlanRanking.h"

#include "calc/Arithmetic.h"
#include "calc/NumberText.h"

namespace slivra {

std::string CountsText(const std::int32_t* counts, int rowCount) {
    std::string text;
    for (int i = 0; i < rowCount; ++i) {
        if (i > 0) text += ',';
        text += IntText(counts[i]);
    }
    return text;
}

bool RankCandidate(PlanRanking& ranking, Extended candidateRatio, const std::int32_t* counts,
                   int rowCount) {
    auto& slots = ranking.Slots;
    if (candidateRatio > static_cast<Extended>(ranking.BestRatio)) {
        ranking.BestRatio = StoreDouble(candidateRatio);
        for (int j = 4; j > 0; --j) slots[j] = std::move(slots[j - 1]);
        slots[0] = {FixedText(ranking.BestRatio, FixedPattern::Four),
                    CountsText(counts, rowCount)};
        return true;
    }
    // Slots 2 to 5 compare with the value of their four-decimal text, not with the ratio of
    // the plan they hold; an empty slot is passed over and never filled here.
    for (int j = 1; j < 5; ++j) {
        if (slots[j].IsEmpty() || !(ParseNumberText(slots[j].RatioText) < candidateRatio))
            continue;
        for (int m = 4; m > j; --m) slots[m] = std::move(slots[m - 1]);
        slots[j] = {FixedText(candidateRatio, FixedPattern::Four), CountsText(counts, rowCount)};
        return true;
    }
    return false;
}

}  // namespace slivra
