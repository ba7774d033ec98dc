// One coil size, strip-count demands, no knife limit and no trim: the classic one-dimensional
// cutting-stock problem, with coils of 1 kg so the master weight counts coils.
#include <gtest/gtest.h>

#include "plan/Planner.h"
#include "tests/plan/PlanTestJobs.h"
#include "tests/support/PackedCuttingStock.h"

namespace slivra::plan {
namespace {

Job OneCoilSize(long width, long coils) {
    Job job;
    job.Stock.push_back(test::Coil(std::to_string(width), "1", coils));
    job.Line.TrimMin = Decimal{};
    return job;
}

// Rolls of 100 cut into 97 x 45, 610 x 36, 395 x 31 and 211 x 14: the relaxation needs
// 452.25 rolls, and 453 whole rolls do it.
TEST(ClassicInstanceTest, TextbookRollsMeetTheRoundedUpBound) {
    Job job = OneCoilSize(100, 1000);
    job.Orders = {test::StripOrder("45", 97), test::StripOrder("36", 610),
                  test::StripOrder("31", 395), test::StripOrder("14", 211)};
    const Plan plan = PlanJob(job);
    EXPECT_EQ(plan.Status, PlanStatus::Optimal);
    EXPECT_EQ(plan.MasterWeight, "453");
    EXPECT_EQ(plan.LowerBound, 453);
    EXPECT_EQ(plan.CoilsUsed, 453);
    EXPECT_EQ(plan.StockLeft[0], 547);
    const long made[] = {97, 610, 395, 211};
    for (std::size_t j = 0; j < 4; ++j) {
        EXPECT_GE(plan.Orders[j].MadeStrips, made[j]);
    }
}

struct PerfectPacking {
    const char* Name;
    slivra::test::PackedCuttingStock Instance;
};

void PrintTo(const PerfectPacking& row, std::ostream* out) { *out << row.Name; }

class PerfectPackingTest : public testing::TestWithParam<PerfectPacking> {};

TEST_P(PerfectPackingTest, UsesExactlyTheCoilsCut) {
    long coilsCut = 0;
    const Job job = slivra::test::PackedJob(GetParam().Instance, coilsCut);
    const Plan plan = PlanJob(job);
    EXPECT_EQ(plan.Status, PlanStatus::Optimal);
    EXPECT_EQ(plan.CoilsUsed, coilsCut);
    EXPECT_EQ(plan.LowerBound, static_cast<double>(coilsCut));
    EXPECT_NEAR(plan.TrimLossKg, 0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Instances, PerfectPackingTest,
                         testing::Values(PerfectPacking{"w1000_p120", {11, 1000, 120, 4}},
                                         PerfectPacking{"w1000_p150", {4, 1000, 150, 5}},
                                         PerfectPacking{"w2000_p250", {7, 2000, 250, 5}},
                                         PerfectPacking{"w3000_p400", {6, 3000, 400, 6}}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace slivra::plan
