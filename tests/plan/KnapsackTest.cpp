// The pattern question answered by the grid and by branching, each against every count vector.
#include <gtest/gtest.h>

#include <random>

#include "plan/Knapsack.h"

namespace slivra::plan {
namespace {

// The greatest value over every count vector, or nothing where none meets the limits.
std::optional<double> BestByListing(const Knapsack& problem, std::size_t item = 0,
                                    std::int64_t fill = 0, long strips = 0, double value = 0) {
    // Capacity and knives are kept on the way down, but the least fill can be judged only here,
    // since any later item could still have raised the fill.
    if (item == problem.Items.size()) {
        if (fill >= problem.MinFill) {
            return value;
        }
        return std::nullopt;
    }
    std::optional<double> best;
    const KnapsackItem& it = problem.Items[item];
    // Starts at 0 so that an item can be left out, and stops at the first count over a limit, as a
    // larger one only takes more room and more knives.
    for (long n = 0;
         n <= it.Most && fill + n * it.Size <= problem.Capacity && strips + n <= problem.Knives;
         ++n) {
        const auto found = BestByListing(problem, item + 1, fill + n * it.Size, strips + n,
                                         value + it.Value * static_cast<double>(n));
        // The first find is taken whatever its value, because the best may be negative when a
        // least fill forces poor items in.
        if (found && (!best || *found > *best)) {
            best = found;
        }
    }
    return best;
}

// The counts meet the limits and are worth what the result says.
void ExpectCountsHold(const Knapsack& problem, const KnapsackResult& result) {
    // Asserted, since the loop indexes both lists together.
    ASSERT_EQ(result.Counts.size(), problem.Items.size());
    std::int64_t fill = 0;
    long strips = 0;
    double value = 0;
    for (std::size_t i = 0; i < problem.Items.size(); ++i) {
        EXPECT_GE(result.Counts[i], 0);
        EXPECT_LE(result.Counts[i], problem.Items[i].Most);
        fill += result.Counts[i] * problem.Items[i].Size;
        strips += result.Counts[i];
        value += static_cast<double>(result.Counts[i]) * problem.Items[i].Value;
    }
    EXPECT_LE(fill, problem.Capacity);
    EXPECT_GE(fill, problem.MinFill);
    EXPECT_LE(strips, problem.Knives);
    EXPECT_NEAR(value, result.Value, 1e-9);
}

TEST(KnapsackTest, WorkedExample) {
    // Items are size, value and most; then come capacity, least fill and knives. Two of size 3 and
    // one of 5 fill 11 exactly and are worth 2 x 4 + 7 = 15, against 14 for two of 5 and 12 for
    // three of 3.
    const Knapsack problem{{{3, 4, 9}, {5, 7, 9}}, 11, 0, 9};
    for (const KnapsackResult& result :
         {SolveKnapsackByGrid(problem), SolveKnapsackByBranching(problem, 1'000'000)}) {
        EXPECT_TRUE(result.Found && result.Proved);
        EXPECT_EQ(result.Counts, (std::vector<long>{2, 1}));
        EXPECT_DOUBLE_EQ(result.Value, 15);
    }
}

TEST(KnapsackTest, NoCountsReachTheLeastFill) {
    // Strips of 4 and 6 in a coil that must carry 9 to 9: no sum of them is 9.
    const Knapsack problem{{{4, 1, 5}, {6, 1, 5}}, 9, 9, 5};
    EXPECT_FALSE(SolveKnapsackByGrid(problem).Found);
    EXPECT_FALSE(SolveKnapsackByBranching(problem, 1'000'000).Found);
}

class RandomKnapsackTest : public testing::TestWithParam<unsigned> {};

// Random problems with negative values, least fills and knife limits that bind.
TEST_P(RandomKnapsackTest, BothMethodsFindTheBest) {
    std::mt19937 random(GetParam());
    const auto pick = [&](long low, long high) {
        return std::uniform_int_distribution<long>(low, high)(random);
    };
    Knapsack problem;
    problem.Capacity = pick(10, 60);
    // About one problem in three gets a least fill above or at 0 drawn at random; the others have
    // none.
    problem.MinFill = pick(0, 2) == 0 ? pick(0, problem.Capacity) : 0;
    problem.Knives = pick(1, 8);
    const long items = pick(1, 5);
    for (long i = 0; i < items; ++i) {
        // Values are quarters from -0.75 to 3, which a double holds exactly. The braces matter:
        // they fix the draws' order from left to right, so a seed gives the same sequence of
        // draws.
        problem.Items.push_back({pick(2, 20), static_cast<double>(pick(-3, 12)) / 4.0, pick(0, 6)});
    }
    const std::optional<double> best = BestByListing(problem);
    for (const KnapsackResult& result :
         {SolveKnapsackByGrid(problem), SolveKnapsackByBranching(problem, 1'000'000)}) {
        // Where the listing finds nothing, both methods must say so, and still as a proved answer.
        ASSERT_EQ(result.Found, best.has_value());
        EXPECT_TRUE(result.Proved);
        if (best) {
            EXPECT_NEAR(result.Value, *best, 1e-9);
            // Several count vectors can share the best value, so the counts are checked against
            // the limits and not against one expected vector.
            ExpectCountsHold(problem, result);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKnapsackTest, testing::Range(1u, 201u),
                         [](const testing::TestParamInfo<unsigned>& info) {
                             return "seed" + std::to_string(info.param);
                         });

// Thirty items of nearly equal worth give far more combinations than a budget of 100 can settle.
// The result must then still carry counts but not claim that they are the best.
TEST(KnapsackTest, BranchingPastItsBudgetSaysSo) {
    Knapsack problem{{}, 100'000, 0, 1000};
    for (long i = 0; i < 30; ++i) {
        problem.Items.push_back({997 + 13 * i, 1.0 + 0.01 * static_cast<double>(i % 7), 50});
    }
    const KnapsackResult result = SolveKnapsackByBranching(problem, 100);
    EXPECT_FALSE(result.Proved);
    EXPECT_TRUE(result.Found);
}

}  // namespace
}  // namespace slivra::plan
