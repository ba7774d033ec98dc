#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/number/Arithmetic.h"
#include "calc/number/Errors.h"
#include "calc/number/NumberText.h"
#include "calc/search/SearchBox.h"
#include "tests/support/PlanSearchTableInput.h"

namespace slivra {
namespace {

PlanSearchInput Table(std::int32_t g, std::int32_t w, const std::vector<const char*>& widths,
                      const std::vector<std::int32_t>& counts) {
    return TableInput(g, w, widths, counts);
}

TEST(SearchBoxTest, ClipsEachRowToTheCountsThatCanFit) {
    const struct {
        const char* Name;
        PlanSearchInput Input;
        std::vector<std::int64_t> Lo, Hi;
    } cases[] = {
        {"one row of 50 on 305: 6 strips fit", Table(510, 305, {"50"}, {12}), {1}, {6}},
        {"two rows: the other row at its least count",
         Table(510, 305, {"10", "100"}, {12, 4}),
         {1, 1},
         {12, 2}},
        {"a negative width lets the other row reach further",
         Table(510, 305, {"-40", "100"}, {12, 9}),
         {1, 1},
         {12, 7}},
        {"a negative master weight: a fit needs at least the usable width",
         Table(-510, 305, {"10"}, {40}),
         {31},
         {40}},
        // A total of 303 weighs just over the usable weight once rounded, so 300 and 150.
        {"counts at the top",
         Table(510, 305, {"1", "2"}, {2147483647, 2147483647}),
         {1, 1},
         {300, 150}},
    };
    for (const auto& c : cases) {
        const std::optional<SearchBox> box = ClipSearchBox(c.Input);
        ASSERT_TRUE(box) << c.Name;
        for (std::size_t i = 0; i < c.Lo.size(); ++i) {
            EXPECT_EQ(box->Lo[i], c.Lo[i]) << c.Name << " row " << i;
            EXPECT_EQ(box->Hi[i], c.Hi[i]) << c.Name << " row " << i;
        }
    }
}

TEST(SearchBoxTest, NothingFitsOrAWeightOverflows) {
    EXPECT_FALSE(ClipSearchBox(Table(510, 305, {"400"}, {2})));
    EXPECT_FALSE(ClipSearchBox(Table(510, 305, {"10", "300"}, {5, 3})));
    // The corner of greatest weight overflows although it does not fit.
    EXPECT_THROW(ClipSearchBox(Table(510, 305, {"1", "1e308"}, {10, 2})), EOverflow);
}

// The heaviest fitting combination of a small table, found by visiting every combination.
double HeaviestFit(const PlanSearchInput& input) {
    double best = -1;
    std::vector<std::int32_t> n(input.RowCount, 1);
    for (;;) {
        Extended total = input.Widths[0] * static_cast<Extended>(n[0]);
        for (int i = 1; i < input.RowCount; ++i) {
            total += input.Widths[i] * static_cast<Extended>(n[i]);
        }
        const double weight = static_cast<double>(total * input.WeightPerWidth);
        if (!(weight > input.UsableWeight) && weight > best) {
            best = weight;
        }
        int i = input.RowCount - 1;
        while (i >= 0 && n[i] == input.Counts[i]) {
            n[i--] = 1;
        }
        if (i < 0) {
            return best;
        }
        ++n[i];
    }
}

// The cap never lies below a fitting weight; on one-decimal and binary widths it is the
// heaviest fitting weight itself where the best lattice point holds a fit, which is what lets
// a run at that point replay.
TEST(SearchBoxTest, LatticeCapBoundsEveryFitAndIsTightOnCoarseGrids) {
    const struct {
        std::vector<const char*> Widths;
        std::vector<std::int32_t> Counts;
        bool Tight;
    } tables[] = {
        {{"0.1", "0.1", "0.1"}, {40, 40, 40}, true},
        {{"0.1", "0.2", "0.3", "0.1"}, {12, 12, 12, 12}, true},
        {{"0.25", "1.5", "0.125"}, {30, 20, 30}, true},
        {{"0.3183098862", "0.2718281828", "0.4142135624", "0.5772156649", "0.6931471806"},
         {8, 8, 8, 8, 8},
         false},
        {{"1.1", "2.35", "0.7"}, {30, 30, 30}, false},
        // On no short grid: a grid near the widths, its offsets in the slack.
        {{"0.31830988618379067", "0.27182818284590452", "0.41421356237309505"},
         {30, 30, 30},
         false},
        {{"0.1234567890123456789", "0.3", "0.98765432109876543"}, {30, 30, 30}, false},
    };
    for (const auto& t : tables) {
        for (std::int32_t w = 3; w <= 16; ++w) {
            const PlanSearchInput input = Table(510, w, t.Widths, t.Counts);
            const std::optional<SearchBox> box = ClipSearchBox(input);
            if (!box) {
                continue;
            }
            const double heaviest = HeaviestFit(input);
            const double cap = LatticeWeightCap(*box);
            EXPECT_GE(cap, heaviest) << t.Widths[0] << " on W " << w;
            // On 7 the tenths' best lattice point, a total of 5, holds no combination that
            // fits (each weighs just over the usable weight), so the cap stays there.
            if (t.Tight && !(w == 7 && std::string(t.Widths[0]) == "0.1")) {
                EXPECT_EQ(cap, heaviest) << t.Widths[0] << " on W " << w;
            }
        }
    }
}

// Every combination's total lies between the low and high totals of its grid total, on
// binary, decimal and near grids alike.
TEST(SearchBoxTest, EveryTotalLiesWithinItsGridTotalsBounds) {
    const std::vector<std::vector<const char*>> tables = {
        {"0.25", "1.5", "0.125"},
        {"0.3183098862", "0.2718281828", "0.4142135624"},
        {"0.31830988618379067", "0.27182818284590452", "0.41421356237309505"},
        {"0.1234567890123456789", "0.3", "0.98765432109876543"},
        {"1234.5678901234567", "0.000012345678901234567", "3"},
    };
    for (const auto& widths : tables) {
        const std::optional<SearchBox> box =
            ClipSearchBox(Table(510, 100000, widths, {40, 40, 40}));
        ASSERT_TRUE(box) << widths[0];
        const std::optional<WidthGrid> grid = FindWidthGrid(*box);
        ASSERT_TRUE(grid) << widths[0];
        for (std::int64_t a = box->Lo[0]; a <= box->Hi[0]; ++a) {
            for (std::int64_t b = box->Lo[1]; b <= box->Hi[1]; ++b) {
                for (std::int64_t c = box->Lo[2]; c <= box->Hi[2]; ++c) {
                    const Extended total = box->Widths[0] * static_cast<Extended>(a) +
                                           box->Widths[1] * static_cast<Extended>(b) +
                                           box->Widths[2] * static_cast<Extended>(c);
                    const std::int64_t n =
                        grid->Units[0] * a + grid->Units[1] * b + grid->Units[2] * c;
                    ASSERT_LE(LowTotal(*grid, n), total) << widths[0] << " " << a << "," << b;
                    ASSERT_GE(HighTotal(*grid, n), total) << widths[0] << " " << a << "," << b;
                }
            }
        }
    }
}

// At 5981 strips a row the error bound grows with the counts; it must still land on the one
// weight that the totals at the best lattice point (302.9) round to.
TEST(SearchBoxTest, LatticeCapIsTheBestWeightOfLargeTenthsTables) {
    for (const int rows : {3, 5}) {
        const std::vector<const char*> widths(rows, "0.1");
        const PlanSearchInput input =
            Table(510, 305, widths, std::vector<std::int32_t>(rows, 5981));
        Extended total = 0;
        for (int i = 0; i < rows; ++i) {
            total += input.Widths[i] * static_cast<Extended>(i == 0 ? 3029 - (rows - 1) : 1);
        }
        const double best = static_cast<double>(total * input.WeightPerWidth);
        ASSERT_LE(best, input.UsableWeight);
        const std::optional<SearchBox> box = ClipSearchBox(input);
        ASSERT_TRUE(box);
        EXPECT_EQ(LatticeWeightCap(*box), best) << rows << " rows";
    }
}

}  // namespace
}  // namespace slivra
