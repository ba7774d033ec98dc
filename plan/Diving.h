#pragma once

#include <optional>
#include <stop_token>
#include <vector>

#include "plan/Pattern.h"
#include "plan/PlanModel.h"
#include "plan/Relaxation.h"

namespace slivra::plan {

// How much a dive fixes at each step: every pattern's whole coils, or the largest pattern's
// only (slower, and it commits less at once: where the first runs into an order it can no
// longer meet, the second often does not).
enum class DiveStep { EveryWholeCoil, LargestPattern };

// A whole-coil plan by diving: coils the relaxation takes whole are fixed (as `step` says),
// else one coil of its largest pattern; the column generation then runs again on what the fixed
// coils leave of the orders and the stock, until every order's low is met. The patterns a plan of
// whole coils needs are often not the relaxation's own, and each dive finds those of what is left.
// Nothing where the dive runs out of stock, time or patterns; `patterns` gains every pattern the
// dives generated.
std::optional<CoilPlan> DiveForPlan(const PlanModel& model, const RelaxationLimits& limits,
                                    std::vector<Pattern>& patterns,
                                    DiveStep step = DiveStep::EveryWholeCoil);

// A whole-coil plan at once, with no solver: coil after coil, the pattern that fills a coil
// with most of the width of strips still wanted (a knapsack over what is short), on the coil
// type with most such width per unit of objective, repeated while every order in it stays
// short. Nothing where stock runs out first. The patterns it makes join `patterns`.
std::optional<CoilPlan> GreedyPlan(const PlanModel& model, std::vector<Pattern>& patterns);

struct GreedyLimits {
    int Passes = 0;
    SolverClock::time_point Deadline;      // no pass starts after it
    SolverClock::time_point PassDeadline;  // a pass not done by then is dropped
    std::stop_token Stop;
    // A plan at or below this objective (exact units) ends the passes.
    __int128 Enough = 0;
};

// Greedy plans again and again, each order's strips worth more in the knapsack the more waste
// they came with in the pass before (the waste of a coil shared over its strips by size): the
// orders a pass leaves to the last, wasteful coils are placed early in the next, among the full
// coils. The best plan of the passes, nothing where none was made; the patterns of every pass
// join `patterns`. The same passes give the same plan: only the deadline or a stop cuts them.
std::optional<CoilPlan> CorrectedGreedyPlan(const PlanModel& model, std::vector<Pattern>& patterns,
                                            const GreedyLimits& limits);

// What is left of the model once the plan's coils are cut: each order's range less what they
// make (its low no less than 0), each stock count less the coils used.
PlanModel ResidualModel(const PlanModel& model, const CoilPlan& fixed);

}  // namespace slivra::plan
