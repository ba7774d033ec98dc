#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "calc/number/Arithmetic.h"
#include "calc/search/CountedTopRanking.h"
#include "calc/search/PlanSearch.h"
#include "calc/search/SearchBox.h"
#include "tests/support/PlanSearchTableInput.h"
#include "tests/support/TopReadingRun.h"

namespace slivra {
namespace {

using Reading = TopReadingRun<CountedTopFact>;

Reading Counted(const PlanSearchInput& input, const SearchPaths& paths = {}) {
    return RunTopReading<CountedTopFact>(
        input, [&](const SearchBox& box, std::int32_t g, SearchWatch& watch, CountedTopFact& fact) {
            return CountedTopRanking(box, g, watch, paths, fact);
        });
}

std::string Describe(std::int32_t g, std::int32_t w, const std::vector<std::string>& widths,
                     const std::vector<std::int32_t>& counts) {
    std::string text = std::to_string(g) + " / " + std::to_string(w) + ":";
    for (std::size_t i = 0; i < widths.size(); ++i) {
        text += " " + widths[i] + ":" + std::to_string(counts[i]);
    }
    return text;
}

std::string Describe(const PlanRanking& ranking) { return DescribeSlots(ranking); }

// Short decimals and binary fractions: many combinations share each total.
const char* const kTinyWidths[] = {"0.0003", "0.0005", "0.0011", "0.0007",
                                   "0.001",  "0.0002", "0.003",  "0.0013"};
const char* const kShortWidths[] = {"0.1",  "0.2", "0.25", "0.3",  "0.35", "0.5", "0.75", "1",
                                    "1.25", "1.5", "2",    "0.05", "0.7",  "1.1", "3.125"};

// How the widths of a random table are drawn: all short (binary fractions and short
// decimals, many combinations sharing each total), short ones mixed with widths of many
// digits, whose totals the slab enumerator lists, tiny ones on two to four rows with more
// strips, where many combinations crowd the top and few are new bests, or one width and equal
// rows of a short one, where strips moved between the equal rows keep the total.
enum class Widths { Short, Mixed, Tiny, Crowded };

struct Profile {
    const char* Name;
    Widths Kind;
    std::uint64_t Seed;
    int Tables;
    int MinAnswered;  // tables the reading settles at least
    int MinKept;      // of them by KEPT-TEXT
    int MinWalked;    // of them by COUNTED-WALK
    bool Walks;       // whether the reading may walk (COUNTED-WALK)
    int Fewer = 1;    // every count divided by this
};
void PrintTo(const Profile& p, std::ostream* os) { *os << p.Name << " (seed " << p.Seed << ")"; }

class CountedTopRandom : public testing::TestWithParam<Profile> {};

// Wherever it answers, the counted reading gives the literal search's ranking, on random
// tables small enough for the literal search, with the fit limit among the combinations; each
// fact is met often enough that none passes for want of cases.
TEST_P(CountedTopRandom, AgreesWithTheLiteralSearchWhereverItAnswers) {
    std::mt19937_64 rng(GetParam().Seed);
    const auto uniform = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    const auto width = [&] {
        if (GetParam().Kind == Widths::Mixed && uniform(0, 2) == 0) {
            std::string digits;
            for (int d = uniform(5, 10); d > 0; --d) {
                digits += static_cast<char>('0' + uniform(0, 9));
            }
            return std::to_string(uniform(0, 2)) + "." + digits + std::to_string(uniform(1, 9));
        }
        if (GetParam().Kind == Widths::Tiny) {
            return std::string(kTinyWidths[uniform(0, std::size(kTinyWidths) - 1)]);
        }
        if (GetParam().Kind == Widths::Crowded && uniform(0, 1) == 0) {
            return std::to_string(uniform(1, 12)) + "." + std::to_string(uniform(10, 99));
        }
        return std::string(kShortWidths[uniform(0, std::size(kShortWidths) - 1)]);
    };
    // Per-row count limits that keep the literal search at a few ten thousand combinations.
    static constexpr int kMaxCount[6] = {0, 3000, 200, 34, 14, 8};
    static constexpr int kMaxTinyCount[6] = {0, 0, 1500, 100, 30, 0};
    // Answers on tables with a width of many digits: its grid is too fine for a table of every
    // row, so they were read with the short rows counted and the others listed.
    int answered = 0, up = 0, down = 0, kept = 0, walked = 0, withSlab = 0;
    const int tables = GetParam().Tables;
    for (int t = 0; t < tables; ++t) {
        const bool tiny = GetParam().Kind == Widths::Tiny;
        const int fewest =
            GetParam().Kind == Widths::Mixed || GetParam().Kind == Widths::Crowded ? 3 : 1;
        const int k = tiny ? uniform(2, 4) : uniform(fewest, 5);
        const int most = tiny ? kMaxTinyCount[k] : kMaxCount[k];
        std::vector<std::string> widths;
        std::vector<std::int32_t> counts;
        double span = 0;
        bool manyDigits = false;
        const bool crowded = GetParam().Kind == Widths::Crowded;
        for (int i = 0; i < k; ++i) {
            const bool repeat = i > 0 && (crowded ? i > 1 : uniform(0, 2) == 0);
            if (crowded && i == 1) {
                widths.push_back(kShortWidths[uniform(0, std::size(kShortWidths) - 1)]);
            } else {
                widths.push_back(repeat ? widths[crowded ? 1 : uniform(0, i - 1)] : width());
            }
            counts.push_back(std::max(1, uniform(most / 2, most) / GetParam().Fewer));
            span += std::stod(widths.back()) * counts.back();
            manyDigits = manyDigits || widths.back().size() > 6;
        }
        const std::int32_t g = uniform(50, 10000);
        const double scale = std::uniform_real_distribution<double>(tiny ? 0.3 : 0.2, 1.0)(rng);
        const std::int32_t w = static_cast<std::int32_t>(span * scale) + uniform(2, 4);
        const PlanSearchInput input = TableInput(g, w, widths, counts);
        const Reading reading = Counted(
            input, GetParam().Walks ? SearchPaths{} : SearchPaths{}.Without(Shortcut::CountedWalk));
        if (!reading.Ranking) {
            continue;
        }
        const PlanRanking literal = LiteralPlanSearch(input);
        ASSERT_EQ(*reading.Ranking, literal)
            << Describe(g, w, widths, counts) << "\n counted" << Describe(*reading.Ranking)
            << "\n literal" << Describe(literal);
        ++answered;
        up += reading.How == CountedTopFact::TextUp;
        down += reading.How == CountedTopFact::TextDown;
        kept += reading.How == CountedTopFact::KeptText;
        walked += reading.How == CountedTopFact::Walk;
        withSlab += manyDigits;
    }
    EXPECT_GE(answered, GetParam().MinAnswered);
    // The profiles that walk are there for the walk; the others meet every other fact.
    EXPECT_GE(up, GetParam().Walks ? 0 : tables / 50);
    EXPECT_GE(down, GetParam().Walks ? 0 : tables / 50);
    EXPECT_GE(kept, GetParam().MinKept);
    EXPECT_GE(walked, GetParam().MinWalked);
    EXPECT_GE(withSlab, GetParam().Kind == Widths::Mixed ? tables / 20 : 0);
}

INSTANTIATE_TEST_SUITE_P(Tables, CountedTopRandom,
                         testing::Values(
                             // The facts from the last five new bests, the walk switched off.
                             Profile{"Short", Widths::Short, 20262, 2500, 500, 0, 0, false},
                             Profile{"Mixed", Widths::Mixed, 20263, 600, 120, 0, 0, false},
                             Profile{"Tiny", Widths::Tiny, 3, 800, 40, 3, 0, false},
                             // The walk besides them, on smaller tables.
                             Profile{"ShortWalk", Widths::Short, 5, 600, 100, 0, 60, true, 2},
                             Profile{"MixedWalk", Widths::Mixed, 6, 100, 12, 0, 8, true, 2},
                             Profile{"TinyWalk", Widths::Tiny, 7, 300, 20, 0, 30, true, 4},
                             Profile{"CrowdedWalk", Widths::Crowded, 4, 600, 100, 0, 50, true},
                             // Equal rows without the walk: the highest totals' bounds decide.
                             Profile{"Crowded", Widths::Crowded, 8, 600, 100, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Tables past the pruned search's first budget, where the search reads them by counting: the
// same ranking with the counted reading switched off, and less work than the pruned search
// walking them. (On the equal rows the reading from the top, which the search without the
// counting takes, lists the top in fewer units than the counting spends.)
TEST(CountedTopRankingTest, TheSearchGivesTheSameRankingWithTheCountingSwitchedOff) {
    struct Case {
        std::int32_t G, W;
        std::vector<std::string> Widths;
        std::vector<std::int32_t> Counts;
    };
    const Case cases[] = {
        {7300, 200, {"10.73", "0.35", "0.35", "0.35"}, {20, 300, 300, 300}},
        {7300, 100, {"0.001", "0.0007"}, {60000000, 30000}},
    };
    for (const Case& c : cases) {
        const PlanSearchInput input = TableInput(c.G, c.W, c.Widths, c.Counts);
        EXPECT_TRUE(Counted(input).Ranking) << Describe(c.G, c.W, c.Widths, c.Counts);
        SearchCost counted, without, walked;
        const PlanRanking on = SearchPlans(input, {}, counted);
        const PlanRanking off =
            SearchPlans(input, {}, without, SearchPaths{}.Without(Shortcut::CountedTotals));
        EXPECT_EQ(on, off) << Describe(c.G, c.W, c.Widths, c.Counts) << "\n on " << Describe(on)
                           << "\n off" << Describe(off);
        SearchPlans(input, {}, walked, SearchPaths::PrunedAlone());
        EXPECT_LT(counted.Units, walked.Units) << Describe(c.G, c.W, c.Widths, c.Counts);
    }
}

// Where the combinations of the highest fitting total weigh two doubles (its sum times the
// weight per width lies on a rounding midpoint, and the sums of its combinations fall on both
// sides), no fact of the last new bests can read it; the walk checks each combination it meets
// and settles it, with the literal search's ranking.
TEST(CountedTopRankingTest, WalksWhereTheHighestTotalWeighsTwoDoubles) {
    struct Case {
        std::int32_t G, W;
        std::vector<std::string> Widths;
        std::vector<std::int32_t> Counts;
        std::int64_t Units[2];  // the widths in thousandths
    };
    const Case cases[] = {
        {2292, 5, {"0.003", "0.011"}, {1046, 316}, {3, 11}},
        {3017, 5, {"0.003", "0.011"}, {1016, 316}, {3, 11}},
    };
    for (const Case& c : cases) {
        const PlanSearchInput input = TableInput(c.G, c.W, c.Widths, c.Counts);
        // The weights of the fitting combinations of the highest grid total, literally.
        std::int64_t top = -1;
        std::set<double> weights;
        for (std::int32_t a = 1; a <= c.Counts[0]; ++a) {
            for (std::int32_t b = 1; b <= c.Counts[1]; ++b) {
                const double weight = StoreDouble(Mul(
                    Add(Mul(input.Widths[0], a), Mul(input.Widths[1], b)), input.WeightPerWidth));
                const std::int64_t total = c.Units[0] * a + c.Units[1] * b;
                if (weight > input.UsableWeight || total < top) {
                    continue;
                }
                if (total > top) {
                    top = total;
                    weights.clear();
                }
                weights.insert(weight);
            }
        }
        const std::string table = Describe(c.G, c.W, c.Widths, c.Counts);
        EXPECT_EQ(weights.size(), 2u) << table;
        EXPECT_FALSE(Counted(input, SearchPaths{}.Without(Shortcut::CountedWalk)).Ranking) << table;
        const Reading reading = Counted(input);
        ASSERT_TRUE(reading.Ranking) << table;
        EXPECT_EQ(reading.How, CountedTopFact::Walk) << table;
        const PlanRanking literal = LiteralPlanSearch(input);
        EXPECT_EQ(*reading.Ranking, literal) << table << "\n counted" << Describe(*reading.Ranking)
                                             << "\n literal" << Describe(literal);
    }
}

// Where each addition's rounding is bounded by half a unit in the last place of the sums'
// binade (SUM-BINADE) rather than by 2^-64 of the sum (SUM-SLACK), the highest fitting total's
// combinations are seen to weigh one double: the last new bests then settle the table, as the
// literal search ranks it. With SUM-SLACK alone its bounds straddle a double, and without the
// walk the reading declines.
TEST(CountedTopRankingTest, SettlesWhereTheAdditionsBinadeKeepsTheTopOnOneWeight) {
    struct Case {
        std::int32_t G, W;
        std::vector<std::string> Widths;
        std::vector<std::int32_t> Counts;
        CountedTopFact How;
    };
    const Case cases[] = {
        {3998, 368, {"10.42", "0.75", "0.75"}, {31, 31, 37}, CountedTopFact::TextUp},
        {8192, 313, {"5.23", "1.5", "1.5"}, {51, 46, 34}, CountedTopFact::TextDown},
        {3758, 203, {"5.86", "0.1", "0.1"}, {57, 45, 50}, CountedTopFact::TextDown},
        {6318, 264, {"6.81", "0.2", "0.2"}, {69, 43, 59}, CountedTopFact::KeptText},
    };
    const SearchPaths unwalked = SearchPaths{}.Without(Shortcut::CountedWalk);
    for (const Case& c : cases) {
        const std::string table = Describe(c.G, c.W, c.Widths, c.Counts);
        const PlanSearchInput input = TableInput(c.G, c.W, c.Widths, c.Counts);
        EXPECT_FALSE(Counted(input, unwalked.Without(Shortcut::SumBinade)).Ranking) << table;
        const Reading reading = Counted(input, unwalked);
        ASSERT_TRUE(reading.Ranking) << table;
        EXPECT_EQ(reading.How, c.How) << table;
        const PlanRanking literal = LiteralPlanSearch(input);
        EXPECT_EQ(*reading.Ranking, literal) << table << "\n counted" << Describe(*reading.Ranking)
                                             << "\n literal" << Describe(literal);
    }
}

// Widths with many significant digits have no short grid: their totals would not fit a table.
TEST(CountedTopRankingTest, DeclinesWhereTheTotalsDoNotFitATable) {
    const std::vector<std::string> digits = {"0.3183098862", "0.2718281828", "0.4142135624"};
    const Reading reading = Counted(TableInput(510, 305, digits, {1000, 1000, 1000}));
    EXPECT_FALSE(reading.Ranking);
    EXPECT_EQ(reading.Units, 0u);
}

}  // namespace
}  // namespace slivra
