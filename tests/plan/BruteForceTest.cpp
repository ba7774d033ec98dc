// Tiny jobs of whole millimetres and kilograms against every whole-coil plan there is, listed
// here with none of the planner's code: the optimum, its fewest patterns, the status, and the
// relaxation's bound.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "plan/PlanModel.h"
#include "plan/Planner.h"
#include "plan/Relaxation.h"
#include "tests/plan/PlanTestJobs.h"

namespace slivra::plan {
namespace {

using Counts = std::vector<long>;  // strips of each order

long Units(const Decimal& value) { return static_cast<long>(value.Millionths / Decimal::Scale); }

// Every pattern of one coil: strip counts with the trims and knives of the line.
void ListPatterns(const Job& job, const StockCoil& coil, std::size_t order, Counts& counts,
                  std::vector<Counts>& patterns) {
    if (order == job.Orders.size()) {
        long width = 0;
        long strips = 0;
        for (std::size_t j = 0; j < counts.size(); ++j) {
            width += counts[j] * Units(job.Orders[j].Width);
            strips += counts[j];
        }
        const long trim = Units(coil.Width) - width;
        if (strips > 0 && trim >= Units(job.Line.TrimMin) &&
            (!job.Line.TrimMax || trim <= Units(*job.Line.TrimMax)) &&
            (!job.Line.Knives || strips <= *job.Line.Knives)) {
            patterns.push_back(counts);
        }
        return;
    }
    for (long n = 0; n * Units(job.Orders[order].Width) <= Units(coil.Width); ++n) {
        counts[order] = n;
        ListPatterns(job, coil, order + 1, counts, patterns);
    }
    counts[order] = 0;
}

struct Choice {
    Counts Strips;  // of each order, from this coil type
    long Coils = 0;
    long Patterns = 0;  // distinct
};

// Every way of cutting at most Count coils of one type: multisets of its patterns.
void ListChoices(const std::vector<Counts>& patterns, std::size_t from, long coilsLeft,
                 Choice& choice, std::vector<Choice>& choices) {
    choices.push_back(choice);
    for (std::size_t p = from; p < patterns.size(); ++p) {
        for (long n = 1; n <= coilsLeft; ++n) {
            Choice next = choice;
            for (std::size_t j = 0; j < next.Strips.size(); ++j) {
                next.Strips[j] += n * patterns[p][j];
            }
            next.Coils += n;
            next.Patterns += 1;
            ListChoices(patterns, p + 1, coilsLeft - n, next, choices);
        }
    }
}

struct BruteBest {
    long Weight = 0;  // kg
    long Patterns = 0;
};

// Whether the strips made of order j from each coil type meet its range:
//   sum_t c_t G_t w / W_t against D (100 -/+ tolerance) / 100, cross-multiplied.
bool Meets(const Job& job, std::size_t j, const std::vector<Counts>& byType) {
    const Order& order = job.Orders[j];
    const long under = Units(order.Under);
    if (order.Kind == DemandKind::Strips) {
        long made = 0;
        for (const Counts& strips : byType) {
            made += strips[j];
        }
        return made * 100 >= order.Strips * (100 - under) &&
               (!order.Over || made * 100 <= order.Strips * (100 + Units(*order.Over)));
    }
    __int128 made = 0;
    __int128 common = 1;
    for (const StockCoil& coil : job.Stock) {
        common *= Units(coil.Width);
    }
    for (std::size_t t = 0; t < job.Stock.size(); ++t) {
        made += static_cast<__int128>(byType[t][j]) * Units(job.Stock[t].Weight) *
                Units(order.Width) * (common / Units(job.Stock[t].Width)) * 100;
    }
    const __int128 weight = Units(order.Weight);
    return made >= weight * (100 - under) * common &&
           (!order.Over || made <= weight * (100 + Units(*order.Over)) * common);
}

std::optional<BruteBest> SolveByBruteForce(const Job& job) {
    std::vector<std::vector<Choice>> choices(job.Stock.size());
    for (std::size_t t = 0; t < job.Stock.size(); ++t) {
        std::vector<Counts> patterns;
        Counts counts(job.Orders.size(), 0);
        ListPatterns(job, job.Stock[t], 0, counts, patterns);
        Choice none;
        none.Strips.assign(job.Orders.size(), 0);
        ListChoices(patterns, 0, job.Stock[t].Count, none, choices[t]);
    }
    std::optional<BruteBest> best;
    std::vector<std::size_t> at(job.Stock.size(), 0);
    while (true) {
        std::vector<Counts> byType;
        BruteBest plan;
        for (std::size_t t = 0; t < job.Stock.size(); ++t) {
            const Choice& choice = choices[t][at[t]];
            byType.push_back(choice.Strips);
            plan.Weight += choice.Coils * Units(job.Stock[t].Weight);
            plan.Patterns += choice.Patterns;
        }
        bool meets = true;
        for (std::size_t j = 0; j < job.Orders.size() && meets; ++j) {
            meets = Meets(job, j, byType);
        }
        if (meets && (!best || plan.Weight < best->Weight ||
                      (plan.Weight == best->Weight && plan.Patterns < best->Patterns))) {
            best = plan;
        }
        std::size_t t = 0;
        while (t < at.size() && ++at[t] == choices[t].size()) {
            at[t++] = 0;
        }
        if (t == at.size()) {
            return best;
        }
    }
}

// A tiny job from a seed: one or two coil types of one to three coils, one to three orders of
// a quarter to nine tenths of a coil's width, by weight or strip count, with and without
// tolerances, trim and knife limits.
Job TinyJob(unsigned seed) {
    std::mt19937 random(seed);
    const auto pick = [&](long low, long high) {
        return std::uniform_int_distribution<long>(low, high)(random);
    };
    const auto text = [](long value) { return std::to_string(value); };
    Job job;
    const long types = pick(1, 2);
    for (long t = 0; t < types; ++t) {
        job.Stock.push_back(
            test::Coil(text(pick(100, 200)), text(pick(2, 20) * 50), pick(1, types == 1 ? 3 : 2)));
    }
    const long orders = pick(1, 3);
    for (long j = 0; j < orders; ++j) {
        const std::string width = text(pick(25, 90));
        const std::string under = text(pick(0, 3) * 10);
        const std::string over = pick(0, 2) == 0 ? text(pick(0, 4) * 15) : "";
        if (pick(0, 1) == 0) {
            job.Orders.push_back(test::WeightOrder(width, text(pick(1, 8) * 40), under, over));
        } else {
            job.Orders.push_back(test::StripOrder(width, pick(1, 5), under, over));
        }
    }
    job.Line.TrimMin = test::Dec(text(pick(0, 4)));
    if (pick(0, 3) == 0) {
        job.Line.TrimMax = test::Dec(text(pick(10, 40)));
    }
    if (pick(0, 3) == 0) {
        job.Line.Knives = pick(1, 3);
    }
    return job;
}

class TinyJobTest : public testing::TestWithParam<unsigned> {};

TEST_P(TinyJobTest, MatchesEveryWholeCoilPlan) {
    const Job job = TinyJob(GetParam());
    const std::optional<BruteBest> brute = SolveByBruteForce(job);
    Plan plan;
    try {
        plan = PlanJob(job);
    } catch (const std::exception& e) {
        // Only an order wider than every coil is refused of these jobs, and then no plan exists.
        EXPECT_FALSE(brute.has_value()) << e.what();
        return;
    }
    if (!brute) {
        EXPECT_EQ(plan.Status, PlanStatus::Infeasible);
        EXPECT_FALSE(plan.Reason.empty());
        return;
    }
    ASSERT_NE(plan.Status, PlanStatus::Infeasible) << plan.Reason;
    EXPECT_EQ(plan.MasterWeight, std::to_string(brute->Weight));
    EXPECT_EQ(plan.Status, PlanStatus::Optimal);
    EXPECT_EQ(static_cast<long>(plan.Patterns.size()), brute->Patterns);
    EXPECT_LE(plan.LowerBound, static_cast<double>(brute->Weight));

    // The relaxation's bound on its own, before any whole-coil search: never above the optimum.
    const Relaxation relaxation = SolveRelaxation(
        BuildPlanModel(job), {SolverClock::now() + std::chrono::seconds(10), {}, nullptr});
    EXPECT_LE(relaxation.Bound, static_cast<double>(brute->Weight) * (1 + 1e-9));
}

INSTANTIATE_TEST_SUITE_P(Seeds, TinyJobTest, testing::Range(1u, 81u),
                         [](const testing::TestParamInfo<unsigned>& info) {
                             return "seed" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace slivra::plan
