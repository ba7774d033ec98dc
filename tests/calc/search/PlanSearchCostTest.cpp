#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "calc/search/PlanSearch.h"
#include "calc/search/SearchWatch.h"
#include "tests/support/PlanSearchTableInput.h"
#include "tests/support/ShortcutLabel.h"

namespace slivra {
namespace {

// Cost guards: the search's work on named tables, counted (never timed), must stay under a
// bound a little above what it costs today. A shortcut that silently stops pruning multiplies
// these counts and fails here even where the ranking stays right. Each row names the
// shortcuts whose loss it catches, by their labels in the search's map, and a second check
// switches each of them off and sees the bound broken. A row that names none guards the
// pruned walk itself (THRESHOLD), which cannot be switched off; ONE-TEXT saves formatting, not
// counted work, and is guarded by the benchmark alone.
struct CostCase {
    const char* Name;
    std::int32_t G, W;
    std::vector<const char*> Widths;
    std::vector<std::int32_t> Counts;
    std::uint64_t MaxUnits;
    std::uint64_t MaxOffers;
    std::vector<Shortcut> Guards;
};

void PrintTo(const CostCase& c, std::ostream* out) {
    *out << c.Name << " (" << c.G << " / " << c.W << ", guards";
    for (const Shortcut shortcut : c.Guards) {
        *out << " " << ShortcutLabel(shortcut);
    }
    *out << ")";
}

const std::vector<const char*> kManyDigits = {"0.3183098862", "0.2718281828", "0.4142135624",
                                              "0.5772156649", "0.6931471806"};

class PlanSearchCost : public testing::TestWithParam<CostCase> {};

TEST_P(PlanSearchCost, StaysUnderItsBounds) {
    const CostCase& c = GetParam();
    SearchCost cost;
    SearchPlans(TableInput(c.G, c.W, c.Widths, c.Counts), {}, cost);
    EXPECT_LE(cost.Units, c.MaxUnits);
    EXPECT_LE(cost.Offers, c.MaxOffers);
}

// Without a shortcut it names, the row's search passes one of its bounds: it is stopped once
// its units do, or it ends with more offers.
TEST_P(PlanSearchCost, BreaksItsBoundsWithoutTheShortcutsItNames) {
    const CostCase& c = GetParam();
    if (c.Guards.empty()) {
        GTEST_SKIP() << "guards the pruned walk itself, which cannot be switched off";
    }
    for (const Shortcut shortcut : c.Guards) {
        SearchPaths paths = SearchPaths{}.Without(shortcut);
        paths.Budget = c.MaxUnits;
        SearchCost cost;
        bool stopped = false;
        try {
            SearchPlans(TableInput(c.G, c.W, c.Widths, c.Counts), {}, cost, paths);
        } catch (const SearchBudgetSpent&) {
            stopped = true;
        }
        EXPECT_TRUE(stopped || cost.Offers > c.MaxOffers)
            << "without " << ShortcutLabel(shortcut) << ": " << cost.Units << " units, "
            << cost.Offers << " offers";
    }
}

using enum Shortcut;

INSTANTIATE_TEST_SUITE_P(
    Tables, PlanSearchCost,
    testing::Values(
        CostCase{"FiveRowsOf40AllFit",
                 510,
                 305,
                 {"1", "1.5", "1", "2", "1.25"},
                 {40, 40, 40, 40, 40},
                 30000,
                 1800,
                 {}},
        // Many runs of equal weights straddle the fit limit, bounded by the lattice cap.
        CostCase{"FiveRowsOf40Straddling",
                 510,
                 305,
                 {"1.5", "2.25", "1.5", "3", "1.75"},
                 {40, 40, 40, 40, 40},
                 45000,
                 1200,
                 {Replays, LatticeCap}},
        CostCase{"RealisticOrderOn1250",
                 10000,
                 1250,
                 {"35", "62.5", "110", "145", "280"},
                 {143, 122, 57, 61, 36},
                 1800,
                 120,
                 {SuffixTable, SumWindow}},
        CostCase{"NarrowTies5x1000",
                 510,
                 305,
                 {"1", "1", "1", "1", "1"},
                 {1000, 1000, 1000, 1000, 1000},
                 2000,
                 100,
                 {Replays, Chains, LatticeCap}},
        CostCase{"CountsAtTheTop",
                 510,
                 305,
                 {"0.01", "0.02", "0.015", "0.025", "0.03"},
                 {2147483647, 2147483647, 2147483647, 2147483647, 2147483647},
                 3000,
                 100,
                 {Replays, Chains, LatticeCap}},
        // Many-decimal widths: the pruned search gives up after its first budget (262,144
        // units) and the ranking is read from the top, by five new bests of one text (306), by
        // the last new best and four later combinations above the text's value (305), or by
        // the combinations above the midpoint 0.99375 and below it (320), for a few ten
        // thousand units more.
        CostCase{"ManyDigits5x150RoundsUp",
                 510,
                 306,
                 kManyDigits,
                 {150, 150, 150, 150, 150},
                 330000,
                 2600,
                 {TextUp}},
        CostCase{"ManyDigits5x150RoundsDown",
                 510,
                 305,
                 kManyDigits,
                 {150, 150, 150, 150, 150},
                 330000,
                 2600,
                 {TextDown}},
        CostCase{"ManyDigits5x1000RoundsUp",
                 510,
                 306,
                 kManyDigits,
                 {1000, 1000, 1000, 1000, 1000},
                 330000,
                 100,
                 {TextUp, Chains}},
        CostCase{"ManyDigits5x1000RoundsDown",
                 510,
                 305,
                 kManyDigits,
                 {1000, 1000, 1000, 1000, 1000},
                 330000,
                 450,
                 {TextDown, Chains}},
        CostCase{"ManyDigits5x300AboveAMidpoint",
                 510,
                 320,
                 kManyDigits,
                 {300, 300, 300, 300, 300},
                 330000,
                 1200,
                 {HighSlots}},
        // One-decimal equal widths. On 37 the best text rounds down and 57,000 combinations at
        // the best lattice point each change slot 2 or make a new best that keeps BestRatio:
        // only the last few of those are offered. On 28 almost nothing changes, and the nodes
        // at that point are shown empty by the lattice cap, the best fitting weight itself.
        // And 5981 strips a row, three and five rows, on the start coil.
        CostCase{"Tenths3x300On37",
                 510,
                 37,
                 {"0.1", "0.1", "0.1"},
                 {300, 300, 300},
                 4000,
                 400,
                 {MixedRuns, Chains}},
        CostCase{"Tenths3x300On28",
                 510,
                 28,
                 {"0.1", "0.1", "0.1"},
                 {300, 300, 300},
                 1000,
                 100,
                 {LatticeCap, Chains}},
        CostCase{"Tenths3x5981On305",
                 510,
                 305,
                 {"0.1", "0.1", "0.1"},
                 {5981, 5981, 5981},
                 1500,
                 100,
                 {Replays, Chains, LatticeCap}},
        CostCase{"Tenths5x5981On305",
                 510,
                 305,
                 {"0.1", "0.1", "0.1", "0.1", "0.1"},
                 {5981, 5981, 5981, 5981, 5981},
                 3000,
                 150,
                 {Replays, Chains, LatticeCap}},
        // Many combinations share each total: read by counting the totals; without it, each
        // takes 10^7 units or more.
        CostCase{"BinaryGridSharedTotalsOn305",
                 510,
                 305,
                 {"1", "0.25", "0.5", "3.125", "1.25"},
                 {100, 311, 283, 38, 82},
                 340000,
                 37000,
                 {CountedTotals}},
        // A very large master coil, 10^7 strips of 0.1 a row: the short rows' tables in full
        // would pass 2^24 totals; kept dense, a few totals each. Without that, 10^7 units are
        // passed within the reading from the top, and the pruned search runs for hours.
        CostCase{"VeryLargeCoilOn1000000",
                 2000000000,
                 1000000,
                 {"0.1", "0.3183098862", "0.25", "0.7", "0.4142135624"},
                 {2147483647, 2147483647, 2147483647, 2147483647, 2147483647},
                 2200000,
                 40,
                 {DenseTotals}},
        CostCase{"EqualRowsWithOneOtherOn1250",
                 7300,
                 1250,
                 {"10.73", "0.35", "0.35", "0.35"},
                 {2220, 2220, 2220, 2220},
                 1400000,
                 18000,
                 {CountedTotals}},
        CostCase{"TinyWidthsHugeCountsOn1250",
                 7300,
                 1250,
                 {"0.001", "0.0007"},
                 {2000000000, 100000},
                 2000000,
                 55000,
                 {CountedTotals}},
        // Crowded tops that no fact of the last five new bests settles: the best text held by
        // the last new best alone, or the last new bests of different texts. The slots above a
        // level are walked change by change; without the walk the pruned search takes 10^7 to
        // 10^8 units on each.
        CostCase{"CrowdedTopEqualRowsOn523",
                 510,
                 523,
                 {"10.73", "0.3", "0.3", "0.3"},
                 {945, 755, 877, 933},
                 700000,
                 17000,
                 {CountedWalk, CountedTotals}},
        CostCase{"CrowdedTopBinaryOn344",
                 510,
                 344,
                 {"3.125", "0.75", "0.5", "0.25", "1"},
                 {4247, 4046, 2847, 3846, 3684},
                 400000,
                 5200,
                 {CountedWalk}},
        CostCase{"CrowdedTopTinyWidthsOn354",
                 7300,
                 354,
                 {"0.0002", "0.0004"},
                 {1458160963, 188745},
                 2600000,
                 47000,
                 {CountedWalk}},
        // The highest fitting total's combinations weigh two doubles: each combination the walk
        // meets is checked; 1.7 10^8 units without it.
        CostCase{"CrowdedTopTwoWeightsOn418",
                 7300,
                 418,
                 {"8.22", "0.4", "0.4", "0.4"},
                 {3714, 2007, 2007, 2007},
                 620000,
                 100,
                 {CountedWalk}},
        // Two rows whose 1.4 10^5 combinations at the usable width may weigh two doubles: the
        // walk checks those it meets one by one, within 6.3 10^6 units in all.
        CostCase{"CrowdedTopTinyTwoWeightsOn381",
                 7300,
                 381,
                 {"0.0001", "0.0009"},
                 {853458175, 138885},
                 7500000,
                 38000,
                 {CountedWalk}},
        // The highest fitting total's bounds straddle two doubles by SUM-SLACK and not by
        // SUM-BINADE: the last new bests settle it; without it the walk checks the 4 10^8
        // combinations of that total one by one and gives up, and the pruned search runs for
        // over ten minutes.
        CostCase{"CrowdedTopEqualRowsOn391",
                 510,
                 391,
                 {"5.32", "0.3", "0.3", "0.3", "0.3"},
                 {4213, 2144, 2144, 2144, 2144},
                 700000,
                 13500,
                 {SumBinade}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace slivra
