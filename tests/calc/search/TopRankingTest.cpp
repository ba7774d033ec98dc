#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/number/NumberText.h"
#include "calc/search/PlanSearch.h"
#include "calc/search/SearchBox.h"
#include "calc/search/TopRanking.h"
#include "tests/support/PlanSearchTableInput.h"
#include "tests/support/TopReadingRun.h"

namespace slivra {
namespace {

const std::vector<std::string> kManyDigits = {"0.3183098862", "0.2718281828", "0.4142135624",
                                              "0.5772156649", "0.6931471806"};

using Reading = TopReadingRun<TopRankingFact>;

Reading FromTheTop(const PlanSearchInput& input) {
    return RunTopReading<TopRankingFact>(
        input, [](const SearchBox& box, std::int32_t g, SearchWatch& watch, TopRankingFact& fact) {
            return TopRanking(box, g, watch, {}, fact);
        });
}

std::string Describe(const PlanRanking& ranking) { return DescribeSlots(ranking); }

// Wherever it answers, the reading from the top gives the literal search's ranking, on
// tables small enough for the literal search: many-decimal widths near the fit limit, where
// the best text rounds up on some coils and down on others.
TEST(TopRankingTest, AgreesWithTheLiteralSearchWhereverItAnswers) {
    std::vector<PlanSearchInput> tables;
    const std::vector<std::string> four(kManyDigits.begin(), kManyDigits.begin() + 4);
    const std::vector<std::string> three(kManyDigits.begin(), kManyDigits.begin() + 3);
    for (std::int32_t w = 17; w <= 29; w += 2) {
        tables.push_back(TableInput(510, w, kManyDigits, {12, 12, 12, 12, 12}));
        tables.push_back(TableInput(997, w + 7, four, {25, 25, 25, 25}));
    }
    // Seventeen significant digits: on no grid, read on a grid near them.
    const std::vector<std::string> near = {"0.31830988618379067", "0.27182818284590452",
                                           "0.41421356237309505"};
    for (std::int32_t w = 14; w <= 40; w += 2) {
        for (const std::int32_t g : {510, 2003}) {
            tables.push_back(TableInput(g, w, three, {80, 80, 80}));
        }
        tables.push_back(TableInput(997, w + 1, near, {80, 80, 80}));
    }
    int up = 0, down = 0, high = 0;
    for (const PlanSearchInput& input : tables) {
        const Reading reading = FromTheTop(input);
        if (!reading.Ranking) {
            continue;
        }
        const PlanRanking literal = LiteralPlanSearch(input);
        ASSERT_EQ(*reading.Ranking, literal)
            << "G " << input.MasterWeight << " UW " << input.UsableWeight << "\n top    "
            << Describe(*reading.Ranking) << "\n literal" << Describe(literal);
        up += reading.How == TopRankingFact::TextUp;
        down += reading.How == TopRankingFact::TextDown;
        high += reading.How == TopRankingFact::HighSlots;
    }
    // Every reading is met, so none passes for want of cases.
    EXPECT_GE(up, 5) << "of " << tables.size();
    EXPECT_GE(down, 5) << "of " << tables.size();
    EXPECT_GE(high, 5) << "of " << tables.size();
}

// Rows of width 1: many combinations weigh exactly the usable weight or exactly the weight
// where a ratio passes a text's value, so the reading's fit and threshold tests must take an
// equal weight in on one side and leave it out on the other. Checked against the pruned
// search alone, itself checked against the literal search on smaller tables.
TEST(TopRankingTest, AgreesWithThePrunedSearchWhereWeightsMeetTheirLimits) {
    const struct {
        std::int32_t G, W;
        std::vector<std::int32_t> Counts;
    } tables[] = {
        {510, 304, {565, 565, 538, 1}},   {510, 304, {565, 565, 538}},
        {510, 303, {565, 565, 538, 1}},   {510, 305, {600, 600, 600, 2}},
        {510, 306, {300, 300, 300, 300}}, {510, 305, {300, 300, 300, 300}},
        {510, 320, {400, 400, 400}},      {777, 400, {500, 500, 500}},
        {510, 307, {700, 700, 3}},        {510, 304, {200, 200, 200, 200, 200}},
    };
    int answered = 0;
    for (const auto& table : tables) {
        const std::vector<std::string> widths(table.Counts.size(), "1");
        const PlanSearchInput input = TableInput(table.G, table.W, widths, table.Counts);
        const Reading reading = FromTheTop(input);
        if (!reading.Ranking) {
            continue;
        }
        ++answered;
        SearchCost cost;
        const PlanRanking pruned = SearchPlans(input, {}, cost, SearchPaths::PrunedAlone());
        EXPECT_EQ(*reading.Ranking, pruned)
            << table.G << " / " << table.W << "\n top    " << Describe(*reading.Ranking)
            << "\n pruned " << Describe(pruned);
    }
    EXPECT_GE(answered, 5);
}

// A new best whose ratio is exactly the floor of the listed top: rows of 80 and 16 on a coil
// 1,700,002 wide (G a power of two, so every ratio is a double), where the first count of the
// first row already reaches the top and every new best has it. The top 64 grid units hold
// 4,000 combinations and only four new bests, so the new bests below them are chased; the
// fifth lies exactly on the listed floor, and the chase must keep it: all six last new bests
// read 1.0000, so losing it still reads as five of one text, with the wrong fifth slot.
TEST(TopRankingTest, ChasedNewBestOnTheListedFloorIsKept) {
    const PlanSearchInput input = TableInput(1024, 1700002, {"80", "16"}, {1000, 110000});
    ASSERT_EQ(FromTheTop(input).How, TopRankingFact::TextUp);
    SearchPaths fromTheTop = SearchPaths{}.Without(Shortcut::CountedTotals);
    fromTheTop.PrunedFirst = 0;
    SearchCost cost, alone;
    const PlanRanking top = SearchPlans(input, {}, cost, fromTheTop);
    const PlanRanking pruned = SearchPlans(input, {}, alone, SearchPaths::PrunedAlone());
    EXPECT_EQ(top, pruned) << "\n top    " << Describe(top) << "\n pruned " << Describe(pruned);
    EXPECT_EQ(pruned.Slots[4].CountsText, "1,106241");
}

// A reading whose watch has counted other work before it (as the counting reading's does)
// has its whole budget still: it answers where one on a fresh watch does.
TEST(TopRankingTest, AReadingAfterOtherWorkHasItsWholeBudget) {
    const PlanSearchInput input = TableInput(510, 305, kManyDigits, {1000, 1000, 1000, 1000, 1000});
    const std::optional<SearchBox> box = ClipSearchBox(input);
    ASSERT_TRUE(box);
    const SearchControl control;
    SearchWatch fresh(control, nullptr), busy(control, nullptr);
    busy.Tick(std::uint64_t{1} << 24);
    const std::optional<PlanRanking> first = TopRanking(*box, input.MasterWeight, fresh);
    ASSERT_TRUE(first);
    EXPECT_EQ(TopRanking(*box, input.MasterWeight, busy), first);
}

// Where the five last new bests differ in text, the best text has fewer than four
// combinations after the last new best above its value, and the first combinations of the
// literal order are not five new bests, there is nothing to read from the top.
TEST(TopRankingTest, DeclinesWhereItsFactsDoNotHold) {
    // The documented examples: five texts for the five new bests, and 0.9836 as the best text
    // of 10,2 with nothing after it above 0.9836.
    EXPECT_FALSE(FromTheTop(TableInput(510, 305, {"50"}, {12})).Ranking);
    EXPECT_FALSE(FromTheTop(TableInput(510, 305, {"10", "100"}, {12, 4})).Ranking);
}

// The hard tables, read from the top at a cost that follows the few combinations near the top,
// not the 10^15 combinations of the box.
TEST(TopRankingTest, HardTablesAreReadAtASmallCost) {
    for (const std::int32_t w : {306, 305}) {
        for (const std::int32_t n : {200, 1000}) {
            const Reading reading = FromTheTop(TableInput(510, w, kManyDigits, {n, n, n, n, n}));
            EXPECT_TRUE(reading.Ranking) << w << " " << n;
            EXPECT_LE(reading.Units, 40000u) << w << " " << n;
        }
    }
    // The best ratio just above the midpoint 0.99375 (high slots), and new bests that all keep
    // BestRatio at the double below 0.995 while their ratios pass it (text up).
    const struct {
        std::int32_t G, W;
        TopRankingFact How;
    } others[] = {{510, 320, TopRankingFact::HighSlots}, {777, 400, TopRankingFact::TextUp}};
    for (const auto& other : others) {
        for (const std::int32_t n : {300, 1000}) {
            const Reading reading =
                FromTheTop(TableInput(other.G, other.W, kManyDigits, {n, n, n, n, n}));
            EXPECT_TRUE(reading.Ranking) << other.W << " " << n;
            EXPECT_EQ(reading.How, other.How) << other.W << " " << n;
            EXPECT_LE(reading.Units, 400000u) << other.W << " " << n;
        }
    }
}

// At sizes beyond the literal search, the two ways of SearchPlans check each other: the pruned
// search alone, and the reading from the top that the hard tables take.
TEST(TopRankingTest, BothWaysOfTheSearchAgreeOnLargeHardTables) {
    for (const std::int32_t w : {306, 305}) {
        for (const std::int32_t n : {140, 150}) {
            const PlanSearchInput input = TableInput(510, w, kManyDigits, {n, n, n, n, n});
            SearchCost withShortcuts, alone;
            const PlanRanking fast = SearchPlans(input, {}, withShortcuts);
            const PlanRanking walked = SearchPlans(input, {}, alone, SearchPaths::PrunedAlone());
            EXPECT_EQ(fast, walked) << w << " " << n << "\n fast  " << Describe(fast) << "\n alone "
                                    << Describe(walked);
            const Reading reading = FromTheTop(input);
            EXPECT_TRUE(reading.Ranking) << w << " " << n;
            // The search's cost counts the pruned search's first budget and the reading's work.
            EXPECT_GE(withShortcuts.Units, SearchPaths{}.PrunedFirst + reading.Units)
                << w << " " << n;
        }
    }
}

}  // namespace
}  // namespace slivra
