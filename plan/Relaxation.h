#pragma once

#include <functional>
#include <stop_token>
#include <vector>

#include "plan/Pattern.h"
#include "plan/PlanModel.h"
#include "plan/Solver.h"

namespace slivra::plan {

// The linear relaxation over every pattern, by column generation: the solver's prices of the
// orders and stock rows ask the knapsack for the pattern of most value on each coil type, until
// no pattern has a negative reduced cost.
//
// The bound. For any prices y_j of the order rows, every plan x meets
//   sum c_p x_p >= sum_j (y_j >= 0 ? y_j Low_j : y_j High_j)
//                  + sum_t Count_t min(0, c_t - max_p on type t of sum_j y_j a_pj PerStrip_tj),
// since each order's made amount lies in its range and the coils of type t number at most
// Count_t. Where the knapsack proves its maximum, this is a lower bound on every plan, whole
// coils or not (LAGRANGE-BOUND); at the end of the column generation it equals the
// relaxation's value. The best of them is kept, so a time limit leaves a proved bound too.
struct Relaxation {
    std::vector<Pattern> Patterns;   // every pattern generated, in the order found
    std::vector<double> Values;      // the relaxation's coils of each, at the last solve
    double Bound = 0;                // LAGRANGE-BOUND, 0 where none was proved
    bool Fractional = false;         // a plan of fractional coils was found: Values hold it
    bool Converged = false;          // no pattern with a negative reduced cost is left
    bool Infeasible = false;         // no plan, whole coils or not, meets every order
    std::vector<std::size_t> Unmet;  // where Infeasible: the orders left short
};

struct RelaxationLimits {
    SolverClock::time_point Deadline;
    std::stop_token Stop;
    std::function<void(double fraction, double bound)> Progress;
};

// `seed`: patterns to start from beside each order alone on each coil type.
Relaxation SolveRelaxation(const PlanModel& model, const RelaxationLimits& limits,
                           const std::vector<Pattern>& seed = {});

// The rows every programme over the patterns has: the orders' ranges, then the stock counts.
SolverRows PatternRows(const PlanModel& model);
// A pattern as a column: its coil's objective, at most the coil count, its strips' amounts.
SolverColumn PatternColumn(const PlanModel& model, const Pattern& pattern);

}  // namespace slivra::plan
