#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "calc/Extended.h"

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

// Offers one fitting combination to the ranking, by the two rules in order: a ratio above
// BestRatio is the new best (slot 1, the others move down); otherwise the first filled slot
// among 2 to 5 whose text's value is below the ratio takes it. Returns whether the
// ranking changed.
bool RankCandidate(PlanRanking& ranking, Extended candidateRatio, const std::int32_t* counts,
                   int rowCount);

}  // namespace slivra
