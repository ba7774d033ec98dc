#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "plan/Job.h"
#include "plan/Pattern.h"
#include "plan/PlanModel.h"
#include "plan/Solver.h"

namespace slivra::plan {

// The whole-coil search over given patterns: the integer programme of the relaxation's rows,
// started from the better of `found` (a plan of these patterns, say from a dive) and a rounding
// of the relaxation (each pattern's coils rounded down, then the orders still short filled a
// coil at a time). A plan at `enough` (a proved bound, exact units) ends it. Every plan it
// keeps has passed the exact check; `kept` hears of each one it keeps as its best so far.
struct WholeCoilResult {
    std::optional<CoilPlan> Best;
    bool Proved = false;      // no plan over these patterns is better
    bool Infeasible = false;  // no plan over these patterns meets every order: proved
    double Bound = 0;         // no plan over these patterns is below it
    // A solver's plan that failed the exact check, and why.
    std::optional<std::string> CheckFailure;
};

WholeCoilResult SearchWholeCoils(const Job& job, const PlanModel& model,
                                 const std::vector<Pattern>& patterns,
                                 const std::vector<double>& relaxed,
                                 const std::optional<CoilPlan>& found, __int128 enough,
                                 IntegerLimits limits,
                                 const std::function<void(const CoilPlan&)>& kept = {});

// Among the plans of no greater objective than `plan`, one of fewer patterns where the search
// finds it within the limits; `plan` itself otherwise.
CoilPlan FewerPatterns(const Job& job, const PlanModel& model, const std::vector<Pattern>& patterns,
                       const CoilPlan& plan, const IntegerLimits& limits);

// The plan's objective in the model's exact units (mg, or cost in 10^-12).
__int128 ExactObjective(const PlanModel& model, const CoilPlan& plan);

// The greatest common divisor of the coils' objectives, exact units: every plan's objective is
// a whole multiple of it.
__int128 ObjectiveStep(const PlanModel& model);
// The doubles' objective of one exact unit: mg to kg, or 10^-12 of a cost.
double ObjectiveUnit(const PlanModel& model);
// The bound (doubles) rounded up to the next multiple of the step, after an allowance for the
// doubles' rounding of 10^-9 of the multiple's count: the textbook rolls' 452.25 proves 453.
__int128 RoundedBound(const PlanModel& model, double bound);

}  // namespace slivra::plan
