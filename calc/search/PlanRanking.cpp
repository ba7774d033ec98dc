#include "calc/search/PlanRanking.h"

#include "calc/number/Arithmetic.h"
#include "calc/number/NumberText.h"

namespace slivra {

std::string CountsText(const std::int32_t* counts, int rowCount) {
    std::string text;
    for (int i = 0; i < rowCount; ++i) {
        if (i > 0) {
            text += ',';
        }
        text += IntText(counts[i]);
    }
    return text;
}

SlotValues ParseSlotValues(const PlanRanking& ranking) {
    SlotValues values;
    for (int j = 0; j < 5; ++j) {
        if (!ranking.Slots[j].IsEmpty()) {
            values.Values[j] = ParseNumberText(ranking.Slots[j].RatioText);
        }
    }
    return values;
}

int RankCandidate(PlanRanking& ranking, SlotValues& values, Extended candidateRatio,
                  const std::int32_t* counts, int rowCount) {
    auto& slots = ranking.Slots;
    auto& value = values.Values;
    // Writes the plan into slot j after moving slots j to 4 down by one place.
    const auto insert = [&](int j, std::string text) {
        for (int m = 4; m > j; --m) {
            slots[m] = std::move(slots[m - 1]);
            value[m] = value[m - 1];
        }
        value[j] = ParseNumberText(text);
        slots[j] = {std::move(text), CountsText(counts, rowCount)};
        return j;
    };
    if (candidateRatio > static_cast<Extended>(ranking.BestRatio)) {
        ranking.BestRatio = StoreDouble(candidateRatio);
        return insert(0, FixedText(ranking.BestRatio, FixedPattern::Four));
    }
    // Slots 2 to 5 compare with the value of their four-decimal text, not with the ratio of
    // the plan they hold; an empty slot is passed over and never filled here.
    for (int j = 1; j < 5; ++j) {
        if (!slots[j].IsEmpty() && value[j] < candidateRatio) {
            return insert(j, FixedText(candidateRatio, FixedPattern::Four));
        }
    }
    return -1;
}

int RankCandidate(PlanRanking& ranking, Extended candidateRatio, const std::int32_t* counts,
                  int rowCount) {
    SlotValues values = ParseSlotValues(ranking);
    return RankCandidate(ranking, values, candidateRatio, counts, rowCount);
}

}  // namespace slivra
