#include "calc/search/RankingState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "calc/number/NumberText.h"
#include "calc/search/SearchBox.h"

// Two facts of the search's map (calc/search/README.md), proved there:
//
// TEXT-BETWEEN: for positive values FixedText is monotone, so a value between two that give
//     one four-decimal text gives it too.
// ONE-TEXT: while all five slots hold one text, a change that keeps it only moves counts and
//     BestRatio: it is made here, without formatting, and the counts texts of the slots it
//     fills are written when the ranking is next handed to RankCandidate or returned.

namespace slivra {

RankingState::RankingState(int rowCount, Extended masterWeight, bool oneText)
    : m_rowCount(rowCount),
      m_g(masterWeight),
      m_oneText(oneText),
      m_gSign(masterWeight > 0 ? 1 : -1) {
    UpdateThreshold();
}

double RankingState::BeatWeightFor(Extended threshold) const {
    return slivra::BeatWeight(threshold, m_g);
}

RankingState::Change RankingState::Offer(Extended ratio, const Counts& counts) {
    if (!(ratio > m_theta)) {
        return {-1, true};
    }
    auto& slots = m_ranking.Slots;
    const auto& values = m_slotValues.Values;
    if (m_uniform) {
        // All five texts are one text t of value v (ONE-TEXT). A ratio above BestRatio is a new
        // best formatted from its double; one at most BestRatio exceeds theta = v and goes to
        // slot 2. When that text is t again, the change only moves counts.
        const bool best = ratio > static_cast<Extended>(m_ranking.BestRatio);
        const double stored = static_cast<double>(ratio);
        if (FormatsToUniformText(best ? static_cast<Extended>(stored) : ratio)) {
            const int slot = best ? 0 : 1;
            for (int m = 4; m > slot; --m) {
                slots[m].CountsText = std::move(slots[m - 1].CountsText);
                m_slotCounts[m] = m_slotCounts[m - 1];
                m_countsPending[m] = m_countsPending[m - 1];
            }
            m_slotCounts[slot] = counts;
            m_countsPending[slot] = true;
            const bool kept = !best || stored == m_ranking.BestRatio;
            if (best) {
                m_ranking.BestRatio = stored;
            }
            if (!kept) {
                ++m_version;
            }
            UpdateThreshold();
            return {slot, kept};
        }
    }
    WriteCountsTexts();
    const double bestBefore = m_ranking.BestRatio;
    // The texts from the slot taken on move down by one place, so they all stay as they
    // were exactly when the new text and the old ones from there to slot 5 are one text:
    // one value, texts of one pattern being equal exactly when their values are.
    const bool lastFilled = !slots[4].IsEmpty();
    const Extended lastValue = values[4];
    const int slot = RankCandidate(m_ranking, m_slotValues, ratio, counts.data(), m_rowCount);
    if (slot < 0) {
        return {-1, true};
    }
    bool kept = m_ranking.BestRatio == bestBefore && lastFilled && values[slot] == lastValue;
    for (int j = slot + 1; j < 5 && kept; ++j) {
        kept = values[j] == lastValue;
    }
    if (!kept) {
        ++m_version;
    }
    UpdateThreshold();
    return {slot, kept};
}

const PlanRanking& RankingState::Ranking() {
    WriteCountsTexts();
    return m_ranking;
}

void RankingState::UpdateThreshold() {
    const auto& slots = m_ranking.Slots;
    const auto& values = m_slotValues.Values;
    m_theta = m_ranking.BestRatio;
    m_filled = slots[0].IsEmpty() ? 0 : 1;
    for (int j = 1; j < 5 && !slots[j].IsEmpty(); ++j) {
        m_theta = std::min(m_theta, values[j]);
        m_filled = j + 1;
    }
    m_uniform = m_oneText && m_filled == 5;
    for (int j = 1; j < 5 && m_uniform; ++j) {
        m_uniform = slots[j].RatioText == slots[0].RatioText;
    }
    if (m_uniform && m_uniformText != slots[0].RatioText) {
        m_uniformText = slots[0].RatioText;
        m_textLow = 1;
        m_textHigh = 0;
        FormatsToUniformText(values[1]);
    }
    if (m_theta != m_thresholdOf) {
        m_thresholdOf = m_theta;
        m_beatWeight = BeatWeightFor(m_theta);
    }
}

// Whether FixedText gives the value the slots' one text, known by TEXT-BETWEEN from the values
// between two that were formatted.
bool RankingState::FormatsToUniformText(Extended value) {
    if (m_textLow <= value && value <= m_textHigh) {
        return true;
    }
    if (FixedText(value, FixedPattern::Four) != m_uniformText) {
        return false;
    }
    if (m_textLow > m_textHigh) {
        m_textLow = m_textHigh = value;
    } else {
        m_textLow = std::min(m_textLow, value);
        m_textHigh = std::max(m_textHigh, value);
    }
    return true;
}

void RankingState::WriteCountsTexts() {
    for (int j = 0; j < 5; ++j) {
        if (!m_countsPending[j]) {
            continue;
        }
        m_ranking.Slots[j].CountsText = CountsText(m_slotCounts[j].data(), m_rowCount);
        m_countsPending[j] = false;
    }
}

}  // namespace slivra
