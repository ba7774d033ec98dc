#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "app/search/ProgressTexts.h"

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

}  // namespace
}  // namespace slivra
