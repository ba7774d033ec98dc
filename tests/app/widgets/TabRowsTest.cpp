// Where the tabs of a page control lie on their rows.
#include <gtest/gtest.h>

#include "app/widgets/TabRows.h"

namespace slivra {
namespace {

// Checks the exact rectangles LayOutTabRows returns for given caption widths, row width and
// current tab, at a row height of 20. Each table entry carries its input and its expected result,
// and TEST_P runs once for each entry. A separate test checks which row each of ten equal tabs
// falls on.
struct TabRowsCase {
    const char* Name;
    std::vector<int> Widths;
    int Width;
    int Current;
    std::vector<QRect> Rects;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TabRowsCase.
void PrintTo(const TabRowsCase& c, std::ostream* os) {
    *os << c.Name << ": " << c.Widths.size() << " tabs in " << c.Width << ", current " << c.Current;
}

class TabRowsTest : public ::testing::TestWithParam<TabRowsCase> {};

TEST_P(TabRowsTest, LaysOutRows) {
    const TabRowsCase& c = GetParam();
    const TabRowsLayout layout = LayOutTabRows(c.Widths, c.Width, 20, c.Current);
    EXPECT_EQ(layout.TabRects, c.Rects);
    EXPECT_EQ(layout.Height, layout.RowCount * 20);
}

// Spare width is shared out: 92 - 90 leaves 2 pixels, hence 31, 31, 30. With three rows and row 1
// current, row 2 lies at 0, row 0 at 20 and row 1 at 40. Names become test names, so they must be
// unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabRowsTest,
    ::testing::Values(
        TabRowsCase{
            "OneRowWidenedToTheFullWidth", {40, 50}, 100, 0, {{0, 0, 45, 20}, {45, 0, 55, 20}}},
        TabRowsCase{"ExtraPixelsGoToTheFirstTabs",
                    {30, 30, 30},
                    92,
                    0,
                    {{0, 0, 31, 20}, {31, 0, 31, 20}, {62, 0, 30, 20}}},
        TabRowsCase{"CurrentRowLowestFirstRow",
                    {60, 60, 60},
                    130,
                    0,
                    {{0, 20, 65, 20}, {65, 20, 65, 20}, {0, 0, 130, 20}}},
        TabRowsCase{"CurrentRowLowestSecondRow",
                    {60, 60, 60},
                    130,
                    2,
                    {{0, 0, 65, 20}, {65, 0, 65, 20}, {0, 20, 130, 20}}},
        TabRowsCase{"RowsKeepTheirCyclicOrder",
                    {100, 100, 100},
                    100,
                    1,
                    {{0, 0, 100, 20}, {0, 40, 100, 20}, {0, 20, 100, 20}}},
        TabRowsCase{
            "TabWiderThanTheRowGetsItsOwn", {150, 30}, 100, 0, {{0, 20, 150, 20}, {0, 0, 100, 20}}},
        TabRowsCase{"NoTabs", {}, 100, 0, {}}),
    [](const ::testing::TestParamInfo<TabRowsCase>& info) { return info.param.Name; });

// Six tabs take 396 of 432 and a seventh would need 462, so four go to the second row.
TEST(TabRows, TenCaptionsOfTheWindowMakeTwoRows) {
    const TabRowsLayout layout = LayOutTabRows(std::vector<int>(10, 66), 432, 20, 0);
    EXPECT_EQ(layout.RowCount, 2);
    EXPECT_EQ(layout.RowOfTab, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(layout.TabRects[0].top(), 20) << "the first row, with the current tab, lowest";
    EXPECT_EQ(layout.TabRects[9].right(), 431);
}

}  // namespace
}  // namespace slivra
