/*
 * Checks how strip plans are ranked into five slots, each holding a ratio and the plan's counts as
 * text. Whole searches come first, the literal search and SearchPlans held to the same expected
 * slots. RankCandidate then gets single offers on prepared rankings, which it changes in place.
 * The last test goes through the form, where each filled slot becomes a column of the grid.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "calc/number/NumberText.h"
#include "calc/search/PlanSearch.h"
#include "tests/calc/CalcFixture.h"

namespace slivra {
namespace {

using Slots = std::array<PlanSlot, 5>;

// The search input on the start coil 510 / 305 for rows given as (width, theoretical count).
PlanSearchInput StartCoilInput(std::initializer_list<std::pair<Extended, std::int32_t>> rows) {
    std::vector<Extended> widths;
    std::vector<std::int32_t> counts;
    for (const auto& [width, count] : rows) {
        widths.push_back(width);
        counts.push_back(count);
    }
    return MakePlanSearchInput(510, 305, widths, counts);
}

struct SearchCase {
    const char* Name;
    PlanSearchInput Input;
    // The member hides the alias of the same name, so the type is written with its namespace.
    slivra::Slots Slots;
};

TEST(RankingTest, SearchRanksTheFiveBest) {
    // A ratio is the plan's total width over 305: six strips of 50 give 300 / 305 = 0.9836, and a
    // seventh would not fit. The exact 0.98360... is greater than the text 0.9836, which lets a
    // plan go ahead of one of equal weight. Each row needs at least one strip, so a count of 0 or
    // less leaves no plan.
    const SearchCase cases[] = {
        {"one row: every fit is a new best, 1 pushed out",
         StartCoilInput({{50, 12}}),
         {{{"0.9836", "6"}, {"0.8197", "5"}, {"0.6557", "4"}, {"0.4918", "3"}, {"0.3279", "2"}}}},
        {"two rows: rule 2 insertions pushed out later",
         StartCoilInput({{10, 12}, {100, 4}}),
         {{{"0.9836", "10,2"},
           {"0.9508", "9,2"},
           {"0.9180", "8,2"},
           {"0.8852", "7,2"},
           {"0.8525", "6,2"}}}},
        {"equal weights: 2,1 ahead of 1,2, two empty slots",
         StartCoilInput({{100, 4}, {100, 4}}),
         {{{"0.9836", "2,1"}, {"0.9836", "1,2"}, {"0.6557", "1,1"}, {}, {}}}},
        {"a row of count 0 leaves the ranking empty", StartCoilInput({{10, 6}, {10, 0}}), {}},
        {"a negative count too", StartCoilInput({{10, -3}, {10, 6}}), {}},
        {"no rows", StartCoilInput({}), {}},
        {"one strip wider than the usable width", StartCoilInput({{400, 2}}), {}},
    };
    for (const SearchCase& c : cases) {
        EXPECT_EQ(LiteralPlanSearch(c.Input).Slots, c.Slots) << c.Name;
        EXPECT_EQ(SearchPlans(c.Input).Slots, c.Slots) << c.Name << " (SearchPlans)";
    }
}

TEST(RankingTest, FitTestAcceptsAWeightEqualToTheUsableWeight) {
    // W 10, G 500: usable weight 400, 50 per width unit; 8 units weigh exactly 400.
    const Extended widths[] = {4};
    const std::int32_t counts[] = {3};
    const PlanSearchInput input = MakePlanSearchInput(500, 10, widths, counts);
    // Two strips of 4 weigh 8 * 50 = 400 and must pass, giving 8 / 10 = 0.8000; a strict
    // comparison would leave the single strip in the lead.
    const Slots expected{{{"0.8000", "2"}, {"0.4000", "1"}, {}, {}, {}}};
    EXPECT_EQ(LiteralPlanSearch(input).Slots, expected);
}

// A ranking of the given slots whose BestRatio is slot 1's text value.
PlanRanking RankingOf(const Slots& slots, double bestRatio) {
    PlanRanking ranking;
    ranking.Slots = slots;
    ranking.BestRatio = bestRatio;
    return ranking;
}

struct RankCase {
    const char* Name;
    Extended Ratio;
    int Slot;  // the slot that took it, 0 to 4, or -1
    Slots After;
};

TEST(RankingTest, SecondRuleComparesWithTheTextsOfFilledSlots) {
    // An offer must be strictly greater than a slot's text value: 0.65571 beats 0.6557 and takes
    // index 1, while 0.5 does not beat 0.5000. An offer below the last filled slot returns -1 even
    // with two slots free.
    const Slots before{{{"0.9000", "9"}, {"0.6557", "6"}, {"0.5000", "5"}, {}, {}}};
    const std::int32_t counts[] = {7, 1};
    const RankCase cases[] = {
        {"above slot 2's text value though below the ratio it stands for",
         0.65571L,
         1,
         {{{"0.9000", "9"}, {"0.6557", "7,1"}, {"0.6557", "6"}, {"0.5000", "5"}, {}}}},
        {"equal to slot 3's text value displaces nothing", 0.5L, -1, before},
        {"below every filled slot: the empty slots stay empty", 0.1L, -1, before},
        {"new best",
         0.95L,
         0,
         {{{"0.9500", "7,1"}, {"0.9000", "9"}, {"0.6557", "6"}, {"0.5000", "5"}, {}}}},
    };
    for (const RankCase& c : cases) {
        PlanRanking ranking = RankingOf(before, 0.9);
        EXPECT_EQ(RankCandidate(ranking, c.Ratio, counts, 2), c.Slot) << c.Name;
        EXPECT_EQ(ranking.Slots, c.After) << c.Name;
    }
}

TEST(RankingTest, FullRankingDropsSlotFive) {
    const Slots full{{{"0.9", "9"}, {"0.8", "8"}, {"0.7", "7"}, {"0.6", "6"}, {"0.5", "5"}}};
    const std::int32_t counts[] = {3};
    // Both offers go to one ranking: 0.55 replaces the 0.5 in the last slot, then 0.95 moves the
    // others down and pushes that 0.55 out. Moved slots keep their text, so 0.9 does not become
    // 0.9000.
    PlanRanking ranking = RankingOf(full, 0.9);
    EXPECT_EQ(RankCandidate(ranking, 0.55L, counts, 1), 4);
    const Slots afterFifth{
        {{"0.9", "9"}, {"0.8", "8"}, {"0.7", "7"}, {"0.6", "6"}, {"0.5500", "3"}}};
    EXPECT_EQ(ranking.Slots, afterFifth);
    EXPECT_EQ(RankCandidate(ranking, 0.95L, counts, 1), 0);
    const Slots afterBest{
        {{"0.9500", "3"}, {"0.9", "9"}, {"0.8", "8"}, {"0.7", "7"}, {"0.6", "6"}}};
    EXPECT_EQ(ranking.Slots, afterBest);
    EXPECT_EQ(ranking.BestRatio, static_cast<double>(0.95L));
}

// The values kept beside the texts follow every move of the texts: after each offer they are
// the values the texts parse to, and the search that keeps them ranks as one that parses.
TEST(RankingTest, KeptValuesFollowTheTexts) {
    PlanRanking kept;
    PlanRanking parsed;
    SlotValues values;
    // The first five are each a new best, 0.35 and 0.45 go into the middle, and 0.25 is refused by
    // the 0.3000 then in slot 5.
    const Extended ratios[] = {0.1L,  0.2L,  0.3L,  0.4L, 0.5L,     0.35L,
                               0.45L, 0.25L, 0.32L, 0.6L, 0.40001L, 0.40004L};
    for (const Extended ratio : ratios) {
        // The count is a label with the digits the text loses: 0.40004 gives 40004 beside the text
        // 0.4000.
        const std::int32_t counts[] = {static_cast<std::int32_t>(ratio * 100000 + 0.5L)};
        const int slot = RankCandidate(kept, values, ratio, counts, 1);
        EXPECT_EQ(slot, RankCandidate(parsed, ratio, counts, 1)) << static_cast<double>(ratio);
        EXPECT_EQ(kept, parsed);
        for (int j = 0; j < 5; ++j) {
            if (!kept.Slots[j].IsEmpty()) {
                EXPECT_EQ(values.Values[j], ParseNumberText(kept.Slots[j].RatioText)) << j;
            }
        }
    }
    const Slots expected{{{"0.6000", "60000"},
                          {"0.5000", "50000"},
                          {"0.4500", "45000"},
                          {"0.4000", "40004"},
                          {"0.4000", "40001"}}};
    EXPECT_EQ(kept.Slots, expected);
}

TEST(RankingTest, CountsTextJoinsWithCommas) {
    const std::int32_t counts[] = {10, 2, -1};
    EXPECT_EQ(CountsText(counts, 0), "");
    EXPECT_EQ(CountsText(counts, 1), "10");
    EXPECT_EQ(CountsText(counts, 3), "10,2,-1");
}

using RankingClickTest = CalcFixture;

TEST_F(RankingClickTest, ClickWritesTheRankedPlansIntoTheirColumns) {
    SetRow(1, "100", "600");
    SetRow(2, "100", "600");
    // Filled beforehand so that a column left alone can be told from one cleared.
    for (int col = 4; col <= 8; ++col) {
        m_state.SetCellText(col, 1, "old");
    }
    Click();
    // A strip of 100 weighs 510 * 100 / 305 = 167.21, and 600 / 167.21 = 3.59 comes out as 4. Plan
    // cells hold the count and the weight of that many strips.
    EXPECT_EQ(Cell(3, 1), "4");
    EXPECT_EQ(Cell(4, 1), "2|334.43");
    EXPECT_EQ(Cell(4, 2), "1|167.21");
    EXPECT_EQ(Cell(5, 1), "1|167.21");
    EXPECT_EQ(Cell(5, 2), "2|334.43");
    EXPECT_EQ(Cell(6, 1), "1|167.21");
    EXPECT_EQ(Cell(6, 2), "1|167.21");
    // The two empty slots leave their columns as they were.
    EXPECT_EQ(Cell(7, 1), "old");
    EXPECT_EQ(Cell(8, 1), "old");
}

}  // namespace
}  // namespace slivra
