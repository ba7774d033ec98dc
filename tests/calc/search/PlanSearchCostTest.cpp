#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calc/search/PlanSearch.h"
#include "tests/support/PlanSearchTableInput.h"

namespace slivra {
namespace {

// Cost guards: the pruned search's work on named tables, counted (never timed), must stay
// under a bound a little above what it costs today. A shortcut that silently stops pruning
// multiplies these counts and fails here even where the ranking stays right.
struct CostCase {
    const char* Name;
    std::int32_t G, W;
    std::vector<const char*> Widths;
    std::vector<std::int32_t> Counts;
    std::uint64_t MaxUnits;
    std::uint64_t MaxOffers;
};

const std::vector<const char*> kManyDigits = {"0.3183098862", "0.2718281828", "0.4142135624",
                                              "0.5772156649", "0.6931471806"};

TEST(PlanSearchCostTest, NamedTablesStayUnderTheirBounds) {
    const CostCase cases[] = {
        {"five rows of 40, all fit",
         510,
         305,
         {"1", "1.5", "1", "2", "1.25"},
         {40, 40, 40, 40, 40},
         30000,
         1800},
        {"five rows of 40 straddling the fit limit",
         510,
         305,
         {"1.5", "2.25", "1.5", "3", "1.75"},
         {40, 40, 40, 40, 40},
         45000,
         1200},
        {"realistic order on 1250",
         10000,
         1250,
         {"35", "62.5", "110", "145", "280"},
         {143, 122, 57, 61, 36},
         6000,
         120},
        {"narrow ties, 5 x 1000",
         510,
         305,
         {"1", "1", "1", "1", "1"},
         {1000, 1000, 1000, 1000, 1000},
         2000,
         100},
        {"counts at the top",
         510,
         305,
         {"0.01", "0.02", "0.015", "0.025", "0.03"},
         {2147483647, 2147483647, 2147483647, 2147483647, 2147483647},
         3000,
         100},
        // Many-decimal widths: the pruned search gives up after its first budget (262,144
        // units) and the ranking is read from the top, by five new bests of one text (306) or
        // by the last new best and four later combinations above the text's value (305), for a
        // few ten thousand units more.
        {"many digits, 5 x 150, best text rounds up",
         510,
         306,
         kManyDigits,
         {150, 150, 150, 150, 150},
         330000,
         2600},
        {"many digits, 5 x 150, best text rounds down",
         510,
         305,
         kManyDigits,
         {150, 150, 150, 150, 150},
         330000,
         2600},
        {"many digits, 5 x 1000, best text rounds up",
         510,
         306,
         kManyDigits,
         {1000, 1000, 1000, 1000, 1000},
         330000,
         100},
        {"many digits, 5 x 1000, best text rounds down",
         510,
         305,
         kManyDigits,
         {1000, 1000, 1000, 1000, 1000},
         330000,
         450},
        // One-decimal equal widths. On 37 the best text rounds down and 57,000 combinations at
        // the best lattice point each change slot 2 or make a new best that keeps BestRatio:
        // only the last few of those are offered. On 28 almost nothing changes, and the nodes
        // at that point are shown empty by the lattice cap, the best fitting weight itself.
        // And 5981 strips a row, three and five rows, on the start coil.
        {"tenths, 3 x 300 on 37", 510, 37, {"0.1", "0.1", "0.1"}, {300, 300, 300}, 4000, 400},
        {"tenths, 3 x 300 on 28", 510, 28, {"0.1", "0.1", "0.1"}, {300, 300, 300}, 1000, 100},
        {"tenths, 3 x 5981 on 305", 510, 305, {"0.1", "0.1", "0.1"}, {5981, 5981, 5981}, 1500, 100},
        {"tenths, 5 x 5981 on 305",
         510,
         305,
         {"0.1", "0.1", "0.1", "0.1", "0.1"},
         {5981, 5981, 5981, 5981, 5981},
         3000,
         150},
    };
    for (const CostCase& c : cases) {
        SearchCost cost;
        SearchPlans(TableInput(c.G, c.W, c.Widths, c.Counts), {}, cost);
        EXPECT_LE(cost.Units, c.MaxUnits) << c.Name;
        EXPECT_LE(cost.Offers, c.MaxOffers) << c.Name;
    }
}

}  // namespace
}  // namespace slivra
