// The exact check against plans planted a micrometre, a milligram or a coil wrong.
#include <gtest/gtest.h>

#include <functional>

#include "plan/ExactCheck.h"
#include "tests/plan/PlanTestJobs.h"

namespace slivra::plan {
namespace {

// Coils of 1000 mm and 1000 kg; 2 coils of 2 x 300 mm (order A, 300 kg a strip) and 1 x 250
// mm (order B) make A 1200 kg and B 2 strips, with 150 mm of trim on each coil.
Job CheckedJob() {
    // The right plan sits on several limits at once, so the smallest step over one shows: the trim
    // of 150 mm is the most allowed, 2 + 1 strips use all 3 knives, and A's 1200 kg and B's 2
    // strips are the least their orders take.
    Job job;
    job.Stock = {test::Coil("1000", "1000", 3)};
    job.Orders = {test::WeightOrder("300", "1200", "0", "10", "A"), test::StripOrder("250", 2)};
    job.Line.TrimMax = test::Dec("150");
    job.Line.Knives = 3;
    return job;
}

// The pattern names its stock row, then pairs of order index and strips per coil, all counted from
// 0; the last list holds the coils cut to each pattern.
CoilPlan RightPlan() { return CoilPlan{{Pattern{0, {{0, 2}, {1, 1}}}}, {2}}; }

struct Planted {
    const char* Name;
    std::function<void(Job&, CoilPlan&)> Plant;
    const char* Failure;
};

void PrintTo(const Planted& row, std::ostream* out) { *out << row.Name; }

class PlantedPlanTest : public testing::TestWithParam<Planted> {};

TEST(ExactCheckTest, TheRightPlanHolds) {
    EXPECT_EQ(CheckPlanExactly(CheckedJob(), RightPlan()), std::nullopt);
}

// Each row changes its own fresh job and plan, and the whole message must match, so a refusal for
// another reason fails too.
TEST_P(PlantedPlanTest, IsRefused) {
    Job job = CheckedJob();
    CoilPlan plan = RightPlan();
    GetParam().Plant(job, plan);
    EXPECT_EQ(CheckPlanExactly(job, plan), std::optional<std::string>(GetParam().Failure));
}

// Messages count rows from 1. Some plants break more than one rule and so pin the order of the
// checks: 4 coils also make 2400 kg of A, above its 1320 kg, yet the stock is what is reported; a
// pattern with no coil or no strip is named before the orders it leaves short.
INSTANTIATE_TEST_SUITE_P(
    Plants, PlantedPlanTest,
    testing::Values(
        Planted{"OneMicrometreTooWide",
                [](Job& job, CoilPlan&) { job.Line.TrimMin = test::Dec("150.000001"); },
                "pattern 1: strips of 850 mm and an edge trim of 150.000001 mm exceed the coil "
                "width 1000 mm"},
        Planted{"TrimAboveTheMost",
                [](Job& job, CoilPlan&) { job.Line.TrimMax = test::Dec("149.999999"); },
                "pattern 1: an edge trim of 150 mm exceeds the most 149.999999 mm"},
        Planted{"MoreStripsThanKnives", [](Job& job, CoilPlan&) { job.Line.Knives = 2; },
                "pattern 1: 3 strips exceed the knives' 2"},
        Planted{"StockOverused", [](Job&, CoilPlan& plan) { plan.Coils[0] = 4; },
                "stock row 1: 4 coils used of 3"},
        Planted{"AMilligramShort",
                [](Job& job, CoilPlan&) { job.Orders[0].Weight = test::Dec("1200.000001"); },
                "order 1 (A): made below its range"},
        Planted{"AMilligramOver",
                [](Job& job, CoilPlan&) {
                    // 1090.909090 kg + 10 % = 1199.999999 kg, a milligram below 1200 kg.
                    job.Orders[0].Weight = test::Dec("1090.90909");
                },
                "order 1 (A): made above its range"},
        Planted{"AStripShort", [](Job& job, CoilPlan&) { job.Orders[1].Strips = 3; },
                "order 2: made below its range"},
        Planted{"NoCoil", [](Job&, CoilPlan& plan) { plan.Coils[0] = 0; },
                "pattern 1: uses no coil"},
        Planted{"NoStrip", [](Job&, CoilPlan& plan) { plan.Patterns[0].Counts.clear(); },
                "pattern 1: no strip"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace slivra::plan
