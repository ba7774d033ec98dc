#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "calc/number/Arithmetic.h"
#include "calc/number/Errors.h"
#include "calc/number/NumberText.h"
#include "calc/search/PlanSearch.h"
#include "tests/support/PlanSearchTableInput.h"
#include "tests/support/ShortcutLabel.h"

namespace slivra {

void PrintTo(const PlanSlot& slot, std::ostream* out) {
    *out << "[" << slot.RatioText << " " << slot.CountsText << "]";
}

namespace {

std::string Describe(const PlanSearchInput& input, const std::vector<std::string>& widths) {
    std::ostringstream out;
    out << "G=" << input.MasterWeight << " UW=" << input.UsableWeight
        << " WPW=" << input.WeightPerWidth << " rows:";
    for (int i = 0; i < input.RowCount; ++i) {
        out << " " << widths[i] << "x" << input.Counts[i];
    }
    return out.str();
}

std::string Describe(const PlanRanking& ranking) {
    std::string text = "best " + FixedText(ranking.BestRatio, FixedPattern::Four) + ":";
    for (const auto& slot : ranking.Slots) {
        text += " [" + slot.RatioText + " " + slot.CountsText + "]";
    }
    return text;
}

// The outcome of one search: its ranking, or the kind of error it raised.
struct Outcome {
    PlanRanking Ranking;
    std::string Error;
    bool operator==(const Outcome&) const = default;
};

template <typename Search>
Outcome RunSearch(Search search, const PlanSearchInput& input) {
    try {
        return {search(input), ""};
    } catch (const Exception& e) {
        return {{}, typeid(e).name()};
    }
}

std::string Describe(const SearchPaths& paths) {
    std::string text = paths.PrunedFirst == 0 ? "from the top first" : "pruned first";
    for (int i = 0; i < kShortcutCount; ++i) {
        if (!paths.Uses(static_cast<Shortcut>(i))) {
            text += std::string(", without ") + ShortcutLabel(static_cast<Shortcut>(i));
        }
    }
    return text;
}

// Checks the search, each way of it given, against the literal one; returns whether they all
// agree. Counts in `fromTheTop` the ways that the reading from the top settled (nothing was
// offered to a ranking, yet the ranking holds a plan).
bool AgreesAllWays(const PlanSearchInput& input, const std::vector<std::string>& widths,
                   const std::vector<SearchPaths>& ways, int* fromTheTop = nullptr) {
    const Outcome literal =
        RunSearch([](const PlanSearchInput& in) { return LiteralPlanSearch(in); }, input);
    bool agrees = true;
    for (const SearchPaths& paths : ways) {
        SearchCost cost;
        const Outcome fast = RunSearch(
            [&](const PlanSearchInput& in) { return SearchPlans(in, {}, cost, paths); }, input);
        if (fromTheTop && cost.Offers == 0 && !fast.Ranking.Slots[0].IsEmpty()) {
            ++*fromTheTop;
        }
        if (literal == fast) {
            continue;
        }
        ADD_FAILURE() << Describe(input, widths) << ", " << Describe(paths)
                      << "\n literal: " << literal.Error << " " << Describe(literal.Ranking)
                      << "\n fast:    " << fast.Error << " " << Describe(fast.Ranking);
        agrees = false;
    }
    return agrees;
}

// Checks the search as the calculation runs it against the literal one.
bool Agrees(const PlanSearchInput& input, const std::vector<std::string>& widths) {
    return AgreesAllWays(input, widths, {SearchPaths{}});
}

// How the widths of a random table are drawn.
enum class Widths { Mixed, NarrowTies, ManyDigits, Signs };

struct Profile {
    const char* Name;
    Widths Kind;
    std::uint64_t Seed;
};
void PrintTo(const Profile& p, std::ostream* os) { *os << p.Name << " (seed " << p.Seed << ")"; }

class RandomTables {
  public:
    RandomTables(Widths kind, std::uint64_t seed) : m_kind(kind), m_rng(seed) {}

    // One random table: rows, widths, counts, and G and W with the fit limit among the
    // combinations more often than not.
    void Next(std::int32_t& g, std::int32_t& w, std::vector<std::string>& widths,
              std::vector<std::int32_t>& counts) {
        const int k = Uniform(1, 5);
        // Per-row count limits that keep the literal search at a few hundred combinations.
        static constexpr int kMaxCount[6] = {0, 150, 14, 7, 4, 3};
        widths.clear();
        counts.clear();
        double span = 0;
        for (int i = 0; i < k; ++i) {
            widths.push_back(i > 0 && Uniform(0, 4) == 0 ? widths[Uniform(0, i - 1)] : Width());
            counts.push_back(Uniform(0, 40) == 0 ? Uniform(-1, 0) : Uniform(1, kMaxCount[k]));
            span += std::abs(std::stod(widths.back())) * std::max(counts.back(), 0);
        }
        g = Uniform(0, 30) == 0 ? Uniform(-600, -1) : Uniform(1, 2000);
        if (Uniform(0, 200) == 0) {
            g = 0;
        }
        const int pick = Uniform(0, 20);
        if (pick == 0) {
            w = Uniform(1, 2);  // usable weight zero or negative
        } else if (pick == 1) {
            w = Uniform(-400, -1);
        } else {
            const double scale = std::uniform_real_distribution<double>(0.15, 1.3)(m_rng);
            w = static_cast<std::int32_t>(span * scale) + Uniform(2, 4);
        }
    }

  private:
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    std::string Digits(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += static_cast<char>('0' + Uniform(0, 9));
        }
        return text;
    }

    std::string Width() {
        switch (m_kind) {
            case Widths::NarrowTies: {
                static const char* const kNarrow[] = {"1",   "2",   "0.5", "1.5",  "0.25", "3",
                                                      "0.1", "0.2", "0.3", "1.25", "0.75"};
                return kNarrow[Uniform(0, 10)];
            }
            case Widths::ManyDigits:
                return std::to_string(Uniform(1, 120)) + "." + Digits(Uniform(5, 15));
            case Widths::Signs: {
                const int pick = Uniform(0, 5);
                if (pick == 0) {
                    return "0";
                }
                const std::string text =
                    std::to_string(Uniform(0, 60)) + "." + Digits(Uniform(0, 2));
                return pick == 1 ? "-" + text : text;
            }
            case Widths::Mixed:
                break;
        }
        const int pick = Uniform(0, 3);
        if (pick == 0) {
            return std::to_string(Uniform(1, 150));
        }
        if (pick == 1) {
            return std::to_string(Uniform(1, 80)) + "." + Digits(1);
        }
        if (pick == 2) {
            return std::to_string(Uniform(0, 40)) + "." + Digits(Uniform(2, 3));
        }
        return std::to_string(Uniform(1, 10)) + "." + Digits(Uniform(1, 2));
    }

    Widths m_kind;
    std::mt19937_64 m_rng;
};

class PlanSearchDifferential : public testing::TestWithParam<Profile> {};

TEST_P(PlanSearchDifferential, MatchesLiteralOnRandomTables) {
    RandomTables tables(GetParam().Kind, GetParam().Seed);
    std::int32_t g = 0, w = 0;
    std::vector<std::string> widths;
    std::vector<std::int32_t> counts;
    int failures = 0;
    for (int i = 0; i < 25000 && failures < 5; ++i) {
        tables.Next(g, w, widths, counts);
        if (!Agrees(TableInput(g, w, widths, counts), widths)) {
            ++failures;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, PlanSearchDifferential,
                         testing::Values(Profile{"Mixed", Widths::Mixed, 20261},
                                         Profile{"NarrowTies", Widths::NarrowTies, 20262},
                                         Profile{"ManyDigits", Widths::ManyDigits, 20263},
                                         Profile{"Signs", Widths::Signs, 20264}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Each shortcut switched off alone (and none), each time in both orders of the route: the
// pruned search first, as the calculation runs it, and the reading from the top first, which
// tables small enough for the literal search otherwise never reach. Fewer tables per profile
// than above: eleven ways, each checked twice.
class PlanSearchWithout : public testing::TestWithParam<int> {};

TEST_P(PlanSearchWithout, MatchesLiteralOnRandomTablesBothWays) {
    SearchPaths paths;
    if (GetParam() >= 0) {
        paths = paths.Without(static_cast<Shortcut>(GetParam()));
    }
    SearchPaths topFirst = paths;
    topFirst.PrunedFirst = 0;
    int fromTheTop = 0;
    int failures = 0;
    const Widths kinds[] = {Widths::Mixed, Widths::NarrowTies, Widths::ManyDigits, Widths::Signs};
    for (const Widths kind : kinds) {
        RandomTables tables(kind, 4000 + static_cast<std::uint64_t>(kind));
        std::int32_t g = 0, w = 0;
        std::vector<std::string> widths;
        std::vector<std::int32_t> counts;
        for (int i = 0; i < 1200 && failures < 5; ++i) {
            tables.Next(g, w, widths, counts);
            if (!AgreesAllWays(TableInput(g, w, widths, counts), widths, {paths, topFirst},
                               &fromTheTop)) {
                ++failures;
            }
        }
    }
    // Where it may, the reading from the top settles about a hundred of these tables.
    if (paths.ReadsFromTheTop()) {
        EXPECT_GE(fromTheTop, 40);
    }
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, PlanSearchWithout, testing::Range(-1, kShortcutCount),
                         [](const auto& info) {
                             if (info.param < 0) {
                                 return std::string("NoneOff");
                             }
                             std::string name = ShortcutLabel(static_cast<Shortcut>(info.param));
                             std::erase(name, '-');
                             return name;
                         });

// Tables chosen for ties, signs and the corners of the arithmetic, each checked against the
// literal search.
struct Targeted {
    const char* Name;
    std::int32_t G, W;
    std::vector<std::string> Widths;
    std::vector<std::int32_t> Counts;
};
void PrintTo(const Targeted& t, std::ostream* os) {
    *os << t.Name << ": " << t.G << " / " << t.W << ", widths";
    for (const std::string& width : t.Widths) {
        *os << " " << width;
    }
    *os << ", counts";
    for (const std::int32_t count : t.Counts) {
        *os << " " << count;
    }
}

// Five widths with ten decimals each.
const std::vector<std::string> kManyDigits = {"0.3183098862", "0.2718281828", "0.4142135624",
                                              "0.5772156649", "0.6931471806"};

class PlanSearchTargeted : public testing::TestWithParam<Targeted> {};

TEST_P(PlanSearchTargeted, MatchesLiteral) {
    const auto& t = GetParam();
    Agrees(TableInput(t.G, t.W, t.Widths, t.Counts), t.Widths);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanSearchTargeted,
    testing::Values(
        // Equal widths whose ratio rounding lowers: 2,1 replaces 1,2 as the best.
        Targeted{"EqualWidthsTie", 510, 305, {"100", "100"}, {4, 4}},
        Targeted{"FiveEqualNarrowWidths", 510, 30, {"1", "1", "1", "1", "1"}, {8, 8, 8, 8, 8}},
        Targeted{"NarrowTieFlood", 510, 47, {"1", "2", "1", "0.5", "1"}, {10, 9, 10, 12, 10}},
        Targeted{"HalvesAndQuarters", 997, 41, {"0.25", "0.5", "0.75", "1.25"}, {30, 30, 20, 16}},
        Targeted{"ZeroWidthRows", 510, 305, {"0", "50", "0"}, {30, 12, 30}},
        Targeted{"AllZeroWidths", 510, 305, {"0", "0", "0"}, {20, 20, 20}},
        Targeted{"NegativeWidth", 510, 305, {"-40", "100", "7.5"}, {12, 6, 20}},
        Targeted{"NegativeWeightPerWidth", 510, -305, {"10", "-20.5"}, {40, 40}},
        Targeted{"MasterWidthOne", 510, 1, {"-1", "0.5", "2"}, {30, 30, 10}},
        Targeted{"MasterWidthTwo", 510, 2, {"-1", "1"}, {30, 30}},
        // Both master quantities negative: WPW > 0, a fit needs a negative total, and the
        // ratio of two negative numbers is positive.
        Targeted{"NegativeMasterBothFiveRows",
                 -510,
                 -5,
                 {"-2", "-1.5", "-3", "1", "-0.5"},
                 {5, 6, 4, 6, 7}},
        Targeted{"NegativeMasterWeightFiveRows",
                 -510,
                 305,
                 {"30", "45.5", "20", "61", "12.25"},
                 {3, 3, 4, 3, 5}},
        Targeted{"NegativeMasterWeight", -510, 305, {"10", "25.5", "3"}, {30, 10, 20}},
        Targeted{"ManyDigitsRoundUp",
                 510,
                 305,
                 {"37.123456789", "41.987654321", "19.5", "12.0625"},
                 {5, 5, 12, 20}},
        Targeted{"OneRowMany", 7919, 1250, {"0.3"}, {5000}},
        // Decimal widths whose sums share a coarser lattice than their decimals (all are
        // multiples of 0.05), with many combinations at the best lattice point.
        Targeted{"DecimalLatticeFlood",
                 510,
                 9,
                 {"0.1", "0.2", "0.15", "0.25", "0.3"},
                 {10, 10, 10, 10, 10}},
        Targeted{"DecimalLatticeFloodTextUp",
                 510,
                 10,
                 {"0.1", "0.2", "0.15", "0.25", "0.3"},
                 {10, 10, 10, 10, 10}},
        // Fine steps: many distinct ratios that share one four-decimal text, some above
        // BestRatio and some below it, interleaved.
        Targeted{"FineStepsOneText", 510, 13, {"1", "0.001"}, {12, 60}},
        Targeted{"FineStepsThreeRows", 510, 13, {"1", "0.001", "0.0015"}, {11, 40, 40}},
        Targeted{
            "FineStepsFourRows", 997, 23, {"2", "0.001", "0.0015", "0.0025"}, {11, 20, 20, 20}},
        // Many significant digits on a coil the rows straddle: the best ratios crowd under
        // the usable width, the four-decimal text rounding down on one coil and up on the
        // other.
        Targeted{"ManyDigitsStraddleTextDown", 510, 19, kManyDigits, {9, 9, 9, 9, 9}},
        Targeted{"ManyDigitsStraddleTextUp", 510, 20, kManyDigits, {9, 9, 9, 9, 9}},
        Targeted{"ZeroCount", 510, 305, {"10", "20"}, {5, 0}},
        Targeted{"NegativeCount", 510, 305, {"10", "20"}, {-3, 5}},
        Targeted{"NoneFits", 510, 305, {"400", "10"}, {3, 5}},
        Targeted{"ZeroMasterWeight", 0, 305, {"10", "20"}, {3, 5}},
        Targeted{"WeightOverflowsFitting", 510, 305, {"1e308", "1"}, {2, 3}},
        Targeted{"WeightOverflowsNotFitting", 510, 305, {"1", "1e308"}, {10, 2}},
        Targeted{"NegativeWeightOverflows", 510, 305, {"1", "-1.2e308"}, {10, 2}},
        Targeted{"ExtendedProductOverflows", 510, 305, {"1", "1e4931"}, {4, 100}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The hard classes at sizes the literal search can still check: many-decimal widths and
// one-decimal equal widths on a sweep of coils near their fit limit, so that the best text
// rounds up on some coils and down on others, with floods of combinations at the best
// lattice point.
TEST(PlanSearchHardClasses, MatchLiteralNearTheFitLimit) {
    struct Sweep {
        std::vector<std::string> Widths;
        std::vector<std::int32_t> Counts;
        std::int32_t FromW, ToW;
    };
    const std::vector<std::string> fourDigits(kManyDigits.begin(), kManyDigits.begin() + 4);
    const Sweep sweeps[] = {
        {kManyDigits, {12, 12, 12, 12, 12}, 17, 29},
        {fourDigits, {25, 25, 25, 25}, 24, 30},
        {{"0.1", "0.1", "0.1"}, {40, 40, 40}, 3, 14},
        {{"0.1", "0.1", "0.1", "0.1"}, {20, 20, 20, 20}, 3, 10},
        {{"0.1", "0.1", "0.1", "0.1", "0.1"}, {10, 10, 10, 10, 10}, 3, 7},
        {{"0.3", "0.7", "0.1"}, {40, 40, 40}, 10, 30},
    };
    int failures = 0;
    for (const Sweep& sweep : sweeps) {
        for (std::int32_t w = sweep.FromW; w <= sweep.ToW && failures < 5; ++w) {
            for (const std::int32_t g : {510, 997}) {
                if (!Agrees(TableInput(g, w, sweep.Widths, sweep.Counts), sweep.Widths)) {
                    ++failures;
                }
            }
        }
    }
}

struct Expected {
    const char* Ratio;
    const char* Counts;
};

void ExpectSlots(const PlanRanking& ranking, const std::vector<Expected>& expected) {
    for (std::size_t j = 0; j < 5; ++j) {
        const PlanSlot want =
            j < expected.size() ? PlanSlot{expected[j].Ratio, expected[j].Counts} : PlanSlot{};
        EXPECT_EQ(ranking.Slots[j], want) << "slot " << j + 1;
    }
}

// The documented example tables, with the counts raised to 2147483647 where the extra
// combinations cannot fit: a combination that does not fit never changes the ranking, so the
// result is the example's, and the search must neither loop through nor overflow on them.
TEST(PlanSearchTargetedTables, ExampleTablesAndCountsAtTheTop) {
    const std::vector<Expected> oneRow = {
        {"0.9836", "6"}, {"0.8197", "5"}, {"0.6557", "4"}, {"0.4918", "3"}, {"0.3279", "2"}};
    ExpectSlots(SearchPlans(TableInput(510, 305, {"50"}, {12})), oneRow);
    ExpectSlots(SearchPlans(TableInput(510, 305, {"50"}, {2147483647})), oneRow);

    const std::vector<Expected> twoRows = {{"0.9836", "10,2"},
                                           {"0.9508", "9,2"},
                                           {"0.9180", "8,2"},
                                           {"0.8852", "7,2"},
                                           {"0.8525", "6,2"}};
    ExpectSlots(SearchPlans(TableInput(510, 305, {"10", "100"}, {12, 4})), twoRows);
    ExpectSlots(SearchPlans(TableInput(510, 305, {"10", "100"}, {12, 2147483647})), twoRows);

    const std::vector<Expected> tie = {{"0.9836", "2,1"}, {"0.9836", "1,2"}, {"0.6557", "1,1"}};
    ExpectSlots(SearchPlans(TableInput(510, 305, {"100", "100"}, {4, 4})), tie);
    ExpectSlots(SearchPlans(TableInput(510, 305, {"100", "100"}, {2147483647, 4})), tie);
}

// With a negative master weight the fit test turns round: a combination fits when it is at
// least as wide as the usable width, and the ratio rises with the count, so the best plans are
// the last five counts of a row of 2147483647. Every fitting count is a new best there (each
// ratio's double lies above the one before), so they are the five that the new-best rule
// leaves, formatted from their own doubles.
TEST(PlanSearchTargetedTables, BestPlansAtTheTopOfTheCountRange) {
    const PlanSearchInput input = TableInput(-510, 305, {"1"}, {2147483647});
    const PlanRanking ranking = SearchPlans(input);
    for (int j = 0; j < 5; ++j) {
        const std::int32_t n = 2147483647 - j;
        const double weight = StoreDouble(Mul(Mul(input.Widths[0], n), input.WeightPerWidth));
        const double ratio = StoreDouble(Div(weight, input.MasterWeight));
        EXPECT_EQ(ranking.Slots[j], (PlanSlot{FixedText(ratio, FixedPattern::Four), IntText(n)}))
            << "slot " << j + 1;
    }
}

// A weight beyond the double range raises, even where the combination would not fit and a
// search that skips the combinations that cannot fit never looks at it.
TEST(PlanSearchTargetedTables, OverflowRaisesWithCountsAtTheTop) {
    EXPECT_THROW(SearchPlans(TableInput(510, 305, {"1", "1e308"}, {2147483647, 2})), EOverflow);
    EXPECT_THROW(SearchPlans(TableInput(510, 305, {"1e300", "1"}, {2147483647, 2147483647})),
                 EOverflow);
}

}  // namespace
}  // namespace slivra
