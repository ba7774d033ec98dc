#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "calc/number/Extended.h"

namespace slivra {

// One ranked plan, held as the texts the report shows. An empty RatioText marks an
// empty slot.
struct PlanSlot {
    std::string RatioText;   // "0.9836"
    std::string CountsText;  // "10,2"

    bool IsEmpty() const { return RatioText.empty(); }
    bool operator==(const PlanSlot&) const = default;
};

// Five slots, the best first; the filled slots always come first.
struct PlanRanking {
    std::array<PlanSlot, 5> Slots;
    double BestRatio = 0;

    bool operator==(const PlanRanking&) const = default;
};

// The counts joined by ",": {10, 2} -> "10,2".
std::string CountsText(const std::int32_t* counts, int rowCount);

// The values of the slots' ratio texts, kept beside them so that the second rule compares
// numbers: for every filled slot j, Values[j] is ParseNumberText(Slots[j].RatioText).
struct SlotValues {
    std::array<Extended, 5> Values{};
};

// The values of a ranking's texts, parsed: {"0.9836", ...} -> {0.9836, ...}.
SlotValues ParseSlotValues(const PlanRanking& ranking);

// Offers one fitting combination to the ranking, by the two rules in order: a ratio above
// BestRatio is the new best (slot 1, the others move down); otherwise the first filled slot
// among 2 to 5 whose text's value is below the ratio takes it. values is kept beside the
// texts. Returns the slot that took the combination (0 for slot 1 to 4 for slot 5), or -1
// when the ranking is unchanged.
int RankCandidate(PlanRanking& ranking, SlotValues& values, Extended candidateRatio,
                  const std::int32_t* counts, int rowCount);

// The same for a ranking whose values are read from its texts.
int RankCandidate(PlanRanking& ranking, Extended candidateRatio, const std::int32_t* counts,
                  int rowCount);

}  // namespace slivra
