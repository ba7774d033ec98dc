#pragma once

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

namespace slivra::plan {

// The one door to the linear and integer solver: nothing of the planner outside
// CoinSolver.cpp knows which solver stands behind it. Rows are given once; columns come and go
// as the column generation finds them. Both minimise.
using SolverClock = std::chrono::steady_clock;

struct SolverColumn {
    double Cost = 0;
    double Upper = 0;                             // the lower bound is 0
    std::vector<std::pair<int, double>> Entries;  // row, coefficient
};

struct SolverRows {
    std::vector<double> Low;
    std::vector<double> High;  // infinity where a row has no upper limit
};

struct LinearOutcome {
    enum class Status { Optimal, Infeasible, Failed };
    Status Status = Status::Failed;
    double Objective = 0;
    std::vector<double> Values;  // one for each column
    // One for each row: the column's reduced cost is Cost - sum Duals[row] x coefficient.
    std::vector<double> Duals;
};

class LinearSolver {
  public:
    virtual ~LinearSolver() = default;
    virtual int AddColumn(const SolverColumn& column) = 0;
    virtual void SetCost(int column, double cost) = 0;
    virtual void SetUpper(int column, double upper) = 0;
    // Solves from the last basis, deterministically.
    virtual LinearOutcome Solve() = 0;
};

std::unique_ptr<LinearSolver> MakeLinearSolver(const SolverRows& rows);

// An integer programme over given columns, every variable a whole number from 0 to its upper.
struct IntegerProblem {
    SolverRows Rows;
    std::vector<SolverColumn> Columns;
    std::optional<std::vector<double>> Start;  // a whole-number solution to start from
};

struct IntegerLimits {
    SolverClock::time_point Deadline;
    long Nodes = 0;  // branch-and-bound nodes, for a result that does not depend on the clock
    std::stop_token Stop;
    // A solution at or below this objective ends the search: it meets a bound proved elsewhere.
    double Enough = -std::numeric_limits<double>::infinity();
    // Called with the best objective and bound whenever the search reports them.
    std::function<void(double objective, double bound)> Progress;
    // Called with each better solution the search finds, a value for each column: the solver's
    // doubles, for the caller to round and check.
    std::function<void(const std::vector<double>& values)> Solution;
};

struct IntegerOutcome {
    enum class Status { Optimal, Feasible, Infeasible, NoSolution };
    Status Status = Status::NoSolution;  // Feasible: a solution, not proved best
    std::vector<double> Values;
    double Objective = 0;
    double Bound = 0;  // no solution of the programme is below it
};

IntegerOutcome SolveIntegerProblem(const IntegerProblem& problem, const IntegerLimits& limits);

}  // namespace slivra::plan
