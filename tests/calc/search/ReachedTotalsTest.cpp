#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calc/search/CountedTopRanking.h"
#include "calc/search/PlanSearch.h"
#include "calc/search/ReachedTotals.h"
#include "tests/support/PlanSearchTableInput.h"
#include "tests/support/TopReadingRun.h"

namespace slivra {
namespace {

using Row = ReachedTotals::Row;

// The totals the rows reach, every combination added up: marks from 0 to the greatest.
std::vector<char> EveryTotal(const std::vector<Row>& rows) {
    std::vector<char> reached(1, 1);
    for (const Row& row : rows) {
        std::vector<char> next(reached.size() + static_cast<std::size_t>(row.Unit * row.Hi), 0);
        for (std::size_t t = 0; t < reached.size(); ++t) {
            if (!reached[t]) {
                continue;
            }
            char* const from = next.data() + t;
            for (std::int64_t n = row.Lo; n <= row.Hi; ++n) {
                from[row.Unit * n] = 1;
            }
        }
        reached = std::move(next);
    }
    return reached;
}

std::string Describe(const std::vector<Row>& rows) {
    std::string text;
    for (const Row& row : rows) {
        text += " " + std::to_string(row.Unit) + " x " + std::to_string(row.Lo) + ".." +
                std::to_string(row.Hi);
    }
    return text;
}

// Stored in full or kept dense, the set tells every total as adding up every combination does,
// and the bound for choosing the rows is never below what the sets compute. Random rows of small
// units, with ranges from one count to a few hundred: dense middles, gaps near the ends, and
// rows too short for a progression side by side.
TEST(ReachedTotalsTest, TellsEveryTotalAsTheCombinationsAddUp) {
    std::mt19937_64 rng(20266);
    const auto uniform = [&](std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
    };
    int keptDense = 0;
    for (int t = 0; t < 600; ++t) {
        std::vector<Row> rows;
        for (int r = static_cast<int>(uniform(1, 4)); r > 0; --r) {
            const std::int64_t lo = uniform(0, 3);
            const std::int64_t span = uniform(0, 2) == 0 ? uniform(0, 6) : uniform(0, 300);
            rows.push_back({uniform(1, 30), lo, lo + span});
        }
        const std::vector<char> every = EveryTotal(rows);
        for (const bool dense : {false, true}) {
            ReachedTotals set;
            double computed = 0;
            for (const Row& row : rows) {
                set = set.WithRow(row.Unit, row.Lo, row.Hi, dense);
                computed += static_cast<double>(set.Computed());
            }
            const auto least = static_cast<std::int64_t>(every.size());
            for (std::int64_t total = -2; total < least + 2; ++total) {
                const bool expected = total >= 0 && total < least && every[total] != 0;
                ASSERT_EQ(set.Has(total), expected)
                    << Describe(rows) << " total " << total << (dense ? " dense" : " in full");
            }
            EXPECT_LE(computed, ReachedTotals::StoredBound(rows, dense)) << Describe(rows);
            keptDense += dense && set.Stored() * 4 < set.Most() - set.Least();
        }
    }
    EXPECT_GE(keptDense, 200);
}

// Large counts keep a few totals near each end, however many strips a row holds; a row
// shorter than the lattice's period leaves the totals up to its last gap stored.
TEST(ReachedTotalsTest, StoresOnlyTheEndsOnceTheCountsAreLarge) {
    struct Case {
        std::vector<Row> Rows;  // last first, as added
        std::int64_t Stored;
    };
    const Case cases[] = {
        // The short decimals 0.7, 0.25 and 0.1 in twentieths, 10^7 strips of 0.1.
        // Of the offsets 0 to 3 from the least total, 1 and 3 are not reached; every other is.
        {{{14, 1, 1428571}, {5, 1, 4000000}, {2, 1, 10000000}}, 4},
        // 5 x 0..12 never reaches the residue 9 modulo 14 next to 14 x 0..100: every offset up
        // to the last of that residue below the middle, 723, is stored.
        {{{14, 0, 100}, {5, 0, 12}}, 724},
    };
    for (const Case& c : cases) {
        ReachedTotals set;
        for (const Row& row : c.Rows) {
            set = set.WithRow(row.Unit, row.Lo, row.Hi, true);
        }
        EXPECT_EQ(set.Stored(), c.Stored) << Describe(c.Rows);
        EXPECT_TRUE(set.Has(set.Least() + (set.Most() - set.Least()) / 2)) << Describe(c.Rows);
    }
}

// Tables whose short rows' tables are not allowed in full (the limit lowered to none), so
// that the counted reading can only count them kept dense: wherever it answers, it gives the
// literal search's ranking, and without DENSE-TOTALS it declines them all.
TEST(ReachedTotalsTest, TheCountedReadingKeptDenseAgreesWithTheLiteralSearch) {
    std::mt19937_64 rng(20267);
    const auto uniform = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    const char* const shortWidths[] = {"0.1", "0.25", "0.7", "0.35", "0.5", "0.05", "1.1", "0.2"};
    SearchPaths paths;
    paths.FullShortTables = 0;
    const auto read = [](const PlanSearchInput& input, const SearchPaths& way) {
        return RunTopReading<CountedTopFact>(input, [&](const SearchBox& box, std::int32_t g,
                                                        SearchWatch& watch, CountedTopFact& fact) {
            return CountedTopRanking(box, g, watch, way, fact);
        });
    };
    int answered = 0;
    for (int t = 0; t < 300; ++t) {
        // Two or three short rows and one or two of many digits, a few ten thousand
        // combinations in all.
        const int k = uniform(3, 5);
        const int manyDigits = uniform(1, k - 2);
        static constexpr int kMaxCount[6] = {0, 0, 0, 34, 14, 8};
        std::vector<std::string> widths;
        std::vector<std::int32_t> counts;
        double span = 0;
        for (int i = 0; i < k; ++i) {
            if (i < manyDigits) {
                std::string digits;
                for (int d = 9; d > 0; --d) {
                    digits += static_cast<char>('0' + uniform(0, 9));
                }
                widths.push_back("0." + digits + std::to_string(uniform(1, 9)));
            } else {
                widths.push_back(shortWidths[uniform(0, std::size(shortWidths) - 1)]);
            }
            counts.push_back(uniform(kMaxCount[k] / 2, kMaxCount[k]));
            span += std::stod(widths.back()) * counts.back();
        }
        std::shuffle(widths.begin(), widths.end(), rng);
        const std::int32_t g = uniform(50, 10000);
        const auto w = static_cast<std::int32_t>(
            span * std::uniform_real_distribution<double>(0.2, 1.0)(rng) + uniform(2, 4));
        const PlanSearchInput input = TableInput(g, w, widths, counts);
        const auto reading = read(input, paths);
        EXPECT_FALSE(read(input, paths.Without(Shortcut::DenseTotals)).Ranking);
        if (!reading.Ranking) {
            continue;
        }
        const PlanRanking literal = LiteralPlanSearch(input);
        ASSERT_EQ(*reading.Ranking, literal)
            << g << " / " << w << " counted" << DescribeSlots(*reading.Ranking) << "\n literal"
            << DescribeSlots(literal);
        ++answered;
    }
    EXPECT_GE(answered, 30);
}

// Many-digit widths with a count or three a row: the rows' tables in full would pass 2^24
// totals, and kept dense they would be small, but their combinations share no totals, so that
// counting them wins nothing. The counted reading declines them before any table or slab
// enumeration (taken in, each cost it two million units and came to nothing).
TEST(ReachedTotalsTest, TheCountedReadingDeclinesShortRowsThatShareNoTotals) {
    const std::vector<std::string> widths = {"0.3183098862", "0.2718281828", "0.4142135624",
                                             "0.5772156649", "0.6931471806"};
    const std::vector<std::int32_t> counts[] = {{2, 1, 1, 1, 1}, {1, 3, 2, 3, 1}, {3, 3, 1, 1, 1}};
    for (const auto& c : counts) {
        const auto reading = RunTopReading<CountedTopFact>(
            TableInput(510, 100, widths, c),
            [](const SearchBox& box, std::int32_t g, SearchWatch& watch, CountedTopFact& fact) {
                return CountedTopRanking(box, g, watch, {}, fact);
            });
        EXPECT_FALSE(reading.Ranking) << c[0] << "," << c[1] << "," << c[2];
        EXPECT_EQ(reading.Units, 0u) << c[0] << "," << c[1] << "," << c[2];
    }
}

// A very large coil, 10^6 strips of 0.1 a row: its short rows' tables of 0.1, 0.25 and 0.7 (in
// twentieths, units 2, 5 and 14) kept dense, or computed in full (the limit raised, DENSE-TOTALS
// off) and then cut back to their ends. Both give one ranking, and the reading in full counts
// the totals it computes, two units each: about 10^6, 2 10^6 and 3 10^6 for the lower halves.
TEST(ReachedTotalsTest, KeptDenseOrInFullAVeryLargeCoilReadsAlikeAndCountsItsWork) {
    const PlanSearchInput input =
        TableInput(2000000000, 100000, {"0.1", "0.3183098862", "0.25", "0.7", "0.4142135624"},
                   std::vector<std::int32_t>(5, 2147483647));
    SearchPaths inFull = SearchPaths{}.Without(Shortcut::DenseTotals);
    inFull.FullShortTables = std::uint64_t{1} << 26;
    const auto read = [&](const SearchPaths& way) {
        return RunTopReading<CountedTopFact>(input, [&](const SearchBox& box, std::int32_t g,
                                                        SearchWatch& watch, CountedTopFact& fact) {
            return CountedTopRanking(box, g, watch, way, fact);
        });
    };
    const auto dense = read({});
    const auto full = read(inFull);
    ASSERT_TRUE(dense.Ranking);
    ASSERT_TRUE(full.Ranking);
    EXPECT_EQ(*dense.Ranking, *full.Ranking);
    EXPECT_GT(full.Units, dense.Units + 11'000'000);
}

// Of the two splits of a mixed table's rows, each settles a table the other does not: on
// 510 / 355 the short rows in full (0.2 and 0.1) settle it, the more rows DENSE-TOTALS lets in
// do not; on 2000000000 / 1000000 the four short widths kept dense settle it, the rows in full
// do not. The reading takes the split in full first (so the first table costs what it costs
// without DENSE-TOTALS) and the other where that does not settle.
TEST(ReachedTotalsTest, TheCountedReadingTriesTheOtherSplitWhereTheFirstDoesNotSettle) {
    const auto read = [](const PlanSearchInput& input, const SearchPaths& way) {
        return RunTopReading<CountedTopFact>(input, [&](const SearchBox& box, std::int32_t g,
                                                        SearchWatch& watch, CountedTopFact& fact) {
            return CountedTopRanking(box, g, watch, way, fact);
        });
    };
    const PlanSearchInput inFull =
        TableInput(510, 355, {"0.2", "0.72305", "0.27487", "0.1", "0.2246996"},
                   {4972, 3382, 2916, 1007, 3015});
    const auto first = read(inFull, {});
    const auto withoutDense = read(inFull, SearchPaths{}.Without(Shortcut::DenseTotals));
    ASSERT_TRUE(first.Ranking);
    ASSERT_TRUE(withoutDense.Ranking);
    EXPECT_EQ(*first.Ranking, *withoutDense.Ranking);
    EXPECT_LT(first.Units, 2 * withoutDense.Units);

    const PlanSearchInput dense =
        TableInput(2000000000, 1000000, {"0.1", "0.3183098862", "0.25", "0.7", "0.35"},
                   std::vector<std::int32_t>(5, 2147483647));
    EXPECT_FALSE(read(dense, SearchPaths{}.Without(Shortcut::DenseTotals)).Ranking);
    EXPECT_TRUE(read(dense, {}).Ranking);
}

}  // namespace
}  // namespace slivra
