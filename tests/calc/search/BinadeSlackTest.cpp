#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calc/search/BinadeSlack.h"
#include "calc/search/SearchBox.h"
#include "tests/support/PlanSearchTableInput.h"

namespace slivra {
namespace {

// Short decimals, whose products and sums round, and wider two-digit widths beside them.
const char* const kDecimals[] = {"0.1",  "0.2", "0.3", "0.35", "0.7", "1.1",  "0.05", "0.15",
                                 "0.45", "0.6", "0.9", "1.3",  "2.7", "0.01", "0.03"};

// Every combination of random boxes of three to five rows lies within the slack of its grid
// total, and on some the rounding comes near the slack: a bound that left out the additions'
// rounding, or the products', would be passed.
TEST(BinadeSlackTest, EveryTotalLiesWithinItsSlackAndSomeComeNearIt) {
    std::mt19937_64 rng(11);
    const auto uniform = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    static constexpr int kMaxCount[6] = {0, 0, 0, 60, 20, 10};
    double nearest = 0;
    for (int t = 0; t < 100; ++t) {
        const int k = uniform(3, 5);
        std::vector<std::string> widths;
        std::vector<std::int32_t> counts;
        for (int i = 0; i < k; ++i) {
            const bool repeat = i > 0 && uniform(0, 3) == 0;
            widths.push_back(repeat ? widths.back()
                             : uniform(0, 3) == 0
                                 ? std::to_string(uniform(1, 12)) + "." +
                                       std::to_string(uniform(10, 99))
                                 : std::string(kDecimals[uniform(0, std::size(kDecimals) - 1)]));
            counts.push_back(uniform(5, kMaxCount[k]));
        }
        const std::optional<SearchBox> box =
            ClipSearchBox(TableInput(1000, 100000, widths, counts));
        ASSERT_TRUE(box);
        const std::optional<WidthGrid> grid = FindWidthGrid(*box);
        ASSERT_TRUE(grid);
        const BinadeSlack slack(*box, *grid, 1);
        std::int64_t n[5] = {};
        std::copy(box->Lo.begin(), box->Lo.begin() + k, n);
        for (;;) {
            std::int64_t total = 0;
            for (int i = 0; i < k; ++i) {
                total += grid->Units[i] * n[i];
            }
            const Extended q = static_cast<Extended>(total) / grid->Scale;
            const Extended bound = slack(q);
            const Extended off = std::fabs(TotalAt(*box, n) - q);
            ASSERT_LE(off, bound) << widths[0] << " ... total " << total;
            nearest = std::max(nearest, static_cast<double>(off / bound));
            int i = k - 1;
            while (i >= 0 && n[i] == box->Hi[i]) {
                n[i] = box->Lo[i];
                --i;
            }
            if (i < 0) {
                break;
            }
            ++n[i];
        }
    }
    EXPECT_GT(nearest, 0.7);
}

// Where the widths' offsets are known only through a bound of 2^-20 or more, or q is not
// positive, the slack takes nothing for granted.
TEST(BinadeSlackTest, IsInfiniteWithoutASmallOffsetOrAPositiveTotal) {
    const PlanSearchInput input =
        TableInput(1000, 100000, std::vector<std::string>{"0.3", "0.7"}, {10, 10});
    const SearchBox box = *ClipSearchBox(input);
    WidthGrid grid = *FindWidthGrid(box);
    EXPECT_TRUE(std::isfinite(BinadeSlack(box, grid, 1)(3)));
    EXPECT_TRUE(std::isinf(BinadeSlack(box, grid, 1)(0)));
    grid.Scale = 0.5L;  // no integer scale: the bound given is taken
    EXPECT_TRUE(std::isinf(BinadeSlack(box, grid, 0x1p-20L)(3)));
}

}  // namespace
}  // namespace slivra
