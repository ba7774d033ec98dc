#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "calc/search/PlanSearch.h"
#include "tests/support/PlanSearchTableInput.h"
#include "tests/support/ShortcutLabel.h"

namespace slivra {
namespace {

// The shortcuts of the pruned search that act inside its walk, each on a table small enough
// for the literal search where it is the one that prunes: with it, the search offers at most
// a third of the combinations it offers without it, and both ways give the literal ranking.
struct AtWork {
    const char* Name;
    Shortcut Taken;
    std::int32_t G, W;
    std::vector<const char*> Widths;
    std::vector<std::int32_t> Counts;
};
void PrintTo(const AtWork& a, std::ostream* out) {
    *out << a.Name << " (" << ShortcutLabel(a.Taken) << ", " << a.G << " / " << a.W << ")";
}

class PlanSearchShortcutAtWork : public testing::TestWithParam<AtWork> {};

TEST_P(PlanSearchShortcutAtWork, CutsTheOffersAndKeepsTheLiteralRanking) {
    const AtWork& a = GetParam();
    const PlanSearchInput input = TableInput(a.G, a.W, a.Widths, a.Counts);
    const PlanRanking literal = LiteralPlanSearch(input);
    SearchCost with, without;
    EXPECT_EQ(SearchPlans(input, {}, with), literal);
    EXPECT_EQ(SearchPlans(input, {}, without, SearchPaths{}.Without(a.Taken)), literal);
    EXPECT_LE(3 * with.Offers, without.Offers)
        << "with " << with.Offers << " offers, without " << without.Offers;
}

INSTANTIATE_TEST_SUITE_P(
    Shortcuts, PlanSearchShortcutAtWork,
    testing::Values(
        // Five equal narrow widths: thousands of combinations at the best totals, each one a
        // replay of the one before at its slot (REPLAY).
        AtWork{"ReplaysOfEqualNarrowWidths",
               Shortcut::Replays,
               510,
               30,
               {"1", "1", "1", "1", "1"},
               {8, 8, 8, 8, 8}},
        // A fine last row: each of its loops fits up to a count and every fitting count is a
        // new best, so every loop closes with five new bests in a row (CHAIN).
        AtWork{"ChainsClosingFineRows", Shortcut::Chains, 510, 305, {"10", "0.01"}, {20, 3000}},
        // Tenths on a coil where the five slots hold one text below BestRatio while new bests
        // keep BestRatio and slot-2 changes keep the text, interleaved (MIXED-RUN).
        AtWork{"MixedRunsOfTenths",
               Shortcut::MixedRuns,
               997,
               14,
               {"0.1", "0.1", "0.1"},
               {60, 60, 60}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace slivra
