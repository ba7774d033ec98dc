// The same plan on every run; a stop, a time limit of nothing and the progress figure.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <thread>

#include "plan/ExactCheck.h"
#include "plan/Planner.h"
#include "tests/plan/PlanTestJobs.h"

namespace slivra::plan {
namespace {

// Three coil sizes and five weight orders with tolerances, knives and a most trim.
Job ShopJob() {
    std::mt19937 random(11);
    const auto pick = [&](long low, long high) {
        return std::to_string(std::uniform_int_distribution<long>(low, high)(random));
    };
    Job job;
    job.Stock = {test::Coil("1250", "8000", 20, "A"), test::Coil("1000", "6500", 20, "B"),
                 test::Coil("1500", "9600", 10, "C")};
    for (int j = 0; j < 5; ++j) {
        const std::string width = pick(40, 320) + ".5";
        const std::string weight = pick(10, 40) + "000";
        job.Orders.push_back(
            test::WeightOrder(width, weight, "5", "15", "order" + std::to_string(j + 1)));
    }
    job.Line.TrimMin = test::Dec("6");
    job.Line.TrimMax = test::Dec("60");
    job.Line.Knives = 12;
    return job;
}

// The figures two runs must share.
std::vector<std::string> Fingerprint(const Plan& plan) {
    std::vector<std::string> lines{StatusWord(plan.Status), plan.MasterWeight};
    for (const PlannedPattern& pattern : plan.Patterns) {
        std::string line = std::to_string(pattern.Stock) + " x" + std::to_string(pattern.Coils);
        for (const Decimal& knife : pattern.Knives) {
            line += " " + knife.Text();
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(PlanControlTest, TheHeadersExample) {
    Job job;
    job.Stock = {test::Coil("1000", "1000", 3)};
    job.Orders = {test::StripOrder("300", 7)};
    const Plan plan = PlanJob(job);
    EXPECT_EQ(plan.Status, PlanStatus::Optimal);
    EXPECT_EQ(plan.MasterWeight, "3000");
    EXPECT_EQ(plan.LowerBound, 3000);
    ASSERT_EQ(plan.Patterns.size(), 1u);
    EXPECT_EQ(plan.Patterns[0].Coils, 3);
    EXPECT_EQ(plan.Patterns[0].Strips, (std::vector<std::size_t>{0, 0, 0}));
    EXPECT_EQ(plan.Patterns[0].Knives.front(), test::Dec("50"));
    EXPECT_EQ(plan.Orders[0].MadeStrips, 9);
    EXPECT_EQ(plan.Orders[0].Low, "7");
    EXPECT_FALSE(plan.Orders[0].High);
}

TEST(PlanControlTest, TheSameJobGivesTheSamePlan) {
    // Time enough that the search's own work limits end it, on a slow machine and under the
    // sanitizers too: a run the clock cuts short may stop anywhere.
    PlanControl control;
    control.TimeLimit = std::chrono::minutes(5);
    const Plan first = PlanJob(ShopJob(), control);
    ASSERT_NE(first.Status, PlanStatus::Infeasible) << first.Reason;
    EXPECT_FALSE(first.TimedOut);
    EXPECT_EQ(Fingerprint(PlanJob(ShopJob(), control)), Fingerprint(first));
}

// A run the user stopped may still be ending as the next one starts: runs side by side each
// give the plan a run alone gives. The job is small, yet its plan goes through the integer
// programme's solver.
TEST(ThreadedPlanControlTest, RunsSideBySideGiveThePlanOfARunAlone) {
    Job job;
    job.Stock = {test::Coil("1250", "10000", 20), test::Coil("1000", "8000", 20),
                 test::Coil("1524.5", "12000", 20)};
    job.Orders = {test::WeightOrder("125.5", "6000", "0", "10"),
                  test::WeightOrder("310", "9000", "0", "10"),
                  test::WeightOrder("95", "3000", "0", "10"), test::StripOrder("240", 24)};
    job.Line.TrimMin = test::Dec("4");
    PlanControl control;
    control.TimeLimit = std::chrono::minutes(5);
    const std::vector<std::string> alone = Fingerprint(PlanJob(job, control));
    std::vector<std::vector<std::string>> sideBySide(2);
    {
        std::vector<std::jthread> runs;
        for (auto& fingerprint : sideBySide) {
            runs.emplace_back([&] { fingerprint = Fingerprint(PlanJob(job, control)); });
        }
    }
    for (const auto& fingerprint : sideBySide) {
        EXPECT_EQ(fingerprint, alone);
    }
}

TEST(PlanControlTest, AStopReturnsAtOnce) {
    std::stop_source stop;
    stop.request_stop();
    PlanControl control;
    control.Stop = stop.get_token();
    const auto began = std::chrono::steady_clock::now();
    const Plan plan = PlanJob(ShopJob(), control);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
    EXPECT_TRUE(plan.TimedOut);
    // Whatever it returns is a checked plan with its gap, or no plan at all.
    if (plan.Status != PlanStatus::Infeasible) {
        EXPECT_GE(plan.GapPercent, 0);
        EXPECT_LE(plan.LowerBound, plan.Objective);
    }
}

TEST(PlanControlTest, ProgressRisesToDone) {
    std::vector<PlanProgress> seen;
    PlanControl control;
    control.Progress = [&](const PlanProgress& progress) { seen.push_back(progress); };
    const Plan plan = PlanJob(ShopJob(), control);
    ASSERT_FALSE(seen.empty());
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i].Fraction, seen[i - 1].Fraction);
    }
    EXPECT_EQ(seen.back().Stage, PlanStage::Done);
    EXPECT_EQ(seen.back().Fraction, 1);
    EXPECT_EQ(seen.back().Objective, plan.Objective);
    EXPECT_EQ(seen.back().Bound, plan.LowerBound);

    // Each best plan so far is better than the one before, a whole plan with its gap as a
    // stopped run returns it, and none better than the plan at the end.
    std::vector<const Plan*> best;
    for (const PlanProgress& progress : seen) {
        if (progress.Best && (best.empty() || progress.Best.get() != best.back())) {
            best.push_back(progress.Best.get());
        }
    }
    ASSERT_FALSE(best.empty());
    for (std::size_t i = 0; i < best.size(); ++i) {
        SCOPED_TRACE(i);
        const Plan& so = *best[i];
        EXPECT_TRUE(so.TimedOut);
        EXPECT_NE(so.Status, PlanStatus::Infeasible);
        EXPECT_FALSE(so.Patterns.empty());
        EXPECT_LE(so.LowerBound, so.Objective);
        EXPECT_NEAR(so.GapPercent, (so.Objective - so.LowerBound) / so.Objective * 100, 1e-9);
        EXPECT_GE(so.Objective, plan.Objective);
        if (i > 0) {
            EXPECT_LT(so.Objective, best[i - 1]->Objective);
        }
    }
}

TEST(PlanControlTest, AStopOnTheFirstBestPlanSoFarReturnsOneAsGood) {
    std::stop_source stop;
    std::optional<double> first;
    PlanControl control;
    control.Stop = stop.get_token();
    control.Progress = [&](const PlanProgress& progress) {
        if (progress.Best && !first) {
            first = progress.Best->Objective;
            stop.request_stop();
        }
    };
    const Plan plan = PlanJob(ShopJob(), control);
    ASSERT_TRUE(first);
    EXPECT_TRUE(plan.TimedOut);
    ASSERT_NE(plan.Status, PlanStatus::Infeasible) << plan.Reason;
    EXPECT_LE(plan.Objective, *first);
}

TEST(PlanControlTest, FiguresOfThePlanAddUp) {
    const Plan plan = PlanJob(ShopJob());
    ASSERT_NE(plan.Status, PlanStatus::Infeasible);
    const Job job = ShopJob();
    long coils = 0;
    for (const PlannedPattern& pattern : plan.Patterns) {
        coils += pattern.Coils;
        ASSERT_EQ(pattern.Knives.size(), pattern.Strips.size() + 1);
        const Decimal width = job.Stock[pattern.Stock].Width;
        // From the first knife to the last is the strips' width; the trim lies outside.
        EXPECT_EQ(pattern.Knives.back().Millionths - pattern.Knives.front().Millionths +
                      pattern.EdgeTrim.Millionths,
                  width.Millionths);
        EXPECT_LE(pattern.Strips.size(), 12u);
        EXPECT_GE(pattern.EdgeTrim, test::Dec("6"));
        EXPECT_LE(pattern.EdgeTrim, test::Dec("60"));
    }
    EXPECT_EQ(coils, plan.CoilsUsed);
    EXPECT_EQ(plan.CoilsUsed + plan.CoilsLeft, 50);
    EXPECT_NEAR(std::stod(plan.MasterWeight), plan.Objective, 1e-6);
    EXPECT_GT(plan.TrimLossKg, 0);
    EXPECT_LE(plan.LowerBound, plan.Objective);
    for (std::size_t j = 0; j < plan.Orders.size(); ++j) {
        EXPECT_GE(plan.Orders[j].MadeWeight, std::stod(plan.Orders[j].Low) - 1e-6);
        EXPECT_LE(plan.Orders[j].MadeWeight, std::stod(*plan.Orders[j].High) + 1e-6);
    }
}

}  // namespace
}  // namespace slivra::plan
