// The solver behind plan/Solver.h: the linear programmes with CLP, the integer programmes
// with CBC, single-threaded and with their fixed seeds so that every run takes the same path.
#include <CbcEventHandler.hpp>
#include <CbcModel.hpp>
#include <CbcSolver.hpp>
#include <ClpSimplex.hpp>
#include <CoinPackedMatrix.hpp>
#include <OsiClpSolverInterface.hpp>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>

#include "plan/Solver.h"

namespace slivra::plan {

namespace {

// For upper limits only: either infinity becomes the positive COIN_DBL_MAX, which the COIN solvers
// read as no limit.
double Finite(double value) { return std::isinf(value) ? COIN_DBL_MAX : value; }

// Keeps one CLP model alive between solves. The rows are fixed at construction, while columns can
// be added and their costs and upper bounds changed before the next Solve, which goes on from what
// the last one left in the model.
class ClpLinearSolver : public LinearSolver {
  public:
    explicit ClpLinearSolver(const SolverRows& rows) {
        m_model.setLogLevel(0);
        // The rows must exist before their bounds can be set; the model starts with no columns.
        m_model.resize(static_cast<int>(rows.Low.size()), 0);
        for (std::size_t r = 0; r < rows.Low.size(); ++r) {
            m_model.setRowBounds(static_cast<int>(r), rows.Low[r], Finite(rows.High[r]));
        }
        m_model.setOptimizationDirection(1);
    }

    int AddColumn(const SolverColumn& column) override {
        std::vector<int> rows;
        std::vector<double> values;
        for (const auto& [row, value] : column.Entries) {
            rows.push_back(row);
            values.push_back(value);
        }
        m_model.addColumn(static_cast<int>(rows.size()), rows.data(), values.data(), 0.0,
                          column.Upper, column.Cost);
        // Columns are numbered in the order they are added: with three already there, the new one
        // gets index 3, the number SetCost and SetUpper expect.
        return m_model.numberColumns() - 1;
    }

    void SetCost(int column, double cost) override {
        m_model.setObjectiveCoefficient(column, cost);
    }
    void SetUpper(int column, double upper) override { m_model.setColumnUpper(column, upper); }

    LinearOutcome Solve() override {
        // The argument 1 asks CLP for a values pass, which starts from the column values of the
        // previous solve; the first solve has none to start from.
        m_model.primal(m_solved ? 1 : 0);
        m_solved = true;
        LinearOutcome outcome;
        if (m_model.isProvenOptimal()) {
            outcome.Status = LinearOutcome::Status::Optimal;
        } else if (m_model.isProvenPrimalInfeasible()) {
            outcome.Status = LinearOutcome::Status::Infeasible;
            return outcome;
        } else {
            // Any other ending, such as an unbounded programme, keeps the outcome's initial status
            // and, like an infeasible one, carries no values or duals.
            return outcome;
        }
        outcome.Objective = m_model.objectiveValue();
        const double* values = m_model.primalColumnSolution();
        // The solution arrays belong to the model and change with later solves, so the outcome
        // takes copies.
        outcome.Values.assign(values, values + m_model.numberColumns());
        const double* duals = m_model.dualRowSolution();
        outcome.Duals.assign(duals, duals + m_model.numberRows());
        return outcome;
    }

  private:
    ClpSimplex m_model;
    bool m_solved = false;
};

// Stops the branch and bound at the deadline or on a stop request, and passes on progress.
class LimitHandler : public CbcEventHandler {
  public:
    // The limits are held by pointer and must outlive the handler and its clones. Each clone
    // carries its own last reported objective.
    LimitHandler(const IntegerLimits* limits, int columns) : m_limits(limits), m_columns(columns) {}
    LimitHandler(const LimitHandler& other) = default;
    CbcEventHandler* clone() const override { return new LimitHandler(*this); }

    CbcAction event(CbcEvent whichEvent) override {
        if (model_ && m_limits->Stop.stop_requested()) {
            // The root's cut passes go on whatever this returns, but each of them looks at
            // the time limit: none is left now.
            model_->setMaximumSeconds(0);
        }
        const CbcModel* model = getModel();
        // The solution first, so that a plan stands behind the objective the progress shows.
        if (m_limits->Solution && (whichEvent == solution || whichEvent == heuristicSolution) &&
            model && model->bestSolution() && model->getNumCols() == m_columns &&
            model->getObjValue() < m_reported) {
            m_reported = model->getObjValue();
            const double* values = model->bestSolution();
            m_limits->Solution(std::vector<double>(values, values + m_columns));
        }
        // Nodes count here as well, since the bound can move without a new solution.
        if (m_limits->Progress &&
            (whichEvent == solution || whichEvent == heuristicSolution || whichEvent == node)) {
            if (model && model->bestSolution()) {
                m_limits->Progress(model->getObjValue(), model->getBestPossibleObjValue());
            }
        }
        // The objective is minimised, so a solution at or below Enough ends the search: with
        // Enough at 12, an objective of 12 stops it and 13 does not.
        const bool enough =
            model && model->bestSolution() && model->getObjValue() <= m_limits->Enough;
        const bool nodes = model && model->getNodeCount() >= m_limits->Nodes;
        if (enough || nodes || m_limits->Stop.stop_requested() ||
            SolverClock::now() >= m_limits->Deadline) {
            return stop;
        }
        return noAction;
    }

  private:
    const IntegerLimits* m_limits;
    int m_columns;
    double m_reported = std::numeric_limits<double>::infinity();  // the last solution's objective
};

}  // namespace

std::unique_ptr<LinearSolver> MakeLinearSolver(const SolverRows& rows) {
    return std::make_unique<ClpLinearSolver>(rows);
}

// Solves in three stages: the columns and rows are loaded into a CLP-backed solver, CBC's driver
// runs on a model built from it, and the best solution is copied out before that model goes. A
// Start, when given, must hold a value for each column.
IntegerOutcome SolveIntegerProblem(const IntegerProblem& problem, const IntegerLimits& limits) {
    const int rowCount = static_cast<int>(problem.Rows.Low.size());
    const int columnCount = static_cast<int>(problem.Columns.size());
    CoinPackedMatrix matrix(true, 0, 0);
    // The row count is set before columns are appended, so that a row without entries still exists
    // and the row bounds match the matrix in length.
    matrix.setDimensions(rowCount, 0);
    std::vector<double> costs;
    std::vector<double> lows(problem.Columns.size(), 0.0);
    std::vector<double> uppers;
    for (const SolverColumn& column : problem.Columns) {
        std::vector<int> rows;
        std::vector<double> values;
        for (const auto& [row, value] : column.Entries) {
            rows.push_back(row);
            values.push_back(value);
        }
        matrix.appendCol(static_cast<int>(rows.size()), rows.data(), values.data());
        costs.push_back(column.Cost);
        uppers.push_back(column.Upper);
    }
    std::vector<double> rowHigh;
    for (const double high : problem.Rows.High) {
        rowHigh.push_back(Finite(high));
    }
    OsiClpSolverInterface solver;
    solver.loadProblem(matrix, lows.data(), uppers.data(), costs.data(), problem.Rows.Low.data(),
                       rowHigh.data());
    for (int c = 0; c < columnCount; ++c) {
        solver.setInteger(c);
        // The names link the starting solution below to its columns, so both places must form them
        // alike.
        solver.setColName(c, "x" + std::to_string(c));
    }
    solver.messageHandler()->setLogLevel(0);
    solver.getModelPtr()->setLogLevel(0);

    // CBC's command-line driver reads its arguments through state of its own that all its
    // callers share: one integer programme at a time in the process (a planning run that the
    // user stopped may still be ending beside a new one).
    static std::mutex driverMutex;
    // Held until the function returns, so it also covers reading the results.
    const std::lock_guard driverLock(driverMutex);
    CbcModel model(solver);
    model.setLogLevel(0);
    model.messageHandler()->setLogLevel(0);
    CbcSolverUsefulData data;
    data.noPrinting_ = true;
    CbcMain0(model, data);
    const LimitHandler handler(&limits, columnCount);
    model.passInEventHandler(&handler);
    if (problem.Start) {
        std::vector<std::pair<std::string, double>> start;
        for (int c = 0; c < columnCount; ++c) {
            start.emplace_back("x" + std::to_string(c),
                               (*problem.Start)[static_cast<std::size_t>(c)]);
        }
        model.setMIPStart(start);
    }
    // Taken after the lock, so waiting for another run uses up the time: a deadline 10 seconds
    // away leaves 6 after a wait of 4. One already past gives a negative difference, raised to
    // 0.01 to keep the limit positive.
    const double seconds =
        std::max(0.01, std::chrono::duration<double>(limits.Deadline - SolverClock::now()).count());
    // These two strings must stay alive through CbcMain1, because the argument array holds
    // pointers into them.
    const std::string secondsText = std::to_string(seconds);
    const std::string nodesText = std::to_string(std::max(1L, limits.Nodes));
    // The driver works through the arguments in order, so each setting has to stand before -solve.
    // Elapsed time mode makes -sec count wall-clock time, as the deadline does, rather than
    // processor time.
    const char* argv[] = {"slivra",
                          "-log",
                          "0",
                          "-threads",
                          "0",
                          "-timeMode",
                          "elapsed",
                          "-sec",
                          secondsText.c_str(),
                          "-maxNodes",
                          nodesText.c_str(),
                          "-depthMiniBab",
                          "-999",
                          "-solve",
                          "-quit"};
    // Returning 0 from the callback lets the driver carry on at each stage.
    CbcMain1(
        static_cast<int>(std::size(argv)), argv, model, [](CbcModel*, int) { return 0; }, data);

    IntegerOutcome outcome;
    outcome.Bound = model.getBestPossibleObjValue();
    if (model.bestSolution()) {
        const double* values = model.bestSolution();
        outcome.Values.assign(values, values + columnCount);
        outcome.Objective = model.getObjValue();
        // A search cut short by a limit may still hold a solution, which then counts as feasible
        // only. With neither a solution nor a proof of infeasibility the status stays as
        // initialised.
        outcome.Status = model.isProvenOptimal() ? IntegerOutcome::Status::Optimal
                                                 : IntegerOutcome::Status::Feasible;
    } else if (model.isProvenInfeasible()) {
        outcome.Status = IntegerOutcome::Status::Infeasible;
    }
    return outcome;
}

}  // namespace slivra::plan
