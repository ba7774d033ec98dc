#include "plan/Diving.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "plan/Knapsack.h"
#include "plan/WholeCoils.h"

namespace slivra::plan {

namespace {

constexpr int kMostDives = 2000;
// A relaxation value this close below a whole number counts as that whole number.
constexpr double kWhole = 1e-6;

// Whether `coils` more coils of the pattern fit the model's stock and orders' highs.
bool CanFix(const PlanModel& model, const Pattern& pattern, long coils) {
    if (coils > model.Types[pattern.Type].Count) {
        return false;
    }
    for (const auto& [order, count] : pattern.Counts) {
        const ModelOrder& o = model.Orders[order];
        if (o.High && static_cast<double>(coils * count) * o.PerStrip[pattern.Type] >
                          *o.High * (1 + 1e-12) + 1e-9) {
            return false;
        }
    }
    return true;
}

bool EveryLowMet(const PlanModel& model) {
    return std::all_of(model.Orders.begin(), model.Orders.end(), [](const ModelOrder& order) {
        return order.Low <= 1e-9 * std::max(1.0, order.Low);
    });
}

}  // namespace

PlanModel ResidualModel(const PlanModel& model, const CoilPlan& fixed) {
    PlanModel residual = model;
    for (std::size_t i = 0; i < fixed.Patterns.size(); ++i) {
        const Pattern& pattern = fixed.Patterns[i];
        residual.Types[pattern.Type].Count -= fixed.Coils[i];
        for (const auto& [order, count] : pattern.Counts) {
            ModelOrder& o = residual.Orders[order];
            const double made =
                static_cast<double>(fixed.Coils[i] * count) * o.PerStrip[pattern.Type];
            o.Low = std::max(0.0, o.Low - made);
            if (o.High) {
                o.High = std::max(0.0, *o.High - made);
            }
        }
    }
    for (ModelOrder& o : residual.Orders) {
        for (std::size_t t = 0; t < residual.Types.size(); ++t) {
            if (o.High) {
                o.MostPerCoil[t] =
                    std::min<long>(o.MostPerCoil[t],
                                   static_cast<long>(std::floor(*o.High / o.PerStrip[t] + 1e-9)));
            }
        }
    }
    return residual;
}

namespace {

// One greedy pass with each order's strips worth its size times `factors[j]`. Where `waste` is
// given, it gains for each order the coils' waste ratio of its strips (each coil's objective per
// size filled, over the best coil type's objective per size it can carry: 1 for a full coil of
// the cheapest kind), summed over the strips, and `strips` their count. Nothing where stock runs
// out first, or the pass is not done by `deadline` or before a stop.
std::optional<CoilPlan> GreedyPass(
    const PlanModel& model, std::vector<Pattern>& patterns, const std::vector<double>& factors,
    std::vector<double>* waste, std::vector<double>* strips,
    SolverClock::time_point deadline = SolverClock::time_point::max(),
    const std::stop_token& stop = {}) {
    double cheapest = 0;
    for (const CoilType& type : model.Types) {
        const double each = type.Objective / static_cast<double>(type.Capacity);
        if (cheapest == 0 || each < cheapest) {
            cheapest = each;
        }
    }
    std::map<Pattern, long> chosen;
    CoilPlan plan;
    for (std::size_t step = 0; step < 1'000'000; ++step) {
        plan = CoilPlan{};
        for (const auto& [pattern, coils] : chosen) {
            plan.Patterns.push_back(pattern);
            plan.Coils.push_back(coils);
        }
        const PlanModel residual = ResidualModel(model, plan);
        if (EveryLowMet(residual)) {
            break;
        }
        if (SolverClock::now() >= deadline || stop.stop_requested()) {
            return std::nullopt;
        }
        Pattern best;
        double bestWorth = 0;
        for (std::size_t t = 0; t < residual.Types.size(); ++t) {
            if (residual.Types[t].Count <= 0) {
                continue;
            }
            Knapsack knapsack;
            knapsack.Capacity = residual.Types[t].Capacity;
            knapsack.MinFill = residual.Types[t].MinFill;
            knapsack.Knives = residual.Knives;
            for (std::size_t j = 0; j < residual.Orders.size(); ++j) {
                const ModelOrder& o = residual.Orders[j];
                const bool wanted = o.Low > 1e-9 * std::max(1.0, o.Low);
                const long most =
                    wanted
                        ? std::min<long>(o.MostPerCoil[t],
                                         static_cast<long>(std::ceil(o.Low / o.PerStrip[t] - 1e-9)))
                        : o.MostPerCoil[t];
                knapsack.Items.push_back({o.Size,
                                          wanted ? static_cast<double>(o.Size) * factors[j] : 0.0,
                                          std::max(0L, most)});
            }
            const KnapsackResult filled = SolveKnapsack(knapsack, 200'000);
            const double worth = filled.Value / residual.Types[t].Objective;
            if (filled.Found && filled.Value > 0 && worth > bestWorth) {
                bestWorth = worth;
                best = Pattern{t, {}};
                for (std::size_t j = 0; j < filled.Counts.size(); ++j) {
                    if (filled.Counts[j] > 0) {
                        best.Counts.emplace_back(j, filled.Counts[j]);
                    }
                }
            }
        }
        if (best.Counts.empty()) {
            return std::nullopt;
        }
        // As many coils as keep every order of the pattern short (at least one) and none
        // above its high.
        long coils = residual.Types[best.Type].Count;
        std::int64_t wantedSize = 0;
        for (const auto& [order, count] : best.Counts) {
            const ModelOrder& o = residual.Orders[order];
            const double each = static_cast<double>(count) * o.PerStrip[best.Type];
            if (o.Low > 0) {
                coils = std::min(coils, std::max(1L, static_cast<long>(o.Low / each)));
                wantedSize += o.Size * count;
            }
            if (o.High) {
                coils = std::min(coils, static_cast<long>(std::floor(*o.High / each + 1e-9)));
            }
        }
        if (coils < 1) {
            return std::nullopt;
        }
        if (waste && wantedSize > 0) {
            const double ratio =
                residual.Types[best.Type].Objective / static_cast<double>(wantedSize) / cheapest;
            for (const auto& [order, count] : best.Counts) {
                if (residual.Orders[order].Low > 0) {
                    const double made = static_cast<double>(count * coils);
                    (*waste)[order] += ratio * made;
                    (*strips)[order] += made;
                }
            }
        }
        if (std::find(patterns.begin(), patterns.end(), best) == patterns.end()) {
            patterns.push_back(best);
        }
        chosen[best] += coils;
    }
    return plan;
}

}  // namespace

std::optional<CoilPlan> GreedyPlan(const PlanModel& model, std::vector<Pattern>& patterns) {
    return GreedyPass(model, patterns, std::vector<double>(model.Orders.size(), 1.0), nullptr,
                      nullptr);
}

std::optional<CoilPlan> CorrectedGreedyPlan(const PlanModel& model, std::vector<Pattern>& patterns,
                                            const GreedyLimits& limits) {
    std::vector<double> factors(model.Orders.size(), 1.0);
    std::optional<CoilPlan> best;
    for (int pass = 0; pass < limits.Passes; ++pass) {
        if (limits.Stop.stop_requested() || SolverClock::now() >= limits.Deadline) {
            break;
        }
        std::vector<double> waste(model.Orders.size(), 0.0);
        std::vector<double> strips(model.Orders.size(), 0.0);
        const auto plan =
            GreedyPass(model, patterns, factors, &waste, &strips, limits.PassDeadline, limits.Stop);
        if (plan && (!best || ExactObjective(model, *plan) < ExactObjective(model, *best))) {
            best = plan;
            if (ExactObjective(model, *best) <= limits.Enough) {
                break;
            }
        }
        // Each order's worth moves halfway to the waste its strips came with this pass: the
        // orders left to wasteful coils at the end go earlier in the next.
        for (std::size_t j = 0; j < factors.size(); ++j) {
            if (strips[j] > 0) {
                factors[j] = 0.5 * factors[j] + 0.5 * waste[j] / strips[j];
            }
        }
    }
    return best;
}

std::optional<CoilPlan> DiveForPlan(const PlanModel& model, const RelaxationLimits& limits,
                                    std::vector<Pattern>& patterns, DiveStep step) {
    std::map<Pattern, long> fixed;
    std::set<Pattern> known(patterns.begin(), patterns.end());
    const auto asPlan = [&] {
        CoilPlan plan;
        for (const auto& [pattern, coils] : fixed) {
            plan.Patterns.push_back(pattern);
            plan.Coils.push_back(coils);
        }
        return plan;
    };
    RelaxationLimits quiet = limits;
    quiet.Progress = nullptr;
    for (int dive = 0; dive < kMostDives; ++dive) {
        const PlanModel residual = ResidualModel(model, asPlan());
        if (EveryLowMet(residual)) {
            return asPlan();
        }
        if (limits.Stop.stop_requested() || SolverClock::now() >= limits.Deadline) {
            return std::nullopt;
        }
        // Only patterns a whole coil of which fits what is left: the relaxation then takes no
        // fraction of a coil that could never be cut whole.
        std::vector<Pattern> fitting;
        for (const Pattern& pattern : patterns) {
            if (CanFix(residual, pattern, 1)) {
                fitting.push_back(pattern);
            }
        }
        const Relaxation relaxation = SolveRelaxation(residual, quiet, fitting);
        for (const Pattern& pattern : relaxation.Patterns) {
            if (known.insert(pattern).second) {
                patterns.push_back(pattern);
            }
        }
        if (!relaxation.Fractional) {
            return std::nullopt;
        }
        // Every pattern's whole coils (or the largest pattern's only); where there are none,
        // one coil of the largest pattern.
        bool anyWhole = false;
        std::size_t largest = relaxation.Values.size();
        for (std::size_t p = 0; p < relaxation.Values.size(); ++p) {
            const double value = relaxation.Values[p];
            const long whole = static_cast<long>(std::floor(value + kWhole));
            if (whole >= 1 && step == DiveStep::EveryWholeCoil) {
                fixed[relaxation.Patterns[p]] += whole;
                anyWhole = true;
            }
            if (value > kWhole && CanFix(residual, relaxation.Patterns[p], 1) &&
                (largest == relaxation.Values.size() || value > relaxation.Values[largest])) {
                largest = p;
            }
        }
        if (anyWhole) {
            continue;
        }
        if (largest == relaxation.Values.size()) {
            return std::nullopt;
        }
        fixed[relaxation.Patterns[largest]] +=
            std::max(1L, static_cast<long>(std::floor(relaxation.Values[largest] + kWhole)));
    }
    return std::nullopt;
}

}  // namespace slivra::plan
