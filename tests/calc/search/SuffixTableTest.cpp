#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "calc/number/Errors.h"
#include "calc/search/SearchBox.h"
#include "calc/search/SearchWatch.h"
#include "calc/search/SuffixTable.h"

namespace slivra {
namespace {

// A box of rows with these widths and count ranges (the corners are not the table's concern).
SearchBox Box(const std::vector<Extended>& widths, const std::vector<std::int64_t>& lo,
              const std::vector<std::int64_t>& hi) {
    SearchBox box;
    box.RowCount = static_cast<int>(widths.size());
    for (std::size_t i = 0; i < widths.size(); ++i) {
        box.Widths[i] = widths[i];
        box.Lo[i] = lo[i];
        box.Hi[i] = hi[i];
    }
    return box;
}

SearchBox Spans(const std::vector<std::int64_t>& hi) {
    return Box(std::vector<Extended>(hi.size(), 1), std::vector<std::int64_t>(hi.size(), 1), hi);
}

TEST(SuffixTableTest, ChoosesTheMostRowsWithinItsLimits) {
    const struct {
        const char* Name;
        SearchBox Box;
        int FirstRow;  // -1: no table
    } cases[] = {
        {"100 entries for 1000 nodes", Spans({1000, 10, 10}), 1},
        {"10000 entries for only 100 nodes", Spans({100, 100, 100}), -1},
        {"two rows have none", Spans({1000, 10}), -1},
        {"180000 entries are within the size limit", Spans({1000000, 300, 300, 2}), 1},
        {"720000 entries are not: the last two rows", Spans({1000000, 600, 600, 2}), 2},
        {"the spans of the clipped rows count, not their counts",
         Box({1, 1, 1}, {1, 11, 11}, {1000, 20, 20}), 1},
        {"sums near the end of the extended range", Box({1e4899L, 1, 1}, {1, 1, 1}, {1000, 10, 10}),
         -1},
    };
    for (const auto& c : cases) {
        const std::optional<SuffixTable> table = SuffixTable::For(c.Box);
        EXPECT_EQ(table ? table->FirstRow() : -1, c.FirstRow) << c.Name;
    }
}

// A table is built at the first node that asks when it is small, and only after one node for
// every 32 of its entries when it is large.
TEST(SuffixTableTest, LargeTablesWaitForTheNodesThatNeedThem) {
    const SearchControl control;
    SearchWatch watch(control, nullptr);
    SuffixTable small(Spans({1000, 64, 64}), 1);
    EXPECT_TRUE(small.Demand(watch));
    SuffixTable large(Spans({1000, 128, 64}), 1);
    ASSERT_EQ(large.Size(), 8192);
    for (int node = 1; node < 256; ++node) {
        ASSERT_FALSE(large.Demand(watch)) << node;
    }
    EXPECT_TRUE(large.Demand(watch));
    EXPECT_TRUE(large.IsBuilt());
}

TEST(SuffixTableTest, BuildingSeesAStopRequest) {
    std::stop_source source;
    source.request_stop();
    const SearchControl control{source.get_token()};
    SearchWatch watch(control, nullptr);
    SuffixTable table(Spans({10, 100, 100}), 1);
    EXPECT_THROW(table.Build(watch), EAbort);
}

// Three rows of widths with many digits, the table over the last two: 12 x 9 entries.
struct Fixture {
    SearchBox Box = ::slivra::Box({1.5L, 0.37L, 0.0123L}, {1, 1, 3}, {40, 12, 11});
    SuffixTable Table{Box, 1};

    struct Combination {
        Extended Sum;  // the last rows' sum, formed as the search forms it
        std::uint32_t Index;
        std::int32_t Counts[2];
    };
    // Every combination of the last two rows, in the literal order.
    std::vector<Combination> Combinations() const {
        std::vector<Combination> all;
        std::uint32_t index = 0;
        for (std::int32_t a = 1; a <= 12; ++a) {
            for (std::int32_t b = 3; b <= 11; ++b) {
                Extended sum = Box.Widths[1] * static_cast<Extended>(a);
                sum += Box.Widths[2] * static_cast<Extended>(b);
                all.push_back({sum, index++, {a, b}});
            }
        }
        return all;
    }

    Fixture() {
        const SearchControl control;
        SearchWatch watch(control, nullptr);
        Table.Build(watch);
    }
};

// What a run found for a query should be: Empty, Long, or these indices.
void ExpectRun(const SuffixTable::Run& run, const std::vector<std::uint32_t>& expected,
               const char* name) {
    if (expected.empty()) {
        EXPECT_EQ(run.Found, SuffixTable::Run::Kind::Empty) << name;
    } else if (expected.size() > SuffixTable::kListLimit) {
        EXPECT_EQ(run.Found, SuffixTable::Run::Kind::Long) << name;
    } else {
        ASSERT_EQ(run.Found, SuffixTable::Run::Kind::Listed) << name;
        EXPECT_EQ(std::vector<std::uint32_t>(run.Indices.begin(), run.Indices.begin() + run.Count),
                  expected)
            << name;
    }
}

// The run found by bisection is exactly the entries that a test of every entry's interval
// passes, in the literal order, and the bisection asks the test a few times per halving only.
TEST(SuffixTableTest, RunIsTheEntriesThatPassBothTests) {
    Fixture f;
    const Extended slack = f.Table.Slack();
    const struct {
        const char* Name;
        Extended Prefix;
        Extended FitTotal, BeatTotal;  // the tests' limits on the total
        int FitTurn, BeatTurn;
    } cases[] = {
        {"a short run", 3, 5.75L, 5.6L, 1, 1},
        {"a long run", 3, 7.0L, 4.0L, 1, 1},
        {"nothing beats", 3, 6.0L, 6.5L, 1, 1},
        {"nothing fits", 30, 6.0L, 5.0L, 1, 1},
        {"one entry", 3, 6.0L, 5.75L, 1, 1},
        {"turned round: fits above, beats below", 3, 5.6L, 5.75L, -1, -1},
        {"every entry fits", 3, 1e9L, 6.25L, 0, 1},
    };
    for (const auto& c : cases) {
        int calls = 0;
        const auto test = [&](Extended low, Extended high) {
            ++calls;
            if (c.FitTurn >= 0) {
                return SuffixTable::TotalsTest{!(low > c.FitTotal), !(high < c.BeatTotal)};
            }
            return SuffixTable::TotalsTest{!(high < c.FitTotal), !(low > c.BeatTotal)};
        };
        std::vector<std::uint32_t> expected;
        for (const auto& combination : f.Combinations()) {
            const Extended mid = c.Prefix + combination.Sum;
            const SuffixTable::TotalsTest t = test(mid - slack, mid + slack);
            if (t.Fits && t.Beats) {
                expected.push_back(combination.Index);
            }
        }
        SuffixTable::Query query;
        query.Prefix = c.Prefix;
        query.FitTurn = c.FitTurn;
        query.BeatTurn = c.BeatTurn;
        query.Test = test;
        calls = 0;
        ExpectRun(f.Table.FindRun(query), expected, c.Name);
        EXPECT_LE(calls, 2 * std::bit_width(108u) + 4) << c.Name;
    }
}

// With a window of totals the run holds every combination whose total lies in the window, and
// no entry whose key lies beyond it by more than the margin.
TEST(SuffixTableTest, WindowRunHoldsTheTotalsInTheWindow) {
    Fixture f;
    const Extended margin = 4 * f.Table.Slack();
    const struct {
        const char* Name;
        Extended Prefix, BeatTotal, FitTotal;
        bool Empty;
    } cases[] = {
        {"a few totals", 3, 5.8L, 6.1L, false},
        {"one total exactly", 3, 3 + 0.37L * 2 + 0.0123L * 5, 3 + 0.37L * 2 + 0.0123L * 5, false},
        {"between two totals", 3, 5.0L, 5.0001L, true},
        {"above every total", 3, 100, 200, true},
    };
    for (const auto& c : cases) {
        SuffixTable::Query query;
        query.Prefix = c.Prefix;
        query.Totals = SuffixTable::Query::Window{c.BeatTotal, c.FitTotal};
        const SuffixTable::Run run = f.Table.FindRun(query);
        ASSERT_NE(run.Found, SuffixTable::Run::Kind::Long) << c.Name;
        EXPECT_EQ(run.Found == SuffixTable::Run::Kind::Empty, c.Empty) << c.Name;
        const std::vector<std::uint32_t> found(run.Indices.begin(),
                                               run.Indices.begin() + run.Count);
        const double lowKey = static_cast<double>(c.BeatTotal - c.Prefix - margin);
        const double highKey = static_cast<double>(c.FitTotal - c.Prefix + margin);
        for (const auto& combination : f.Combinations()) {
            const Extended total = c.Prefix + combination.Sum;
            const double key = static_cast<double>(combination.Sum);
            const bool listed = std::binary_search(found.begin(), found.end(), combination.Index);
            if (total >= c.BeatTotal && total <= c.FitTotal) {
                EXPECT_TRUE(listed) << c.Name << " index " << combination.Index;
            }
            EXPECT_EQ(listed, key >= lowKey && key <= highKey)
                << c.Name << " index " << combination.Index;
        }
    }
}

TEST(SuffixTableTest, IndicesGiveTheirCombinationsCounts) {
    const Fixture f;
    for (const auto& combination : f.Combinations()) {
        std::int32_t counts[5] = {-7, 0, 0, 0, 0};
        f.Table.CountsOf(combination.Index, counts);
        EXPECT_EQ(counts[0], -7) << "rows before the table are left alone";
        EXPECT_EQ(counts[1], combination.Counts[0]) << combination.Index;
        EXPECT_EQ(counts[2], combination.Counts[1]) << combination.Index;
    }
}

// Galloping from any hint finds what counting the keys on one side finds.
TEST(SuffixTableTest, GallopFindsTheBoundFromEveryHint) {
    const Fixture f;
    std::vector<double> keys;
    for (const auto& combination : f.Combinations()) {
        keys.push_back(static_cast<double>(combination.Sum));
    }
    const Extended targets[] = {-1, 0.37L + 0.0123L * 3, 2.5L, 4.0L, 4.4L + 0.0123L * 11, 99};
    for (const Extended target : targets) {
        const double value = static_cast<double>(target);
        for (const bool strict : {true, false}) {
            const auto want =
                static_cast<std::size_t>(std::count_if(keys.begin(), keys.end(), [&](double key) {
                    return strict ? key < value : key <= value;
                }));
            for (std::size_t hint = 0; hint <= keys.size() + 2; ++hint) {
                ASSERT_EQ(f.Table.Gallop(target, strict, hint), want)
                    << static_cast<double>(target) << (strict ? " strict" : "") << " from " << hint;
            }
        }
    }
}

}  // namespace
}  // namespace slivra
