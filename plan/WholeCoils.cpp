/*
 * Turns a fractional answer over patterns into plans of whole coils, and a plan into one of fewer
 * patterns. A greedy rounding and a plan already known compete to start the integer search, whose
 * doubles are rounded to coil counts before they are judged. Plans must pass the exact check, and
 * their objectives are compared as integers. Value vectors follow the order of the pattern list,
 * so one list must serve a whole call.
 */
#include "plan/WholeCoils.h"

#include <cmath>
#include <limits>
#include <map>

#include "plan/ExactCheck.h"
#include "plan/Relaxation.h"

namespace slivra::plan {

namespace {

// Coils of each pattern rounded down, then a coil at a time for the order furthest below its
// low, of the pattern that brings it most for its objective without taking any order above its
// high. Nothing where some order stays short.
std::optional<std::vector<double>> RoundRelaxation(const PlanModel& model,
                                                   const std::vector<Pattern>& patterns,
                                                   const std::vector<double>& relaxed) {
    std::vector<double> coils(patterns.size(), 0);
    std::vector<double> made(model.Orders.size(), 0);
    std::vector<long> used(model.Types.size(), 0);
    const auto add = [&](std::size_t p, double n) {
        coils[p] += n;
        used[patterns[p].Type] += static_cast<long>(n);
        for (const auto& [order, count] : patterns[p].Counts) {
            made[order] +=
                n * static_cast<double>(count) * model.Orders[order].PerStrip[patterns[p].Type];
        }
    };
    // The 1e-9 saves a count left a hair short: 2.9999999999 gives 3 coils, not 2. Patterns beyond
    // the end of relaxed start at 0.
    for (std::size_t p = 0; p < patterns.size() && p < relaxed.size(); ++p) {
        add(p, std::floor(relaxed[p] + 1e-9));
    }
    for (std::size_t step = 0; step < 100'000; ++step) {
        std::size_t shortest = model.Orders.size();
        double shortBy = 1e-12;
        for (std::size_t j = 0; j < model.Orders.size(); ++j) {
            // The shortfall is relative: 8 made of 10 (0.2) goes before 90 of 100 (0.1), though it
            // lacks less.
            const double by = (model.Orders[j].Low - made[j]) / model.Orders[j].Low;
            if (by > shortBy) {
                shortBy = by;
                shortest = j;
            }
        }
        if (shortest == model.Orders.size()) {
            return coils;
        }
        std::size_t chosen = patterns.size();
        double chosenWorth = 0;
        for (std::size_t p = 0; p < patterns.size(); ++p) {
            const Pattern& pattern = patterns[p];
            if (used[pattern.Type] >= model.Types[pattern.Type].Count) {
                continue;
            }
            double brings = 0;
            bool over = false;
            for (const auto& [order, count] : pattern.Counts) {
                const ModelOrder& o = model.Orders[order];
                const double amount = static_cast<double>(count) * o.PerStrip[pattern.Type];
                over = over || (o.High && made[order] + amount > *o.High * (1 + 1e-12));
                if (order == shortest) {
                    // Only what the order still lacks counts, so excess earns nothing: with 3
                    // lacking, 8 at objective 2 is worth 1.5 and loses to 3 at objective 1, worth
                    // 3.
                    brings = std::min(amount, o.Low - made[order]);
                }
            }
            const double worth = brings / model.Types[pattern.Type].Objective;
            if (!over && brings > 0 && worth > chosenWorth) {
                chosenWorth = worth;
                chosen = p;
            }
        }
        // No step is taken back, so this means the greedy filling got stuck, not that no plan
        // exists.
        if (chosen == patterns.size()) {
            return std::nullopt;
        }
        add(chosen, 1);
    }
    return std::nullopt;
}

// Whole numbers can come as doubles such as 2.9999997, so they are rounded, not cut. Leaving out
// patterns with 0 coils lets Patterns.size() count those in use.
CoilPlan ToCoilPlan(const std::vector<Pattern>& patterns, const std::vector<double>& values) {
    CoilPlan plan;
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        const long coils = std::lround(values[p]);
        if (coils > 0) {
            plan.Patterns.push_back(patterns[p]);
            plan.Coils.push_back(coils);
        }
    }
    return plan;
}

IntegerProblem PatternProblem(const PlanModel& model, const std::vector<Pattern>& patterns) {
    IntegerProblem problem;
    problem.Rows = PatternRows(model);
    for (const Pattern& pattern : patterns) {
        problem.Columns.push_back(PatternColumn(model, pattern));
    }
    return problem;
}

// The reverse of ToCoilPlan, in column order. Coils of a pattern listed twice in the plan are
// added up; a plan pattern absent from `patterns` is dropped, so the list should hold them all.
std::vector<double> CoilsOf(const std::vector<Pattern>& patterns, const CoilPlan& plan) {
    std::map<Pattern, long> coils;
    for (std::size_t i = 0; i < plan.Patterns.size(); ++i) {
        coils[plan.Patterns[i]] += plan.Coils[i];
    }
    std::vector<double> values;
    for (const Pattern& pattern : patterns) {
        const auto found = coils.find(pattern);
        values.push_back(found == coils.end() ? 0.0 : static_cast<double>(found->second));
    }
    return values;
}

__int128 Gcd(__int128 a, __int128 b) {
    while (b != 0) {
        const __int128 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

}  // namespace

__int128 ObjectiveStep(const PlanModel& model) {
    __int128 step = 0;
    for (const CoilType& type : model.Types) {
        // Gcd(x, 0) is x, so 0 is a neutral start: objectives 12 and 18 give 12, then 6.
        // RoundedBound divides by the result, so it needs a model with types.
        step = Gcd(type.ExactObjective, step);
    }
    return step;
}

double ObjectiveUnit(const PlanModel& model) { return model.CostObjective ? 1e-12 : 1e-6; }

__int128 RoundedBound(const PlanModel& model, double bound) {
    const __int128 step = ObjectiveStep(model);
    const double steps = bound / (static_cast<double>(step) * ObjectiveUnit(model));
    if (!(steps > 0)) {
        return 0;
    }
    // With a step of 2,500,000 mg, a bound of 10.1 kg is 4.04 steps and becomes 5, or 12,500,000
    // mg. A noisy 10.000000001 stays at 4 steps; without the allowance it would become 5 and rule
    // out a plan of 10 kg.
    const double rounded = std::ceil(steps - 1e-9 * std::max(1.0, steps));
    return static_cast<__int128>(std::max(0.0, rounded)) * step;
}

__int128 ExactObjective(const PlanModel& model, const CoilPlan& plan) {
    __int128 total = 0;
    for (std::size_t i = 0; i < plan.Patterns.size(); ++i) {
        total += model.Types[plan.Patterns[i].Type].ExactObjective * plan.Coils[i];
    }
    return total;
}

WholeCoilResult SearchWholeCoils(const Job& job, const PlanModel& model,
                                 const std::vector<Pattern>& patterns,
                                 const std::vector<double>& relaxed,
                                 const std::optional<CoilPlan>& found, __int128 enough,
                                 IntegerLimits limits,
                                 const std::function<void(const CoilPlan&)>& kept) {
    WholeCoilResult result;
    // An equal objective does not replace Best, so `kept` hears strict improvements only.
    // CheckFailure can stand beside a valid Best.
    const auto keep = [&](const CoilPlan& plan) {
        if (auto failure = CheckPlanExactly(job, plan)) {
            result.CheckFailure = *failure;
            return;
        }
        if (!result.Best || ExactObjective(model, plan) < ExactObjective(model, *result.Best)) {
            result.Best = plan;
            if (kept) {
                kept(plan);
            }
        }
    };
    // The solver's better solutions on the way, where they pass the check; the one it ends
    // with is kept (or its failure told) as before.
    limits.Solution = [&](const std::vector<double>& values) {
        const CoilPlan plan = ToCoilPlan(patterns, values);
        if (!CheckPlanExactly(job, plan)) {
            keep(plan);
        }
    };
    IntegerProblem problem = PatternProblem(model, patterns);
    if (const auto rounded = RoundRelaxation(model, patterns, relaxed)) {
        keep(ToCoilPlan(patterns, *rounded));
    }
    if (found) {
        keep(*found);
    }
    if (result.Best) {
        problem.Start = CoilsOf(patterns, *result.Best);
    }
    // Returning here leaves Proved false and Bound 0 even when Best meets `enough`; the caller has
    // to compare the two itself.
    if ((result.Best && ExactObjective(model, *result.Best) <= enough) ||
        SolverClock::now() >= limits.Deadline || limits.Stop.stop_requested()) {
        return result;
    }
    // Half an objective step above the bound, for the solver's doubles.
    limits.Enough =
        (static_cast<double>(enough) + 0.5 * static_cast<double>(ObjectiveStep(model))) *
        ObjectiveUnit(model);
    // For enough 453,000,000 and step 1,000,000 in mg, Enough is 453.5: a plan of 453 stops the
    // search, the next possible one, 454, does not.
    const IntegerOutcome outcome = SolveIntegerProblem(problem, limits);
    result.Bound = outcome.Bound;
    result.Infeasible = outcome.Status == IntegerOutcome::Status::Infeasible;
    if (!outcome.Values.empty()) {
        const CoilPlan plan = ToCoilPlan(patterns, outcome.Values);
        keep(plan);
        // Optimal speaks of the solver's doubles. If the rounded plan failed the check and Best
        // differs from it in objective, nothing is proved.
        result.Proved = outcome.Status == IntegerOutcome::Status::Optimal && result.Best &&
                        ExactObjective(model, *result.Best) == ExactObjective(model, plan);
    }
    return result;
}

CoilPlan FewerPatterns(const Job& job, const PlanModel& model, const std::vector<Pattern>& patterns,
                       const CoilPlan& plan, const IntegerLimits& limits) {
    if (plan.Patterns.size() <= 1 || SolverClock::now() >= limits.Deadline ||
        limits.Stop.stop_requested()) {
        return plan;
    }
    // Coils x_p as before at no cost, a set-up y_p of cost 1 for each pattern, x_p <= Count y_p,
    // and the objective held at the plan's; the exact comparison decides.
    IntegerProblem problem = PatternProblem(model, patterns);
    // Rows are numbered by position: after the model's rows comes the objective's, then a link row
    // for each pattern at objectiveRow + 1 + p, so the pushes below must keep this order.
    const std::size_t objectiveRow = problem.Rows.Low.size();
    double objective = 0;
    for (std::size_t i = 0; i < plan.Patterns.size(); ++i) {
        objective +=
            model.Types[plan.Patterns[i].Type].Objective * static_cast<double>(plan.Coils[i]);
    }
    problem.Rows.Low.push_back(-std::numeric_limits<double>::infinity());
    // A little slack keeps the plan itself within the row in doubles: 453 allows 453.0000001.
    problem.Rows.High.push_back(objective + std::max(1e-7, objective * 1e-10));
    const std::size_t count = patterns.size();
    for (std::size_t p = 0; p < count; ++p) {
        SolverColumn& column = problem.Columns[p];
        // Cost has to be copied into the objective row before it is zeroed below.
        column.Entries.emplace_back(static_cast<int>(objectiveRow), column.Cost);
        column.Entries.emplace_back(static_cast<int>(objectiveRow + 1 + p), 1.0);
        column.Cost = 0;
        problem.Rows.Low.push_back(-std::numeric_limits<double>::infinity());
        problem.Rows.High.push_back(0);
    }
    for (std::size_t p = 0; p < count; ++p) {
        SolverColumn setUp;
        setUp.Cost = 1;
        setUp.Upper = 1;
        // The row reads x_p - Count y_p <= 0: with Count 40, y_p = 0 forces no coils and y_p = 1
        // allows 40.
        setUp.Entries.emplace_back(static_cast<int>(objectiveRow + 1 + p),
                                   -static_cast<double>(model.Types[patterns[p].Type].Count));
        problem.Columns.push_back(setUp);
    }
    std::vector<double> start = CoilsOf(patterns, plan);
    for (std::size_t p = 0; p < count; ++p) {
        start.push_back(start[p] > 0 ? 1.0 : 0.0);
    }
    problem.Start = start;
    // The limits go through as given, but the objective now counts patterns: limits.Enough is
    // measured in that unit, and a solution's values hold the set-ups after the coils.
    const IntegerOutcome outcome = SolveIntegerProblem(problem, limits);
    if (outcome.Values.empty()) {
        return plan;
    }
    const CoilPlan fewer = ToCoilPlan(
        patterns, std::vector<double>(outcome.Values.begin(), outcome.Values.begin() + count));
    // Patterns are recounted from the coils, not read from the set-ups; a plan inside the slack
    // yet dearer in exact units is refused.
    if (fewer.Patterns.size() < plan.Patterns.size() && !CheckPlanExactly(job, fewer) &&
        ExactObjective(model, fewer) <= ExactObjective(model, plan)) {
        return fewer;
    }
    return plan;
}

}  // namespace slivra::plan
