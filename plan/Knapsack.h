#pragma once

#include <cstdint>
#include <vector>

namespace slivra::plan {

// The pattern question of the column generation: which strip counts a_i, 0 <= a_i <= Most_i,
// give the greatest value sum Value_i a_i with MinFill <= sum Size_i a_i <= Capacity and
// sum a_i <= Knives. Sizes and capacities are grid steps, so "fits" is exact; values are the
// solver's prices.
struct KnapsackItem {
    std::int64_t Size = 1;
    double Value = 0;
    long Most = 0;
};

struct Knapsack {
    std::vector<KnapsackItem> Items;
    std::int64_t Capacity = 0;
    std::int64_t MinFill = 0;
    long Knives = 0;
};

struct KnapsackResult {
    bool Found = false;   // some counts meet the fill and knife limits
    bool Proved = false;  // Value is the greatest there is
    double Value = 0;
    std::vector<long> Counts;  // one for each item
};

// Solves by dynamic programming over the grid totals where the grid is coarse enough
// (capacity x knife layers x items within a few million steps), otherwise by depth-first
// branch and bound in order of value per grid step. Past `budget` branch-and-bound nodes it
// returns the best counts found with Proved false. Ties go to the counts found first, so the
// answer is the same on every run.
//   sizes 3, 5; values 4, 7; most 9, 9; capacity 11, knives 9 -> counts {2, 1}, value 15
KnapsackResult SolveKnapsack(const Knapsack& problem, std::uint64_t budget);

// The two methods, for the tests that hold one against the other.
KnapsackResult SolveKnapsackByGrid(const Knapsack& problem);
KnapsackResult SolveKnapsackByBranching(const Knapsack& problem, std::uint64_t budget);

}  // namespace slivra::plan
