#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "calc/number/Extended.h"
#include "calc/search/PlanRanking.h"

namespace slivra {

// The ranking a plan search builds, with what it keeps beside it: the slots' text values,
// the threshold theta that a ratio must exceed to change the ranking, the weight where the
// ratio passes theta, and a version that counts the changes of BestRatio or of a text.
// Every change goes through RankCandidate except those that leave all five texts as one
// text, which only move counts and BestRatio and are made here; the counts texts of the
// slots they fill are written when the ranking is next handed to RankCandidate or read.
//   RankingState(1, 510): Offer(0.9836, {6}) -> slot 0, not kept; Theta() -> 0.9836
class RankingState {
  public:
    using Counts = std::array<std::int32_t, 5>;

    // An empty ranking for combinations of rowCount rows (1 to 5) on a master weight G,
    // finite and not 0. Without oneText every change goes through RankCandidate.
    RankingState(int rowCount, Extended masterWeight, bool oneText = true);

    struct Change {
        int Slot;   // the slot that took the combination, 0 to 4; -1 when nothing changed
        bool Kept;  // BestRatio and all five texts stayed as they were (a replay)
    };

    // Offers a fitting combination with this ratio and these counts to the ranking; returns
    // the slot that took it and whether BestRatio and all five texts stayed as they were.
    // A ratio not above Theta() changes nothing: {-1, true}.
    Change Offer(Extended ratio, const Counts& counts);

    // min(BestRatio, the values of the filled slots 2 to 5): a ratio changes the ranking
    // exactly when it exceeds this.
    Extended Theta() const { return m_theta; }
    // The weight where the ratio passes theta: the least double whose ratio exceeds theta
    // where G > 0, the greatest where G < 0.
    double BeatWeight() const { return m_beatWeight; }
    // The same for another threshold.
    double BeatWeightFor(Extended threshold) const;
    // The ratio of a candidate weight: fl(weight / G).
    Extended Ratio(double weight) const { return static_cast<Extended>(weight) / m_g; }

    double BestRatio() const { return m_ranking.BestRatio; }
    // The filled slots, counted from slot 1 (the filled slots come first).
    int Filled() const { return m_filled; }
    // A slot's ratio text ("" when empty) and its value.
    const std::string& RatioText(int slot) const { return m_ranking.Slots[slot].RatioText; }
    Extended Value(int slot) const { return m_slotValues.Values[slot]; }
    // Counts the offers that changed BestRatio or a text.
    std::uint64_t Version() const { return m_version; }

    // The ranking with every counts text written.
    const PlanRanking& Ranking();

  private:
    void UpdateThreshold();
    bool FormatsToUniformText(Extended value);
    void WriteCountsTexts();

    int m_rowCount;
    Extended m_g;
    bool m_oneText;
    int m_gSign;
    PlanRanking m_ranking;
    SlotValues m_slotValues;  // the slot texts' values, beside the texts
    Extended m_theta = 0;
    double m_beatWeight = 0;
    Extended m_thresholdOf = -1;  // the theta m_beatWeight belongs to
    int m_filled = 0;
    std::uint64_t m_version = 0;
    // While all five slots hold one text, a change that keeps it is made here and not by
    // RankCandidate, and the counts texts of the slots it fills are written later.
    bool m_uniform = false;
    std::string m_uniformText;
    Extended m_textLow = 1, m_textHigh = 0;  // values seen to format to m_uniformText
    std::array<Counts, 5> m_slotCounts{};
    std::array<bool, 5> m_countsPending{};
};

}  // namespace slivra
