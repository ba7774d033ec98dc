#include "plan/Relaxation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "plan/Knapsack.h"

namespace slivra::plan {

namespace {

constexpr std::uint64_t kKnapsackNodes = 2'000'000;
constexpr int kMostRounds = 5000;
// A reduced cost below -kReducedCostTolerance x max(1, coil objective) enters.
constexpr double kReducedCostTolerance = 1e-9;
constexpr double kRangeMargin = 1e-9;

// The pattern of most value for one coil type at the prices given.
KnapsackResult PricePatterns(const PlanModel& model, std::size_t type,
                             const std::vector<double>& prices) {
    Knapsack knapsack;
    knapsack.Capacity = model.Types[type].Capacity;
    knapsack.MinFill = model.Types[type].MinFill;
    knapsack.Knives = model.Knives;
    for (std::size_t j = 0; j < model.Orders.size(); ++j) {
        const ModelOrder& order = model.Orders[j];
        knapsack.Items.push_back(
            {order.Size, prices[j] * order.PerStrip[type], order.MostPerCoil[type]});
    }
    return SolveKnapsack(knapsack, kKnapsackNodes);
}

Pattern ToPattern(std::size_t type, const std::vector<long>& counts) {
    Pattern pattern;
    pattern.Type = type;
    for (std::size_t j = 0; j < counts.size(); ++j) {
        if (counts[j] > 0) {
            pattern.Counts.emplace_back(j, counts[j]);
        }
    }
    return pattern;
}

bool TimeIsUp(const RelaxationLimits& limits) {
    return limits.Stop.stop_requested() || SolverClock::now() >= limits.Deadline;
}

}  // namespace

SolverRows PatternRows(const PlanModel& model) {
    SolverRows rows;
    for (const ModelOrder& order : model.Orders) {
        // A weight's range narrowed by a billionth at each end, where it is a range at all:
        // the solvers' doubles and tolerances then stay inside the exact range.
        const bool band = !order.Strips && (!order.High || *order.High > order.Low * (1 + 1e-6));
        const double margin = band ? kRangeMargin : 0;
        rows.Low.push_back(order.Low * (1 + margin));
        rows.High.push_back(order.High ? *order.High * (1 - margin)
                                       : std::numeric_limits<double>::infinity());
    }
    for (const CoilType& type : model.Types) {
        rows.Low.push_back(-std::numeric_limits<double>::infinity());
        rows.High.push_back(static_cast<double>(type.Count));
    }
    return rows;
}

SolverColumn PatternColumn(const PlanModel& model, const Pattern& pattern) {
    SolverColumn column;
    column.Cost = model.Types[pattern.Type].Objective;
    column.Upper = static_cast<double>(model.Types[pattern.Type].Count);
    for (const auto& [order, count] : pattern.Counts) {
        column.Entries.emplace_back(
            static_cast<int>(order),
            static_cast<double>(count) * model.Orders[order].PerStrip[pattern.Type]);
    }
    column.Entries.emplace_back(static_cast<int>(model.Orders.size() + pattern.Type), 1.0);
    return column;
}

Relaxation SolveRelaxation(const PlanModel& model, const RelaxationLimits& limits,
                           const std::vector<Pattern>& seed) {
    const std::size_t orders = model.Orders.size();
    const std::size_t types = model.Types.size();
    SolverRows rows = PatternRows(model);
    // The stock rows' lower limits are not -infinity to the solver interface; 0 serves.
    for (std::size_t t = 0; t < types; ++t) {
        rows.Low[orders + t] = 0;
    }
    const std::unique_ptr<LinearSolver> solver = MakeLinearSolver(rows);

    // Phase 1 finds a plan of fractional coils: a shortfall column for each order with a low,
    // priced by the share of the low it covers, and the patterns free.
    std::vector<int> shortfall(orders, -1);
    for (std::size_t j = 0; j < orders; ++j) {
        if (model.Orders[j].Low <= 0) {
            continue;
        }
        SolverColumn column;
        column.Cost = 1.0 / model.Orders[j].Low;
        column.Upper = 2 * model.Orders[j].Low;  // more than the row asks, margin and all
        column.Entries.emplace_back(static_cast<int>(j), 1.0);
        shortfall[j] = solver->AddColumn(column);
    }

    Relaxation relaxation;
    std::set<Pattern> known;
    std::vector<int> patternColumns;
    const auto addPattern = [&](const Pattern& pattern, bool phaseOne) {
        if (pattern.Counts.empty() || !known.insert(pattern).second) {
            return false;
        }
        SolverColumn column = PatternColumn(model, pattern);
        if (phaseOne) {
            column.Cost = 0;
        }
        patternColumns.push_back(solver->AddColumn(column));
        relaxation.Patterns.push_back(pattern);
        return true;
    };
    // A start: each order alone on each coil type, as many strips as may be, where that fills
    // the coil enough.
    for (std::size_t t = 0; t < types; ++t) {
        for (std::size_t j = 0; j < orders; ++j) {
            const long most = model.Orders[j].MostPerCoil[t];
            if (most > 0 && most * model.Orders[j].Size >= model.Types[t].MinFill) {
                addPattern(Pattern{t, {{j, most}}}, true);
            }
        }
    }

    for (const Pattern& pattern : seed) {
        addPattern(pattern, true);
    }

    bool phaseOne = true;
    LinearOutcome outcome;
    for (int round = 0; round < kMostRounds; ++round) {
        if (TimeIsUp(limits)) {
            break;
        }
        outcome = solver->Solve();
        if (outcome.Status != LinearOutcome::Status::Optimal) {
            break;
        }
        if (phaseOne && outcome.Objective <= 1e-9) {
            // Every order is met: on to the least master weight (or cost).
            phaseOne = false;
            for (const int column : shortfall) {
                if (column >= 0) {
                    solver->SetUpper(column, 0);
                }
            }
            for (std::size_t p = 0; p < relaxation.Patterns.size(); ++p) {
                solver->SetCost(patternColumns[p],
                                model.Types[relaxation.Patterns[p].Type].Objective);
            }
            continue;
        }
        std::vector<double> prices(outcome.Duals.begin(), outcome.Duals.begin() + orders);
        double bound = 0;
        bool proved = !phaseOne;
        for (std::size_t j = 0; j < orders; ++j) {
            if (prices[j] < 0 && !model.Orders[j].High) {
                prices[j] = 0;
            }
            bound += prices[j] >= 0 ? prices[j] * model.Orders[j].Low
                                    : prices[j] * *model.Orders[j].High;
        }
        bool added = false;
        for (std::size_t t = 0; t < types; ++t) {
            const KnapsackResult best = PricePatterns(model, t, prices);
            proved = proved && best.Proved;
            const double cost = phaseOne ? 0 : model.Types[t].Objective;
            if (!best.Found) {
                continue;
            }
            bound += static_cast<double>(model.Types[t].Count) * std::min(0.0, cost - best.Value);
            const double reduced = cost - outcome.Duals[orders + t] - best.Value;
            if (reduced < -kReducedCostTolerance * std::max(1.0, cost)) {
                added = addPattern(ToPattern(t, best.Counts), phaseOne) || added;
            }
        }
        if (proved) {
            relaxation.Bound = std::max(relaxation.Bound, bound);
        }
        if (limits.Progress) {
            limits.Progress(1.0 - 1.0 / (1.0 + round / 20.0), relaxation.Bound);
        }
        if (!added) {
            if (phaseOne) {
                relaxation.Infeasible = true;
                for (std::size_t j = 0; j < orders; ++j) {
                    if (shortfall[j] >= 0 &&
                        outcome.Values[static_cast<std::size_t>(shortfall[j])] >
                            1e-7 * model.Orders[j].Low) {
                        relaxation.Unmet.push_back(j);
                    }
                }
                return relaxation;
            }
            relaxation.Converged = proved;
            break;
        }
    }
    if (phaseOne) {
        return relaxation;  // out of time before any plan, even of fractional coils
    }
    relaxation.Fractional = true;
    for (const int column : patternColumns) {
        // A pattern found after the last solve has no value there yet.
        const auto at = static_cast<std::size_t>(column);
        relaxation.Values.push_back(at < outcome.Values.size() ? outcome.Values[at] : 0.0);
    }
    return relaxation;
}

}  // namespace slivra::plan
