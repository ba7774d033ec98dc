#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "app/search/ProgressTexts.h"
#include "calc/search/SearchControl.h"
#include "calc/search/SearchWatch.h"

namespace slivra {
namespace {

TEST(ProgressTextsTest, PercentWithTwoDecimalsRoundedDown) {
    const struct {
        double Figure;
        const char* Text;
    } rows[] = {{0, "0.00%"},
                {0.00009, "0.00%"},
                {0.0001, "0.01%"},
                {0.42175, "42.17%"},
                {0.9999999, "99.99%"},
                {1, "100.00%"},
                {-0.5, "0.00%"},
                {1.5, "100.00%"},
                {std::nan(""), "0.00%"},
                {std::numeric_limits<double>::infinity(), "100.00%"}};
    for (const auto& row : rows) {
        EXPECT_EQ(PercentText(row.Figure), row.Text) << row.Figure;
    }
}

TEST(ProgressTextsTest, ElapsedInMinutesAndSecondsWithHoursOnceThereAreAny) {
    const struct {
        long long Seconds;
        const char* Text;
    } rows[] = {{0, "0:00"},           {5, "0:05"},     {59, "0:59"},      {60, "1:00"},
                {754, "12:34"},        {3599, "59:59"}, {3600, "1:00:00"}, {3723, "1:02:03"},
                {360000, "100:00:00"}, {-3, "0:00"}};
    for (const auto& row : rows) {
        EXPECT_EQ(ElapsedText(std::chrono::seconds(row.Seconds)), row.Text) << row.Seconds;
    }
}

// The figure a search publishes, as the progress window and the progress line show it, grows
// with the work alone: where the search's place in the literal order stands still (a reading
// from the top, or a walk in a small part of the order), the text shows a new figure within
// every 2^24 units (under a second at the 2 x 10^7 units a second measured on the slowest
// tables known) for the first 2^34 units (about a quarter of an hour at that rate); it never
// shows 100.00% before the end, and does at the end.
TEST(ProgressTextsTest, AStalledSearchShowsANewFigureWithinEverySecondOfWork) {
    constexpr std::uint64_t kSecond = std::uint64_t{1} << 24;
    constexpr std::uint64_t kQuarterHour = std::uint64_t{1} << 34;
    std::atomic<double> progress = 0;
    const SearchControl control{{}, &progress};
    SearchWatch watch(control, [] { return 0.0; });
    std::string shown = PercentText(progress.load());
    for (std::uint64_t units = 0; units < kQuarterHour; units += kSecond) {
        for (int check = 0; check < 16; ++check) {
            watch.Tick(kSecond / 16);
        }
        const std::string now = PercentText(progress.load());
        ASSERT_NE(now, shown) << "after " << units + kSecond << " units";
        ASSERT_NE(now, "100.00%") << "after " << units + kSecond << " units";
        shown = now;
    }
    watch.Finish();
    EXPECT_EQ(PercentText(progress.load()), "100.00%");
}

}  // namespace
}  // namespace slivra
