#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "calc/number/NumberText.h"
#include "calc/search/PlanRanking.h"
#include "calc/search/RankingState.h"

namespace slivra {
namespace {

// theta as the ranking defines it: min(BestRatio, the values of the filled slots 2 to 5).
Extended ThetaOf(const PlanRanking& ranking) {
    Extended theta = ranking.BestRatio;
    for (int j = 1; j < 5 && !ranking.Slots[j].IsEmpty(); ++j) {
        theta = std::min(theta, ParseNumberText(ranking.Slots[j].RatioText));
    }
    return theta;
}

bool TextsAndBestEqual(const PlanRanking& a, const PlanRanking& b) {
    for (int j = 0; j < 5; ++j) {
        if (a.Slots[j].RatioText != b.Slots[j].RatioText) {
            return false;
        }
    }
    return a.BestRatio == b.BestRatio;
}

bool AllFiveOneText(const PlanRanking& ranking) {
    for (int j = 0; j < 5; ++j) {
        if (ranking.Slots[j].IsEmpty() ||
            ranking.Slots[j].RatioText != ranking.Slots[0].RatioText) {
            return false;
        }
    }
    return true;
}

struct Sequence {
    const char* Name;
    std::vector<Extended> Ratios;
    bool OneText;  // the five slots come to hold one text and changes keep it
};

// Ratios within one four-decimal band (all "0.5001"), new bests and slot-2 changes mixed,
// then a new best of another text, a change below it and the band again.
std::vector<Extended> OneTextBand() {
    std::vector<Extended> ratios = {0.50012L, 0.50010L, 0.50013L, 0.50011L, 0.50014L};
    for (int i = 0; i < 40; ++i) {
        ratios.push_back(0.50006L + 0.0000021L * ((i * 17) % 41));
    }
    for (const Extended r : {0.6L, 0.50009L, 0.5L, 0.6000001L, 0.60004L, 0.50011L, 0.6L}) {
        ratios.push_back(r);
    }
    return ratios;
}

// Random ratios in bands of one text each ("0.3000", "0.5000", "0.9836") and one that
// straddles two texts ("0.7000" and "0.7001").
std::vector<Extended> RandomBands(std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::vector<Extended> ratios;
    const Extended bands[] = {0.30001L, 0.50001L, 0.70003L, 0.98360L};
    for (int i = 0; i < 3000; ++i) {
        const Extended base = bands[rng() % 4];
        ratios.push_back(base + static_cast<Extended>(rng() % 480) * 1e-7L);
    }
    return ratios;
}

const std::vector<Sequence>& Sequences() {
    static const std::vector<Sequence> sequences = {
        {"rising: every ratio a new best", {0.1L, 0.2L, 0.3L, 0.4L, 0.5L, 0.6L, 0.7L}, false},
        {"the second rule and empty slots",
         {0.9L, 0.1L, 0.5L, 0.65571L, 0.5L, 0.95L, 0.4L, 0.45L, 0.99L},
         false},
        {"one text", OneTextBand(), true},
        {"random ratios in narrow bands", RandomBands(7), true},
    };
    return sequences;
}

// Every offer through the state changes the ranking as RankCandidate does on its own, and the
// state reports the slot, the kept flag, theta and its beat weight as the ranking stands. Read
// after every offer or only at the end, the counts texts come out the same.
TEST(RankingStateTest, OffersRankAsRankCandidateDoes) {
    constexpr Extended kMasterWeight = 510;
    for (const bool readEachTime : {false, true}) {
        for (const Sequence& sequence : Sequences()) {
            const char* name = sequence.Name;
            RankingState state(2, kMasterWeight);
            PlanRanking direct;
            bool sawOneTextKept = false;
            std::uint64_t version = 0;
            for (std::size_t i = 0; i < sequence.Ratios.size(); ++i) {
                const Extended ratio = sequence.Ratios[i];
                const RankingState::Counts counts{static_cast<std::int32_t>(i + 1),
                                                  static_cast<std::int32_t>(i % 7)};
                const PlanRanking before = direct;
                const Extended theta = state.Theta();
                ASSERT_EQ(theta, ThetaOf(before)) << name << " offer " << i;
                const int slot = RankCandidate(direct, ratio, counts.data(), 2);
                // A ratio changes the ranking exactly when it exceeds theta.
                ASSERT_EQ(slot >= 0, ratio > theta) << name << " offer " << i;
                const RankingState::Change change = state.Offer(ratio, counts);
                ASSERT_EQ(change.Slot, slot) << name << " offer " << i;
                const bool kept = TextsAndBestEqual(before, direct);
                ASSERT_EQ(change.Kept, kept) << name << " offer " << i;
                sawOneTextKept = sawOneTextKept || (slot >= 0 && kept && AllFiveOneText(before));
                version += kept ? 0 : 1;
                ASSERT_EQ(state.Version(), version) << name << " offer " << i;
                ASSERT_EQ(state.BestRatio(), direct.BestRatio) << name << " offer " << i;
                ASSERT_EQ(state.BeatWeight(), state.BeatWeightFor(state.Theta())) << name;
                int filled = 0;
                for (int j = 0; j < 5; ++j) {
                    ASSERT_EQ(state.RatioText(j), direct.Slots[j].RatioText) << name << " " << j;
                    if (!direct.Slots[j].IsEmpty()) {
                        ASSERT_EQ(state.Value(j), ParseNumberText(direct.Slots[j].RatioText));
                        filled = j + 1;
                    }
                }
                ASSERT_EQ(state.Filled(), filled) << name << " offer " << i;
                if (readEachTime) {
                    ASSERT_EQ(state.Ranking(), direct) << name << " offer " << i;
                }
            }
            EXPECT_EQ(state.Ranking(), direct) << name;
            EXPECT_EQ(sawOneTextKept, sequence.OneText) << name;
        }
    }
}

// The beat weight is the double where the ratio passes the threshold: its ratio exceeds it and
// the next double inwards does not.
TEST(RankingStateTest, BeatWeightIsWhereTheRatioPassesTheThreshold) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    for (const Extended g : {510.0L, 997.0L, -510.0L}) {
        const RankingState state(3, g);
        for (const Extended threshold : {0.0L, 1.0L / 3, 0.5L, 0.98361L, 1.25L}) {
            const double weight = state.BeatWeightFor(threshold);
            const double inward = std::nextafter(weight, g > 0 ? -kInfinity : kInfinity);
            EXPECT_GT(state.Ratio(weight), threshold) << g << " " << threshold;
            EXPECT_FALSE(state.Ratio(inward) > threshold) << g << " " << threshold;
        }
    }
}

}  // namespace
}  // namespace slivra
