#include "plan/Planner.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "plan/Diving.h"
#include "plan/EveryPattern.h"
#include "plan/ExactCheck.h"
#include "plan/JobError.h"
#include "plan/OrderReach.h"
#include "plan/PlanFigures.h"
#include "plan/PlanModel.h"
#include "plan/Relaxation.h"
#include "plan/WholeCoils.h"

namespace slivra::plan {

namespace {

// A job of at most this many orders and patterns in all gets its whole-coil search over every
// pattern, which proves its optimum outright.
constexpr std::size_t kEveryPatternOrders = 12;
constexpr std::size_t kEveryPatternMost = 500;
// Branch-and-bound nodes of each whole-coil search: the search stops at the same place on every
// machine, unless the time limit comes first.
constexpr long kWholeCoilNodes = 1'000;
constexpr long kFewerPatternNodes = 50;
// Where each stage ends at the latest, as shares of the time limit: the relaxation, the greedy
// passes and the dives (which take what the passes leave), the whole-coil search; the search
// for fewer patterns takes the rest.
constexpr double kRelaxationShare = 0.5;
constexpr double kDiveShare = 0.7;
// Passes of the greedy plan with corrected worths, and where the last may start.
constexpr int kCorrectedPasses = 40;
constexpr double kCorrectedShare = 0.6;
constexpr double kWholeCoilShare = 0.85;

Plan InfeasiblePlan(const Job& job, std::vector<std::size_t> unmet, std::string reason) {
    Plan plan;
    plan.Status = PlanStatus::Infeasible;
    plan.Orders.clear();
    for (const StockCoil& coil : job.Stock) {
        plan.StockLeft.push_back(coil.Count);
        plan.CoilsLeft += coil.Count;
    }
    for (const Order& order : job.Orders) {
        plan.Orders.push_back(OrderRange(order));
    }
    if (!unmet.empty()) {
        reason += ":";
        for (std::size_t i = 0; i < unmet.size(); ++i) {
            reason += (i == 0 ? " " : ", ") + OrderName(job, unmet[i]);
        }
    }
    plan.UnmetOrders = std::move(unmet);
    plan.Reason = std::move(reason);
    return plan;
}

// The plan as the planner returns it: its figures, and its bound (the relaxation's or the
// search's, rounded up to a whole objective step and never above the plan's own) with the
// status and gap that follow; a proved plan is its own bound.
Plan FinishedPlan(const Job& job, const PlanModel& model, const CoilPlan& coils, double bound,
                  bool proved) {
    Plan plan = DescribePlan(job, coils);
    plan.CostObjective = model.CostObjective;
    const __int128 objective = ExactObjective(model, coils);
    const __int128 exactBound =
        proved ? objective : std::min(RoundedBound(model, bound), objective);
    plan.Objective = static_cast<double>(objective) * ObjectiveUnit(model);
    plan.LowerBound = static_cast<double>(exactBound) * ObjectiveUnit(model);
    plan.Status = exactBound == objective ? PlanStatus::Optimal : PlanStatus::Gap;
    plan.GapPercent =
        plan.Objective > 0 ? (plan.Objective - plan.LowerBound) / plan.Objective * 100 : 0;
    return plan;
}

}  // namespace

const char* StatusWord(PlanStatus status) {
    switch (status) {
        case PlanStatus::Optimal:
            return "optimal";
        case PlanStatus::Gap:
            return "gap";
        case PlanStatus::Infeasible:
            break;
    }
    return "infeasible";
}

Plan PlanJob(const Job& job, const PlanControl& control) {
    const PlanModel model = BuildPlanModel(job);
    const SolverClock::time_point start = SolverClock::now();
    const auto deadline =
        start + std::chrono::duration_cast<SolverClock::duration>(control.TimeLimit);
    const auto until = [&](double share) {
        return start + std::chrono::duration_cast<SolverClock::duration>(control.TimeLimit * share);
    };
    PlanProgress progress;
    const auto report = [&] {
        if (control.Progress) {
            control.Progress(progress);
        }
    };

    if (const auto out = OrdersOutOfReach(model); !out.empty()) {
        return InfeasiblePlan(job, out,
                              "no whole number of strips meets the range of the order, whichever "
                              "coils they come from");
    }

    RelaxationLimits relaxationLimits{until(kRelaxationShare), control.Stop, nullptr};
    relaxationLimits.Progress = [&](double fraction, double bound) {
        progress.Fraction = 0.4 * fraction;
        if (bound > 0) {
            progress.Bound = bound;
        }
        report();
    };
    const Relaxation relaxation = SolveRelaxation(model, relaxationLimits);
    if (relaxation.Infeasible) {
        return InfeasiblePlan(job, relaxation.Unmet,
                              "the stock cannot make every order within its range, even with no "
                              "limit on patterns; short");
    }

    std::vector<Pattern> patterns = relaxation.Patterns;
    std::vector<double> relaxed = relaxation.Values;
    bool everyPattern = false;
    if (model.Orders.size() <= kEveryPatternOrders) {
        if (const auto all = EveryPattern(model, kEveryPatternMost)) {
            everyPattern = true;
            const std::set<Pattern> known(patterns.begin(), patterns.end());
            for (const Pattern& pattern : *all) {
                if (!known.contains(pattern)) {
                    patterns.push_back(pattern);
                }
            }
        }
    }

    // Each better plan goes out with the progress as soon as the planner holds it, checked
    // as every plan returned is: a caller that stops the run may show it without waiting.
    std::optional<__int128> offered;
    const auto offer = [&](const CoilPlan& coils) {
        const __int128 objective = ExactObjective(model, coils);
        if (!control.Progress || (offered && objective >= *offered) ||
            CheckPlanExactly(job, coils)) {
            return;
        }
        offered = objective;
        auto best =
            std::make_shared<Plan>(FinishedPlan(job, model, coils, relaxation.Bound, false));
        best->TimedOut = true;
        if (!progress.Objective || best->Objective < *progress.Objective) {
            progress.Objective = best->Objective;
        }
        progress.Best = std::move(best);
        report();
    };

    progress.Stage = PlanStage::WholeCoils;
    progress.Fraction = 0.4;
    report();
    IntegerLimits limits;
    limits.Stop = control.Stop;
    limits.Nodes = kWholeCoilNodes;
    limits.Deadline = until(kWholeCoilShare);
    limits.Progress = [&](double objective, double) {
        progress.Objective = objective;
        report();
    };
    // Without every pattern, greedy plans with corrected worths and the dives find the patterns
    // whole coils need (exact fills, above all); the plain greedy plan stands in where time runs
    // out before.
    const std::size_t generated = patterns.size();
    std::optional<CoilPlan> dived = GreedyPlan(model, patterns);
    if (dived) {
        offer(*dived);
    }
    const __int128 enough = RoundedBound(model, relaxation.Bound);
    if (!everyPattern && (!dived || ExactObjective(model, *dived) > enough)) {
        const GreedyLimits greedyLimits{kCorrectedPasses, until(kCorrectedShare), until(kDiveShare),
                                        control.Stop, enough};
        if (auto plan = CorrectedGreedyPlan(model, patterns, greedyLimits)) {
            if (!dived || ExactObjective(model, *plan) < ExactObjective(model, *dived)) {
                dived = plan;
                offer(*dived);
            }
        }
    }
    const bool greedyEnough = dived && ExactObjective(model, *dived) <= enough;
    if (!everyPattern && relaxation.Fractional && !greedyEnough) {
        RelaxationLimits diveLimits{until(kDiveShare), control.Stop, nullptr};
        // Both ways of diving, while the time allows: each finds plans and patterns the other
        // misses.
        for (const DiveStep step : {DiveStep::EveryWholeCoil, DiveStep::LargestPattern}) {
            if (auto plan = DiveForPlan(model, diveLimits, patterns, step)) {
                if (!dived || ExactObjective(model, *plan) < ExactObjective(model, *dived)) {
                    dived = plan;
                    offer(*dived);
                }
            }
        }
    }
    relaxed.resize(generated, 0.0);
    relaxed.resize(patterns.size(), 0.0);
    const WholeCoilResult whole =
        SearchWholeCoils(job, model, patterns, relaxed, dived, enough, limits, offer);
    if (!whole.Best) {
        if (whole.CheckFailure) {
            throw JobError("check_failed",
                           "the solver's plan failed the exact check: " + *whole.CheckFailure);
        }
        if (whole.Infeasible && everyPattern) {
            return InfeasiblePlan(job, {},
                                  "no plan of whole coils meets every order's range (every "
                                  "pattern was tried): widen the tolerances");
        }
        Plan plan =
            InfeasiblePlan(job, {}, "no plan of whole coils was found within the search's limits");
        plan.TimedOut = true;
        return plan;
    }

    progress.Stage = PlanStage::FewerPatterns;
    progress.Fraction = 0.8;
    report();
    limits.Nodes = kFewerPatternNodes;
    limits.Deadline = deadline;
    limits.Progress = nullptr;
    const CoilPlan best = FewerPatterns(job, model, patterns, *whole.Best, limits);

    const double bound = everyPattern ? std::max(relaxation.Bound, whole.Bound) : relaxation.Bound;
    Plan plan = FinishedPlan(job, model, best, bound, everyPattern && whole.Proved);
    plan.TimedOut = control.Stop.stop_requested() || SolverClock::now() >= deadline;

    progress.Stage = PlanStage::Done;
    progress.Fraction = 1;
    progress.Objective = plan.Objective;
    progress.Bound = plan.LowerBound;
    report();
    return plan;
}

}  // namespace slivra::plan
