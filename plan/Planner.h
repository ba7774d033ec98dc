#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

#include "plan/Job.h"
#include "plan/Plan.h"

namespace slivra::plan {

// How far a planning run has come. Fraction runs from 0 to 1; Objective is the best plan's
// so far and Bound the proved lower bound so far, where there are any. Best is the best plan
// so far (the planner's own, or a solution the whole-coil search found on its way), as PlanJob
// would return it if the run were stopped now: checked exactly, with its bound and gap,
// TimedOut set. A solver's solution that fails the check is left out, so Objective may be a
// little ahead of Best.
enum class PlanStage { Relaxation, WholeCoils, FewerPatterns, Done };

struct PlanProgress {
    PlanStage Stage = PlanStage::Relaxation;
    double Fraction = 0;
    std::optional<double> Objective;
    std::optional<double> Bound;
    std::shared_ptr<const Plan> Best;
};

struct PlanControl {
    // A stop request ends the run early with the best plan so far, as the time limit does.
    std::stop_token Stop;
    // Called from the planning thread, now and then.
    std::function<void(const PlanProgress&)> Progress;
    // After this, the best plan so far is returned with its gap.
    std::chrono::duration<double> TimeLimit = std::chrono::seconds(10);
};

// Plans the job: whole master coils, each slit with one pattern, using the least master weight
// (or cost, where the stock has costs), and among such plans as few patterns as the search
// finds. The linear relaxation over all patterns gives the lower bound; the plan is "optimal"
// when it meets the bound (or when the whole-coil search over every pattern proved it),
// otherwise its gap is stated. The same job gives the same plan on every run, unless the time
// limit or a stop cut the search short.
//   stock 3 coils of 1000 mm and 1000 kg, an order of 7 strips of 300 mm, trim 2
//     -> 3 coils of 3 x 300 (9 strips: no upper limit is set), 3000 kg, optimal: the bound
//        of 7/3 coils rounds up to 3 whole coils, and one pattern is the fewest
// Throws JobError for a job that cannot be planned as given (no stock, a value out of range,
// an order wider than every coil) naming the row, and kind "check_failed" where a solver's
// plan fails the exact check. An order no stock can meet is not an error: Status Infeasible.
Plan PlanJob(const Job& job, const PlanControl& control = {});

}  // namespace slivra::plan
