// A hunt for slow plan search tables: generates tables of one family from a seed, times the
// search on each (CPU time of its thread) and checks its ranking against the literal search
// where that is small enough, and otherwise against the search with the counting and the
// readings from the top switched off (the pruned search alone), within a time limit.
//
//   slivra_search_hunt --family equal --seed 1 --count 150 --budget-seconds 20 [--check-seconds 5]
//
// A search that has not ended within the budget is stopped and counted; each check has
// --check-seconds (the budget where not given), and where the pruned search alone does not end
// within it, the search without the counting (the reading from the top of the slab enumerator)
// is the check.
//
// Families: mixed (short and ten-digit decimals), binary (widths on one binary grid), equal
// (equal rows with one other row), tiny (tiny widths with huge counts), digits (15 to 17
// significant digits), shortlong (short decimals with five- to twelve-digit widths). Each line
// gives the table, the search's time and units, and the check; the last lines count the tables
// over 0.1 s and over 1 s and name the slowest.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/SearchWithinTime.h"
#include "calc/number/NumberText.h"
#include "calc/search/PlanSearch.h"
#include "tests/support/PlanSearchTableInput.h"

namespace slivra {
namespace {

struct Table {
    std::int32_t G = 510, W = 305;
    std::vector<std::string> Widths;
    std::vector<std::int32_t> Counts;
};

PlanSearchInput MakeInput(const Table& table) {
    return TableInput(table.G, table.W, table.Widths, table.Counts);
}

std::string Describe(const Table& table) {
    std::string text = std::to_string(table.G) + " / " + std::to_string(table.W) + ":";
    for (std::size_t i = 0; i < table.Widths.size(); ++i) {
        text += " " + table.Widths[i] + "x" + std::to_string(table.Counts[i]);
    }
    return text;
}

class Generator {
  public:
    explicit Generator(std::uint64_t seed) : m_random(seed) {}

    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // A decimal width of `digits` significant decimals in [low, high) tenths.
    std::string Digits(int digits, int lowTenths, int highTenths) {
        std::string text = "0.";
        text += static_cast<char>('0' + Int(lowTenths, highTenths - 1));
        for (int d = 1; d < digits; ++d) {
            text += static_cast<char>('0' + Int(0, 9));
        }
        while (text.back() == '0') {
            text.pop_back();
        }
        return text;
    }

    std::string Pick(const std::vector<std::string>& from) {
        return from[static_cast<std::size_t>(Int(0, static_cast<int>(from.size()) - 1))];
    }

    std::int32_t Count() { return Int(1000, 5000); }

    // Master widths from 280 to 420, one table in four up to 1300.
    std::int32_t MasterWidth() { return Int(0, 3) == 0 ? Int(280, 1300) : Int(280, 420); }

    Table Make(std::string_view family) {
        static const std::vector<std::string> kShort = {
            "0.1", "0.25", "0.3", "0.35", "0.5", "0.7", "1.1", "0.2", "0.75", "0.45", "0.6", "1.5"};
        static const std::vector<std::string> kBinary = {"1",    "0.25",  "0.5", "3.125", "1.25",
                                                         "0.75", "0.125", "2.5", "0.375", "1.5"};
        Table table;
        table.W = MasterWidth();
        const int rows = Int(3, 5);
        if (family == "mixed" || family == "shortlong") {
            for (int i = 0; i < rows; ++i) {
                const bool isShort = i == 0 || Int(0, 1) == 0;
                const int digits = family == "mixed" ? 10 : Int(5, 12);
                table.Widths.push_back(isShort ? Pick(kShort) : Digits(digits, 2, 8));
                table.Counts.push_back(Count());
            }
        } else if (family == "binary") {
            for (int i = 0; i < rows; ++i) {
                table.Widths.push_back(Pick(kBinary));
                table.Counts.push_back(Count());
            }
        } else if (family == "equal") {
            // One other row, then two to four equal rows of a short width, the same count.
            table.G = Int(0, 1) == 0 ? 510 : 7300;
            table.Widths.push_back(std::to_string(Int(3, 12)) + "." + std::to_string(Int(10, 99)));
            table.Counts.push_back(Count());
            const std::string equal = "0." + std::to_string(Int(2, 5)) + (Int(0, 1) ? "5" : "");
            const std::int32_t count = Count();
            const int equalRows = Int(2, 4);
            for (int i = 0; i < equalRows; ++i) {
                table.Widths.push_back(equal);
                table.Counts.push_back(count);
            }
        } else if (family == "tiny") {
            table.G = 7300;
            const int tinyRows = Int(2, 3);
            for (int i = 0; i < tinyRows; ++i) {
                table.Widths.push_back("0.000" + std::to_string(Int(1, 9)));
                table.Counts.push_back(i == 0 ? Int(100000000, 2000000000) : Int(10000, 200000));
            }
        } else if (family == "digits") {
            for (int i = 0; i < rows; ++i) {
                table.Widths.push_back(Digits(Int(15, 17), 2, 8));
                table.Counts.push_back(Count());
            }
        } else {
            throw std::invalid_argument("unknown family");
        }
        return table;
    }

  private:
    std::mt19937_64 m_random;
};

int Hunt(std::string_view family, std::uint64_t seed, int count, double budget,
         double checkBudget) {
    Generator generator(seed);
    int over01 = 0, over1 = 0, stopped = 0, wrong = 0, unchecked = 0;
    double slowest = 0;
    std::string slowestTable;
    for (int index = 0; index < count; ++index) {
        const Table table = generator.Make(family);
        const PlanSearchInput input = MakeInput(table);
        SearchCost cost;
        double seconds = 0;
        const std::optional<PlanRanking> ranking = WithinTime(
            budget, seconds, [&](const SearchControl& c) { return SearchPlans(input, c, cost); });
        std::string check = "unchecked";
        if (!ranking) {
            check = "stopped";
            ++stopped;
        } else {
            double checkSeconds = 0;
            const bool literal = Combinations(input) <= 2e7;
            std::optional<PlanRanking> other;
            if (literal) {
                check = "literal";
                other = WithinTime(checkBudget, checkSeconds, [&](const SearchControl& c) {
                    return LiteralPlanSearch(input, c);
                });
            } else {
                const std::pair<const char*, SearchPaths> checks[] = {
                    {"pruned alone", SearchPaths::PrunedAlone()},
                    {"without counting", SearchPaths{}.Without(Shortcut::CountedTotals)},
                };
                for (const auto& [name, paths] : checks) {
                    if (!other) {
                        check = name;
                        other = WithinTime(checkBudget, checkSeconds, [&](const SearchControl& c) {
                            SearchCost otherCost;
                            return SearchPlans(input, c, otherCost, paths);
                        });
                    }
                }
            }
            if (!other) {
                check = "unchecked";
                ++unchecked;
            } else if (*other == *ranking) {
                check = "same as " + check;
            } else {
                check = "DIFFERS from " + check;
                ++wrong;
            }
        }
        over01 += seconds > 0.1;
        over1 += seconds > 1;
        if (seconds > slowest) {
            slowest = seconds;
            slowestTable = Describe(table);
        }
        std::printf("%s %llu #%d  %s  %.3f s  %llu units  %s\n", std::string(family).c_str(),
                    static_cast<unsigned long long>(seed), index, Describe(table).c_str(), seconds,
                    static_cast<unsigned long long>(cost.Units), check.c_str());
        std::fflush(stdout);
    }
    std::printf(
        "%s seed %llu: %d tables, %d over 0.1 s, %d over 1 s, %d stopped at %.0f s, %d unchecked, "
        "%d differ; slowest %.3f s: %s\n",
        std::string(family).c_str(), static_cast<unsigned long long>(seed), count, over01, over1,
        stopped, budget, unchecked, wrong, slowest, slowestTable.c_str());
    return wrong > 0 ? 1 : 0;
}

}  // namespace
}  // namespace slivra

int main(int argc, char** argv) {
    std::string family = "mixed";
    std::uint64_t seed = 1;
    int count = 150;
    double budget = 20;
    double checkBudget = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--family") {
            family = value;
        } else if (option == "--seed") {
            seed = std::strtoull(value, nullptr, 10);
        } else if (option == "--count") {
            count = std::atoi(value);
        } else if (option == "--budget-seconds") {
            budget = std::atof(value);
        } else if (option == "--check-seconds") {
            checkBudget = std::atof(value);
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    try {
        return slivra::Hunt(family, seed, count, budget, checkBudget < 0 ? budget : checkBudget);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
