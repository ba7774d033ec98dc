/*
 * Clicks the calculation for orders that fit on one coil, then checks the memo, the plan cells in
 * column 4 and the log of drawing calls. In the log, o is where a group starts across the coil and
 * the number after the arrow is where the next one starts.
 */
#include <gtest/gtest.h>

#include "calc/number/Errors.h"
#include "tests/calc/CalcFixture.h"

namespace slivra {
namespace {

using ReportSingleCoilTest = CalcFixture;

TEST_F(ReportSingleCoilTest, OneLineReportPlanCellsAndDrawing) {
    SetRow(1, "10", "100");
    SetRow(2, "20", "300");
    // Columns 5 to 8 hold plans 2 to 5 of a two-coil order, so a one-coil report must leave them
    // alone.
    for (int col = 5; col <= 8; ++col) {
        m_state.SetCellText(col, 1, "old");
    }
    Click();
    // The memo goes by ordered weight, (100 + 300) / 510 = 0.7843, but the cells weigh whole
    // strips: 6 * 10 * 510 / 305 = 100.33.
    EXPECT_EQ(m_state.MemoText(), "共1卷：利用率为: 0.7843；边料：65.7843");
    EXPECT_EQ(Cell(4, 1), "6|100.33");
    EXPECT_EQ(Cell(4, 2), "9|300.98");
    for (int col = 5; col <= 8; ++col) {
        EXPECT_EQ(Cell(col, 1), "old") << col;
    }
    std::vector<std::string> expected = ClearCalls();
    expected.insert(expected.end(),
                    {"Image_11 Begin", "Image_11 Group W=305 o=0 w=10 '10' n=6 ' A' y=15 -> 60",
                     "Image_11 Group W=305 o=60 w=20 '20' n=9 ' B' y=30 -> 240"});
    EXPECT_EQ(m_log, expected);
}

TEST_F(ReportSingleCoilTest, RowOfCountZeroDrawsNothingAndKeepsTheLegendLines) {
    SetRow(1, "10", "0.0");
    SetRow(2, "20", "300");
    SetRow(3, "10.5", "50");
    Click();
    EXPECT_EQ(Cell(4, 1), "0|0.00");
    EXPECT_EQ(Cell(4, 2), "9|300.98");
    EXPECT_EQ(Cell(4, 3), "3|52.67");
    // The non-integer group's width is truncated for the next offset: 180 + 31.
    EXPECT_EQ(Drawing(),
              (std::vector<std::string>{
                  "Image_11 Begin", "Image_11 Group W=305 o=0 w=20 '20' n=9 ' B' y=30 -> 180",
                  "Image_11 Group W=305 o=180 w=10.5 '10.5' n=3 ' C' y=45 -> 211"}));
}

TEST_F(ReportSingleCoilTest, MasterWeightZeroWithNoRowsFailsInTheReport) {
    // Z / G is 0 / 0: Image_11 already has its background, the memo keeps its text.
    SetMaster("00", "305");
    m_state.SetMemoText("old");
    EXPECT_THROW(Click(), EInvalidOp);
    EXPECT_EQ(m_state.MemoText(), "old");
    std::vector<std::string> expected = ClearCalls();
    expected.push_back("Image_11 Begin");
    EXPECT_EQ(m_log, expected);
}

}  // namespace
}  // namespace slivra
