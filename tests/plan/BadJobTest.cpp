// Jobs that cannot be planned as given: a clear message naming the row, or the status
// infeasible with the orders that cannot be met, never a crash or a wrong plan.
#include <gtest/gtest.h>

#include <functional>

#include "plan/JobError.h"
#include "plan/Planner.h"
#include "tests/plan/PlanTestJobs.h"

namespace slivra::plan {
namespace {

// The job each case starts from, returned by value so that a change stays within its test. Its
// first order is open above: a 300 mm strip of S1 weighs 300 kg, so four strips, 1200 kg, meet the
// 1000 kg. The second order has no name, which is why messages about it read "order 2" with
// nothing in brackets.
Job GoodJob() {
    Job job;
    job.Stock = {test::Coil("1000", "1000", 5, "S1"), test::Coil("800", "900", 5, "S2")};
    job.Orders = {test::WeightOrder("300", "1000", "0", "", "A"), test::StripOrder("250", 4)};
    return job;
}

// One way to spoil the good job, with the error it must raise. Name becomes part of the test's
// name, so it must be unique and hold only letters and digits.
struct BadJob {
    const char* Name;
    std::function<void(Job&)> Spoil;
    const char* Kind;
    const char* Message;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const BadJob& row, std::ostream* out) { *out << row.Name; }

class BadJobTest : public testing::TestWithParam<BadJob> {};

// The control for the cases below: if the unspoiled job were refused, their errors could come from
// it and not from the change.
TEST(BadJobTest, TheGoodJobPlans) { EXPECT_EQ(PlanJob(GoodJob()).Status, PlanStatus::Optimal); }

// PlanJob must throw JobError. A plan returned reaches FAIL, and an exception of another type is
// not caught here, so GoogleTest reports it as a failure.
TEST_P(BadJobTest, IsRefusedNamingTheRow) {
    Job job = GoodJob();
    GetParam().Spoil(job);
    try {
        PlanJob(job);
        FAIL() << "no error";
    } catch (const JobError& e) {
        EXPECT_EQ(e.Kind(), GetParam().Kind);
        EXPECT_STREQ(e.what(), GetParam().Message);
    }
}

// Messages count rows from 1, while the changes index from 0, so Orders[1] is "order 2". Values
// sit close to their limits or between two rows: 998.5 is just over the 998 mm that the widest
// coil leaves after its trim of 2, and a narrowest strip of 260 rules out the order of 250 but not
// that of 300.
INSTANTIATE_TEST_SUITE_P(
    Jobs, BadJobTest,
    testing::Values(
        BadJob{"NoStock", [](Job& job) { job.Stock.clear(); }, "no_stock",
               "the job has no stock: no master coil to cut"},
        BadJob{"NoOrders", [](Job& job) { job.Orders.clear(); }, "bad_value",
               "the job has no orders"},
        BadJob{"WiderThanEveryCoil", [](Job& job) { job.Orders[0].Width = test::Dec("998.5"); },
               "order_too_wide",
               "order 1 (A): the width 998.5 is wider than every coil less its edge trim 2"},
        BadJob{"ZeroWidth", [](Job& job) { job.Orders[1].Width = Decimal{}; }, "bad_value",
               "order 2: the width 0 is not above zero"},
        BadJob{"NegativeWeight", [](Job& job) { job.Stock[1].Weight = test::Dec("-5"); },
               "bad_value", "stock row 2 (S2): the weight -5 is not above zero"},
        BadJob{"ZeroCount", [](Job& job) { job.Stock[0].Count = 0; }, "bad_value",
               "stock row 1 (S1): the count 0 is not from 1 to 100000"},
        BadJob{"ZeroStrips", [](Job& job) { job.Orders[1].Strips = 0; }, "bad_value",
               "order 2: the strip count 0 is not from 1 to 10000000"},
        BadJob{"WholeUnder", [](Job& job) { job.Orders[0].Under = test::Dec("100"); }, "bad_value",
               "order 1 (A): the under tolerance 100 % is not below 100 %"},
        BadJob{"NegativeOver", [](Job& job) { job.Orders[0].Over = test::Dec("-1"); }, "bad_value",
               "order 1 (A): the over tolerance -1 is not above zero"},
        BadJob{"MostTrimBelowLeast", [](Job& job) { job.Line.TrimMax = test::Dec("1.5"); },
               "bad_value", "line: the most edge trim 1.5 is below the least edge trim 2"},
        BadJob{"NoKnives", [](Job& job) { job.Line.Knives = 0; }, "bad_value",
               "line: the number of knives 0 is not from 1 to 1000"},
        BadJob{"BelowTheNarrowest", [](Job& job) { job.Line.Narrowest = test::Dec("260"); },
               "bad_value",
               "order 2: the width 250 is below the narrowest strip 260 the line cuts"},
        BadJob{"SomeCosts", [](Job& job) { job.Stock[0].CostPerKg = test::Dec("4.2"); },
               "bad_value",
               "stock row 2 (S2): a cost per kg is given for some stock rows and not for others"},
        BadJob{"CoilNoWiderThanTrim", [](Job& job) { job.Stock[1].Width = test::Dec("2"); },
               "bad_value", "stock row 2 (S2): the width 2 leaves nothing beside the edge trim 2"},
        BadJob{"TenThousandOrders", [](Job& job) { job.Orders.assign(10'000, job.Orders[0]); },
               "too_large", "the job has 10000 orders; a job has at most 1000"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Only the added order is named, though all three draw on the same coils. UnmetOrders holds
// indexes from 0, so its 2 is "order 3" in the reason.
TEST(InfeasibleJobTest, MoreThanTheStockNamesTheOrdersShort) {
    Job job = GoodJob();
    job.Orders.push_back(test::WeightOrder("200", "20000", "0", "", "big"));
    const Plan plan = PlanJob(job);
    EXPECT_EQ(plan.Status, PlanStatus::Infeasible);
    EXPECT_TRUE(plan.Patterns.empty());
    // 9500 kg of stock for 20000 kg of one order.
    EXPECT_EQ(plan.UnmetOrders, (std::vector<std::size_t>{2}));
    EXPECT_EQ(plan.Reason,
              "the stock cannot make every order within its range, even with no limit on "
              "patterns; short: order 3 (big)");
    // An infeasible plan cuts nothing, so both stock rows keep their five coils.
    EXPECT_EQ(plan.StockLeft, (std::vector<long>{5, 5}));
}

// Stock is no obstacle here, with 5000 kg for an order of 150 kg. An over tolerance of "0" is a
// limit, unlike the empty one in GoodJob, so one strip is too light at 100 kg and two are too
// heavy at 200 kg.
TEST(InfeasibleJobTest, TolerancesThatNoWholeCoilMeets) {
    // Strips of 100 mm weigh 100 kg: 150 kg exactly is 1.5 strips.
    Job job;
    job.Stock = {test::Coil("1000", "1000", 5)};
    job.Orders = {test::WeightOrder("100", "150", "0", "0", "half")};
    const Plan plan = PlanJob(job);
    EXPECT_EQ(plan.Status, PlanStatus::Infeasible);
    EXPECT_EQ(plan.UnmetOrders, (std::vector<std::size_t>{0}));
}

// Mixing coils does not help the narrow order: three strips weigh at most 3 x 588.25 = 1764.75 kg
// and four at least 4 x 579.2 = 2316.8 kg, on either side of its range. The wide order can be met,
// for instance by ten strips of 1920 kg from A, 19200 kg in a range of 19000 to 23000, so it must
// not be listed.
TEST(InfeasibleJobTest, AnOrderNoStripCountReaches) {
    // Strips of 90.5 mm weigh 579.2 kg on A and C and 588.25 kg on B: 3 are too few for
    // 1900 kg, 4 too many for 2300 kg.
    Job job;
    job.Stock = {test::Coil("1250", "8000", 20, "A"), test::Coil("1000", "6500", 20, "B"),
                 test::Coil("1500", "9600", 10, "C")};
    job.Orders = {test::WeightOrder("300", "20000", "5", "15", "wide"),
                  test::WeightOrder("90.5", "2000", "5", "15", "narrow")};
    const Plan plan = PlanJob(job);
    EXPECT_EQ(plan.Status, PlanStatus::Infeasible);
    EXPECT_EQ(plan.UnmetOrders, (std::vector<std::size_t>{1}));
    // The reason must blame the order's range and not a shortage of stock, which has a wording of
    // its own in the first test of this suite.
    EXPECT_EQ(plan.Reason,
              "no whole number of strips meets the range of the order, whichever coils they come "
              "from: order 2 (narrow)");
}

}  // namespace
}  // namespace slivra::plan
