/*
 * Checks the slab enumerator, which visits the integer points of a box whose weighted total lies
 * between two bounds, both included. Small slabs are compared with a plain walk over the whole
 * box; for huge boxes the points are written out by hand or tested one by one. Maps count the
 * visits to each point, so a missing, stray or repeated point shows. The units spent on the watch
 * measure the work.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "calc/number/Errors.h"
#include "calc/search/SlabEnumerator.h"

namespace slivra {
namespace {

// Every point of the slab, by visiting the whole box.
std::map<SlabPoint, int> BruteForce(const GridSlab& slab) {
    // The recursion levels share this point, which is complete once the row index reaches
    // RowCount. Entries past RowCount stay 0, and the enumerator's points must match that. A row
    // with Lo above Hi never enters the loop, so such a box gives no points.
    std::map<SlabPoint, int> points;
    SlabPoint n{};
    const std::function<void(int, std::int64_t)> visit = [&](int row, std::int64_t total) {
        if (row == slab.RowCount) {
            if (slab.LowN <= total && total <= slab.HighN) {
                ++points[n];
            }
            return;
        }
        for (n[row] = slab.Lo[row]; n[row] <= slab.Hi[row]; ++n[row]) {
            visit(row + 1, total + slab.Units[row] * n[row]);
        }
        n[row] = 0;
    };
    visit(0, 0);
    return points;
}

struct Listing {
    SlabOutcome Outcome;
    std::map<SlabPoint, int> Points;  // how often each was visited
    std::uint64_t Nodes;
};

// The watch is new for each run, so its units are the cost of this enumeration alone. The callback
// accepts every point and so never ends the run itself.
Listing Enumerate(const GridSlab& slab, std::uint64_t budget = 1u << 30) {
    const SearchControl control;
    SearchWatch watch(control, nullptr);
    Listing listing{SlabOutcome::Complete, {}, 0};
    listing.Outcome = EnumerateSlab(slab, budget, watch, [&](const SlabPoint& n) {
        ++listing.Points[n];
        return true;
    });
    listing.Nodes = watch.Units();
    return listing;
}

GridSlab Slab(std::vector<std::int64_t> units, std::vector<std::int64_t> lo,
              std::vector<std::int64_t> hi, std::int64_t lowN, std::int64_t highN) {
    GridSlab slab;
    slab.RowCount = static_cast<int>(units.size());
    for (int i = 0; i < slab.RowCount; ++i) {
        slab.Units[i] = units[i];
        slab.Lo[i] = lo[i];
        slab.Hi[i] = hi[i];
    }
    slab.LowN = lowN;
    slab.HighN = highN;
    return slab;
}

TEST(SlabEnumeratorTest, VisitsEveryPointOfRandomSlabsOnce) {
    std::mt19937_64 random(20261221);
    for (int trial = 0; trial < 1500; ++trial) {
        const int rows = 1 + static_cast<int>(random() % 5);
        GridSlab slab;
        slab.RowCount = rows;
        std::int64_t inside = 0;
        for (int i = 0; i < rows; ++i) {
            // Large units of both signs, small ones, and zeros.
            switch (trial % 4) {
                // Signed units and small ones get a quarter of the trials each, the other half
                // units from 3 * 10^9 up, too large for a signed 32-bit integer.
                case 0:
                    slab.Units[i] = static_cast<std::int64_t>(random() % 2000001) - 1000000;
                    break;
                case 1:
                    slab.Units[i] = static_cast<std::int64_t>(random() % 20);
                    break;
                default:
                    slab.Units[i] = 3000000000 + static_cast<std::int64_t>(random() % 4000000000);
            }
            slab.Lo[i] = static_cast<std::int64_t>(random() % 6);
            // Four or five rows get at most 8 counts each, which holds the brute force to 8^5 =
            // 32768 combinations.
            slab.Hi[i] = slab.Lo[i] + static_cast<std::int64_t>(random() % (rows >= 4 ? 8 : 20));
            // Adds up the total of one random point of the box, so that the window laid around it
            // is not empty.
            inside +=
                slab.Units[i] *
                (slab.Lo[i] + static_cast<std::int64_t>(random() % (slab.Hi[i] - slab.Lo[i] + 1)));
        }
        const std::int64_t width =
            random() % 3 == 0 ? 0 : static_cast<std::int64_t>(random() % 5000000000);
        // Starts the window 0 to width below inside, so it still covers it: inside 1000, width 50
        // and a draw of 20 give 980 to 1030. The + 1 keeps the divisor above 0 when width is 0.
        slab.LowN = inside - static_cast<std::int64_t>(random() % (width + 1));
        slab.HighN = slab.LowN + width;
        const Listing listing = Enumerate(slab);
        ASSERT_EQ(listing.Outcome, SlabOutcome::Complete) << "trial " << trial;
        ASSERT_EQ(listing.Points, BruteForce(slab)) << "trial " << trial;
        // Every point is a node of the enumeration, and every node costs a unit.
        ASSERT_GE(listing.Nodes, listing.Points.size()) << "trial " << trial;
    }
}

TEST(SlabEnumeratorTest, BoxesAndWindowsAtTheEdges) {
    struct Case {
        std::string Name;
        GridSlab Slab;
    };
    // The fixed rows total 7 * 2 + 11 * 3 = 47, which 47 to 47 takes and 48 to 60 misses. With
    // zero units only the middle row decides: counts 5 and 6 give 30 and 36, so 3 * 2 * 4 = 24
    // points lie inside. Subtracting a negative total from the largest 64-bit bound would
    // overflow.
    const Case cases[] = {
        {"every row fixed, inside", Slab({7, 11}, {2, 3}, {2, 3}, 47, 47)},
        {"every row fixed, outside", Slab({7, 11}, {2, 3}, {2, 3}, 48, 60)},
        {"some rows fixed", Slab({7, 11, 13}, {1, 4, 1}, {9, 4, 9}, 100, 130)},
        {"window beyond the box", Slab({5, 6}, {1, 1}, {10, 10}, 200, 300)},
        {"window below the box", Slab({5, 6}, {1, 1}, {10, 10}, -50, 10)},
        {"the whole box", Slab({5, 6}, {1, 1}, {10, 10}, -1000, 1000)},
        {"zero units take every count", Slab({0, 6, 0}, {1, 1, 1}, {3, 10, 4}, 30, 36)},
        {"negative units", Slab({-5, 6, -7}, {1, 1, 1}, {10, 10, 10}, -3, 3)},
        {"a window to the end of 64 bits",
         Slab({-1, -1}, {0, 1}, {5, 1}, -4, std::numeric_limits<std::int64_t>::max())},
        {"an empty row", Slab({5, 6}, {3, 1}, {2, 10}, -1000, 1000)},
        {"ten-decimal units on one grid total",
         Slab({3183098862, 2718281828, 4142135624}, {1, 1, 1}, {30, 30, 30}, 111437716216,
              111437716216)},
    };
    for (const Case& c : cases) {
        const Listing listing = Enumerate(c.Slab);
        EXPECT_EQ(listing.Outcome, SlabOutcome::Complete) << c.Name;
        EXPECT_EQ(listing.Points, BruteForce(c.Slab)) << c.Name;
    }
}

TEST(SlabEnumeratorTest, CountsAtTheTopOfTheirRange) {
    // Two billion counts a row; the slab holds the few combinations of one grid total.
    const GridSlab slab = Slab({3, 5}, {1, 1}, {2147483647, 2147483647}, 19, 19);
    const Listing listing = Enumerate(slab);
    EXPECT_EQ(listing.Outcome, SlabOutcome::Complete);
    // With both counts at least 1, 3 * 3 + 5 * 2 is the one way to reach 19. It is written out
    // because the brute force would walk over 4 * 10^18 combinations.
    EXPECT_EQ(listing.Points, (std::map<SlabPoint, int>{{{3, 2, 0, 0, 0}, 1}}));
}

// The reason it exists: a thin slab across 1000^5 counts of ten-decimal units, 246 points
// among 10^15 combinations. The node count guards the pruning: an enumerator that stops
// narrowing or reducing, or that tries every coordinate of the last level's float bounds rather
// than the exact ones (36,000 units), visits many times more.
TEST(SlabEnumeratorTest, AThinSlabAcrossAHugeBoxCostsWhatItHolds) {
    GridSlab slab =
        Slab({3183098862, 2718281828, 4142135624, 5772156649, 6931471806}, {1, 1, 1, 1, 1},
             {1000, 1000, 1000, 1000, 1000}, 3029999999900, 3030000000000);
    const Listing listing = Enumerate(slab);
    EXPECT_EQ(listing.Outcome, SlabOutcome::Complete);
    // The box is too large for the brute force, so each point is tested for its ranges, its total
    // and a single visit, and the number of points has a lower limit.
    std::size_t count = 0;
    for (const auto& [n, times] : listing.Points) {
        std::int64_t total = 0;
        for (int i = 0; i < 5; ++i) {
            ASSERT_GE(n[i], 1);
            ASSERT_LE(n[i], 1000);
            total += slab.Units[i] * n[i];
        }
        ASSERT_GE(total, slab.LowN);
        ASSERT_LE(total, slab.HighN);
        ASSERT_EQ(times, 1);
        ++count;
    }
    EXPECT_GT(count, 200u);
    EXPECT_LE(listing.Nodes, 10000u);
}

TEST(SlabEnumeratorTest, StopsWhenAskedAndGivesUpPastItsBudget) {
    const GridSlab slab = Slab({7, 11, 13}, {1, 1, 1}, {50, 50, 50}, 300, 700);
    const SearchControl control;
    SearchWatch watch(control, nullptr);
    int visits = 0;
    // The callback accepts two points and refuses the third, which must end the run without a
    // further visit.
    EXPECT_EQ(EnumerateSlab(slab, 1u << 30, watch, [&](const SlabPoint&) { return ++visits < 3; }),
              SlabOutcome::Stopped);
    EXPECT_EQ(visits, 3);
    EXPECT_EQ(Enumerate(slab, 10).Outcome, SlabOutcome::Unsettled);

    std::stop_source source;
    source.request_stop();
    const SearchControl stopped{source.get_token(), nullptr};
    SearchWatch stoppedWatch(stopped, nullptr);
    // The window takes in the whole box of 10^9 points, so work is left when the watch sees the
    // request. That ends the run with EAbort, whereas Stopped reports a callback that returned
    // false.
    const GridSlab large = Slab({1, 1, 1}, {1, 1, 1}, {1000, 1000, 1000}, 0, 3000);
    EXPECT_THROW(
        EnumerateSlab(large, 1u << 30, stoppedWatch, [](const SlabPoint&) { return true; }),
        EAbort);
}

}  // namespace
}  // namespace slivra
