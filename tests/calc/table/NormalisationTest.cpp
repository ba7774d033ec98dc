#include <gtest/gtest.h>

#include <limits>

#include "calc/number/Errors.h"
#include "calc/table/MasterCoil.h"
#include "calc/table/Normalisation.h"
#include "tests/calc/CalcFixture.h"

namespace slivra {
namespace {

struct CountCase {
    const char* Name;
    Extended Weight;
    const char* MasterWidth;
    const char* Width;
    std::int32_t MasterWeight;
    std::int32_t Count;
};

TEST(NormalisationTest, TheoreticalCountRoundsUpAnyFraction) {
    const CountCase cases[] = {
        {"fraction gives next strip", 100, "305", "10", 510, 6},      // 5.98
        {"whole quotient gives itself", 1020, "305", "61", 510, 10},  // exactly 10
        {"weight zero", 0, "305", "10", 510, 0},
        {"master width parsed as integer", 100, "$131", "10", 510, 6},        // $131 = 305
        {"wide strip", 1000, "305", "400", 510, 2},                           // 1.49
        {"negative quotient moves toward zero", -150, "305", "10", 510, -8},  // -8.97
    };
    for (const CountCase& c : cases) {
        EXPECT_EQ(TheoreticalCount(c.Weight, c.MasterWidth, c.Width, c.MasterWeight), c.Count)
            << c.Name;
    }
}

TEST(NormalisationTest, TheoreticalCountFailsInItsOrder) {
    // The master width text is read before the width cell.
    EXPECT_THROW(TheoreticalCount(100, "305 ", "1.2.3", 510), EConvertError);
    try {
        TheoreticalCount(100, "305 ", "1.2.3", 510);
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'305 ' is not a valid integer value");
    }
    try {
        TheoreticalCount(100, "305", "1.2.3", 510);
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'1.2.3' is not a valid floating point value");
    }
    EXPECT_THROW(TheoreticalCount(100, "305", "0.0", 510), EZeroDivide);
    EXPECT_THROW(TheoreticalCount(100, "305", "10", 0), EZeroDivide);
    EXPECT_THROW(TheoreticalCount(0, "305", "0.0", 510), EInvalidOp);
    EXPECT_THROW(TheoreticalCount(0, "0", "10", 0), EInvalidOp);
    // A count beyond 32 bits is refused rather than wrapped.
    EXPECT_THROW(TheoreticalCount(1e12L, "305", "10", 510), EInvalidOp);
}

TEST(NormalisationTest, TheoreticalCountFromTheMasterWeightText) {
    EXPECT_EQ(TheoreticalCount(100, "305", "10", "510"), 6);
    EXPECT_EQ(TheoreticalCount(1020, "305", "61", "$1FE"), 10);
    // The width cell is read before the master weight.
    try {
        TheoreticalCount(100, "305", "1.2.3", "x");
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'1.2.3' is not a valid floating point value");
    }
    EXPECT_THROW(TheoreticalCount(100, "305", "10", "00"), EZeroDivide);
}

TEST(NormalisationTest, MasterCoilQuantities) {
    EXPECT_EQ(UsableWeight("305", 510), static_cast<double>(303.0L * 510 / 305));
    EXPECT_EQ(WeightPerWidth("305", 510), static_cast<double>(510.0L / 305));
    EXPECT_EQ(UsableWeight("10", 500), 400.0);
    EXPECT_EQ(UsableWeight("2", 510), 0.0);
    EXPECT_EQ(UsableWeight("1", 510), -510.0);
    // (W - 2) x G beyond 32 bits stays exact.
    EXPECT_EQ(UsableWeight("30000", 100000), static_cast<double>(2999800000.0L / 30000));
    EXPECT_EQ(UsableWeight("-2147483648", -2147483647 - 1), -2147483650.0);
    EXPECT_THROW(UsableWeight("0", 510), EZeroDivide);
    EXPECT_THROW(UsableWeight("0", 0), EInvalidOp);
    EXPECT_THROW(WeightPerWidth("0", 510), EZeroDivide);
    EXPECT_THROW(UsableWeight("x", 510), EConvertError);
}

using NormalisationClickTest = CalcFixture;

TEST_F(NormalisationClickTest, CountsAndDefaultsAreWrittenBack) {
    SetRow(1, "10", "100");
    SetRow(2, "61", "1020");
    SetRow(3, "20", "");   // weight becomes 100
    SetRow(4, "0", "50");  // width becomes 10
    SetRow(5, "", "0");    // both defaults
    Click();
    const char* expected[][3] = {{"10", "100", "6"},
                                 {"61", "1020", "10"},
                                 {"20", "100", "3"},
                                 {"10", "50", "3"},
                                 {"10", "100", "6"}};
    for (int row = 1; row <= 5; ++row) {
        for (int col = 1; col <= 3; ++col) {
            EXPECT_EQ(Cell(col, row), expected[row - 1][col - 1]) << col << "," << row;
        }
    }
}

TEST_F(NormalisationClickTest, OnlyTheExactTextZeroIsReplaced) {
    // The default of "0" does not cover "00", " 0" or "0.0".
    SetRow(1, "10", "0.0");  // kept; count 0
    SetRow(2, " 0", "1");    // a width of value 0 that is not the text "0"
    EXPECT_THROW(Click(), EZeroDivide);
    EXPECT_EQ(Cell(2, 1), "0.0");
    EXPECT_EQ(Cell(3, 1), "0");
    EXPECT_EQ(Cell(1, 2), " 0");
    EXPECT_EQ(Cell(2, 2), "1");

    SetRow(1, "00", "100");
    SetRow(2, "", "");
    EXPECT_THROW(Click(), EZeroDivide);
    EXPECT_EQ(Cell(1, 1), "00");

    SetRow(1, "0.0", "0.0");
    EXPECT_THROW(Click(), EInvalidOp);
}

TEST_F(NormalisationClickTest, EmptyRowsAreClearedAndEndTheSpecificationRows) {
    for (int row = 1; row <= 5; ++row) {
        for (int col = 3; col <= 8; ++col) {
            m_state.SetCellText(col, row, "old");
        }
    }
    SetRow(1, "10", "100");
    SetRow(2, "20", "300");
    SetRow(3, "", "");
    SetRow(4, "", "1000");  // after the empty row: normalised and counted, but no plan row
    SetRow(5, " ", "");     // a blank is not empty; the blank width fails to parse
    EXPECT_THROW(Click(), EConvertError);
    for (int col = 3; col <= 8; ++col) {
        EXPECT_EQ(Cell(col, 3), "") << col;
    }
    EXPECT_EQ(Cell(1, 4), "10");
    EXPECT_EQ(Cell(3, 4), "60");
    EXPECT_EQ(Cell(2, 5), "100");
    EXPECT_EQ(Cell(3, 5), "old");

    // Without the bad row, row D's weight pushes the order onto two coils, while only rows A
    // and B take part in the plans.
    SetRow(5, "", "");
    Click();
    EXPECT_EQ(m_state.MemoText().substr(0, std::string("方案1").size()), "方案1");
    for (int row = 1; row <= 2; ++row) {
        EXPECT_NE(Cell(4, row), "old") << row;
    }
    EXPECT_EQ(Cell(4, 4), "old");  // the plan columns of rows after the plan rows stay
}

TEST_F(NormalisationClickTest, AllRowsEmpty) {
    for (int row = 1; row <= 5; ++row) {
        for (int col = 3; col <= 8; ++col) {
            m_state.SetCellText(col, row, "x");
        }
    }
    Click();
    for (int row = 1; row <= 5; ++row) {
        for (int col = 1; col <= 8; ++col) {
            EXPECT_EQ(Cell(col, row), "") << col << "," << row;
        }
    }
    EXPECT_EQ(m_state.MemoText(), "共1卷：利用率为: 0.0000；边料：305.0000");
}

TEST_F(NormalisationClickTest, RowAEmptyLeavesNoPlanRows) {
    // Four rows of weight 1000 need two coils, but with row A empty no row takes part.
    for (int row = 2; row <= 5; ++row) {
        SetRow(row, "10", "1000");
    }
    m_state.SetMemoText("old");
    Click();
    EXPECT_EQ(m_state.MemoText(), "");
    EXPECT_TRUE(Drawing().empty());
    // A lighter order fits on one coil: the figures count row B, but nothing is drawn.
    for (int row = 3; row <= 5; ++row) {
        SetRow(row, "", "");
    }
    SetRow(2, "10", "255");
    m_state.SetCellText(4, 2, "keep");
    Click();
    EXPECT_EQ(m_state.MemoText(), "共1卷：利用率为: 0.5000；边料：152.5000");
    EXPECT_EQ(Drawing(), std::vector<std::string>{"Image_11 Begin"});
    EXPECT_EQ(Cell(4, 2), "keep");
}

TEST_F(NormalisationClickTest, TotalEqualToUsableWeightFitsOnOneCoil) {
    // G 500, W 10: the usable weight is exactly 400.
    SetMaster("500", "10");
    SetRow(1, "1", "200");
    SetRow(2, "1", "200");
    Click();
    EXPECT_EQ(m_state.MemoText(), "共1卷：利用率为: 0.8000；边料：2.0000");
    SetRow(2, "1", "200.5");
    Click();
    EXPECT_EQ(m_state.MemoText().substr(0, std::string("方案1").size()), "方案1");
}

TEST_F(NormalisationClickTest, MasterWidthOneSendsEveryTableToTwoCoils) {
    SetMaster("510", "1");
    m_state.SetMemoText("old");
    Click();  // all rows empty: 0 > -510
    EXPECT_EQ(m_state.MemoText(), "");
}

TEST_F(NormalisationClickTest, LargeCoilUsableWeightDoesNotWrap) {
    // (30000 - 2) x 100000 does not fit 32 bits; wrapped, the coil would be "full".
    SetMaster("100000", "30000");
    SetRow(1, "100", "50000");
    Click();
    EXPECT_EQ(Cell(3, 1), "150");
    EXPECT_EQ(m_state.MemoText(), "共1卷：利用率为: 0.5000；边料：15000.0000");
    EXPECT_EQ(Cell(4, 1), "150|50000.00");
}

}  // namespace
}  // namespace slivra
