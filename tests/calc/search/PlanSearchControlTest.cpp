#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "calc/number/Errors.h"
#include "calc/number/NumberText.h"
#include "calc/search/PlanSearch.h"
#include "calc/search/SearchWatch.h"
#include "tests/support/PlanSearchTableInput.h"

namespace slivra {
namespace {

PlanSearchInput Table(std::int32_t g, std::int32_t w, const std::vector<const char*>& widths,
                      const std::vector<std::int32_t>& counts) {
    return TableInput(g, w, widths, counts);
}

// A search of a hundred million combinations in the literal order.
PlanSearchInput LongLiteralTable() {
    return Table(510, 305, {"1", "1.5", "1", "2", "1.25"}, {40, 40, 40, 40, 40});
}

TEST(SearchWatchTest, SeesAStopWithinOneCheckIntervalOfWork) {
    std::stop_source source;
    const SearchControl control{source.get_token()};
    SearchWatch watch(control, nullptr);
    for (int i = 0; i < 5000; ++i) {
        watch.Tick();
    }
    source.request_stop();
    std::uint64_t after = 0;
    EXPECT_THROW(
        {
            for (;;) {
                watch.Tick();
                ++after;
            }
        },
        EAbort);
    EXPECT_LE(after, SearchWatch::kCheckUnits);
    // A tick of many units checks at once.
    SearchWatch big(control, nullptr);
    EXPECT_THROW(big.Tick(SearchWatch::kCheckUnits), EAbort);
}

// The figure follows the position where it is ahead, and otherwise grows a little with the
// work at every check: it never falls and stays below 1 until the end.
TEST(SearchWatchTest, ProgressOnlyGrowsAndReachesOneAtTheEnd) {
    std::atomic<double> progress = 0;
    const SearchControl control{{}, &progress};
    double position = 0;
    SearchWatch watch(control, [&] { return position; });
    const struct {
        double Position;
        double Stored;  // within 1e-6 above
    } steps[] = {{0.25, 0.25}, {0.5, 0.5}, {0.4, 0.5}, {-1, 0.5}, {2, 0.999999}, {0.7, 0.999999}};
    double before = 0;
    for (const auto& step : steps) {
        position = step.Position;
        watch.Tick(SearchWatch::kCheckUnits);
        EXPECT_GE(progress.load(), step.Stored) << "position " << step.Position;
        EXPECT_LE(progress.load(), step.Stored + 1e-6) << "position " << step.Position;
        EXPECT_GE(progress.load(), before) << "position " << step.Position;
        before = progress.load();
    }
    watch.Finish();
    EXPECT_EQ(progress.load(), 1.0);
}

// Where the position stands still, or there is none, the figure grows at every check by the
// share the work takes off what is left; a search half done at 2^32 units shows 0.5 there.
TEST(SearchWatchTest, ProgressGrowsAtEveryCheckWhereThePositionStandsStill) {
    for (const bool withPosition : {true, false}) {
        std::atomic<double> progress = 0;
        const SearchControl control{{}, &progress};
        SearchWatch watch(control, withPosition ? std::function<double()>([] { return 0.3; })
                                                : std::function<double()>());
        double before = -1;
        for (int check = 0; check < 1000; ++check) {
            watch.Tick(SearchWatch::kCheckUnits);
            ASSERT_GT(progress.load(), before) << "check " << check;
            ASSERT_LT(progress.load(), 1.0) << "check " << check;
            before = progress.load();
        }
    }
    EXPECT_DOUBLE_EQ(SearchWatch::Progress(0.25, 0, 0, std::uint64_t{1} << 32), 0.5);
    EXPECT_DOUBLE_EQ(SearchWatch::Progress(0.75, 0.5, 0, std::uint64_t{1} << 32), 0.75);
    EXPECT_DOUBLE_EQ(
        SearchWatch::Progress(0, 0.5, std::uint64_t{1} << 32, 3 * (std::uint64_t{1} << 32)), 0.75);
}

// A search whose work lies in a few nodes shows its progress grow through every part of its
// route: the pruned search's first budget, the readings from the top, and the pruned search
// after them. Each search is stopped at a budget of units; the figure it left grows with it.
TEST(PlanSearchControlTest, ProgressGrowsWithTheWorkThroughEveryPartOfTheSearch) {
    const PlanSearchInput input = Table(
        510, 305, {"0.3183098862", "0.2718281828", "0.4142135624", "0.5772156649", "0.6931471806"},
        {1000, 1000, 1000, 1000, 1000});
    SearchPaths paths = SearchPaths{}.Without(Shortcut::TextDown);
    double before = 0;
    for (const std::uint64_t budget : {100000u, 300000u, 2000000u, 8000000u, 30000000u}) {
        std::atomic<double> progress = 0;
        const SearchControl control{{}, &progress};
        paths.Budget = budget;
        SearchCost cost;
        EXPECT_THROW(SearchPlans(input, control, cost, paths), SearchBudgetSpent) << budget;
        // The cost counts the work of every part, the one that ran out of budget included.
        EXPECT_GT(cost.Units, budget);
        EXPECT_GT(progress.load(), before) << budget;
        EXPECT_LT(progress.load(), 1.0) << budget;
        before = progress.load();
    }
}

TEST(SearchWatchTest, LiteralPositionIsTheShareOfTheBoxBefore) {
    const std::int64_t lo[] = {1, 1, 1, 1};
    const std::int64_t hi[] = {4, 4, 2, 5};
    const struct {
        std::vector<std::int32_t> Counts;
        int Rows;
        double Position;
    } cases[] = {
        {{1, 1, 1, 1}, 4, 0},         {{2, 1, 1, 1}, 2, 0.25}, {{2, 3, 1, 1}, 2, 0.25 + 2.0 / 16},
        {{4, 4, 2, 5}, 3, 31.0 / 32},  // the fourth row is not read
        {{0, 9, 1, 1}, 2, 3.0 / 16},   // clamped to the rows' ranges
        {{3, 1, 1, 1}, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(LiteralPosition(c.Counts.data(), lo, hi, c.Rows), c.Position)
            << c.Counts[0] << "," << c.Counts[1] << " rows " << c.Rows;
    }
}

using Search = PlanRanking (*)(const PlanSearchInput&, const SearchControl&);
const Search kSearches[] = {LiteralPlanSearch, SearchPlans};

TEST(PlanSearchControlTest, AStopRequestedBeforeTheSearchAbortsIt) {
    std::stop_source source;
    source.request_stop();
    std::atomic<double> progress = 0;
    const SearchControl control{source.get_token(), &progress};
    for (const Search search : kSearches) {
        EXPECT_THROW(search(LongLiteralTable(), control), EAbort);
        // Even a search with nothing to do: the request is seen before anything else.
        EXPECT_THROW(SearchPlans(Table(510, 305, {"50"}, {12}), control), EAbort);
    }
    EXPECT_EQ(progress.load(), 0.0);
}

// Runs the search on a thread of its own, waits until it has reported some progress and
// stops it: the search must end with EAbort, not finish.
void ExpectStoppedMidway(Search search, const PlanSearchInput& input, const std::string& name) {
    std::stop_source source;
    std::atomic<double> progress = 0;
    const SearchControl control{source.get_token(), &progress};
    std::string outcome = "running";
    std::thread worker([&] {
        try {
            search(input, control);
            outcome = "finished";
        } catch (const EAbort&) {
            outcome = "aborted";
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (progress.load() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    const double seen = progress.load();
    source.request_stop();
    worker.join();
    EXPECT_GT(seen, 0.0) << name;
    EXPECT_LT(seen, 1.0) << name;
    EXPECT_EQ(outcome, "aborted") << name;
}

TEST(ThreadedPlanSearchControl, AStopFromAnotherThreadEndsALongSearch) {
    ExpectStoppedMidway(LiteralPlanSearch, LongLiteralTable(), "literal search");
    // Five rows of ten-decimal widths: for the pruned search alone, without the shortcuts from
    // the top, millions of nodes straddle the fit limit.
    ExpectStoppedMidway(
        [](const PlanSearchInput& input, const SearchControl& control) {
            SearchCost cost;
            return SearchPlans(input, control, cost, SearchPaths::PrunedAlone());
        },
        Table(510, 305,
              {"0.3183098862", "0.2718281828", "0.4142135624", "0.5772156649", "0.6931471806"},
              {1000, 1000, 1000, 1000, 1000}),
        "pruned search");
}

TEST(ThreadedPlanSearchControl, ProgressSeenFromAnotherThreadOnlyGrowsAndEndsAtOne) {
    std::atomic<double> progress = 0;
    std::atomic<bool> done = false;
    const SearchControl control{{}, &progress};
    std::vector<double> seen;
    std::thread watcher([&] {
        while (!done.load()) {
            const double now = progress.load();
            if (seen.empty() || now != seen.back()) {
                seen.push_back(now);
            }
        }
        seen.push_back(progress.load());
    });
    const PlanSearchInput input = Table(
        510, 305, {"0.3183098862", "0.2718281828", "0.4142135624", "0.5772156649", "0.6931471806"},
        {60, 60, 60, 60, 60});
    const PlanRanking ranking = SearchPlans(input, control);
    done = true;
    watcher.join();
    EXPECT_EQ(ranking, SearchPlans(input));
    for (std::size_t i = 1; i < seen.size(); ++i) {
        ASSERT_GE(seen[i], seen[i - 1]) << "sample " << i;
    }
    EXPECT_EQ(seen.back(), 1.0);
}

}  // namespace
}  // namespace slivra
