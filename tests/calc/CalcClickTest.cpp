#include <gtest/gtest.h>

#include <random>

#include "calc/number/Errors.h"
#include "calc/table/Normalisation.h"
#include "tests/calc/CalcFixture.h"

namespace slivra {
namespace {

using CalcClickTest = CalcFixture;

class CalcClickErrorTest : public CalcFixture {
  protected:
    template <typename E>
    void ExpectError(const std::string& message) {
        m_state.SetMemoText("old");
        try {
            Click();
            ADD_FAILURE() << "no error; expected: " << message;
        } catch (const E& error) {
            EXPECT_EQ(error.what(), message);
        }
        // The diagrams are cleared first and the memo is not reached.
        EXPECT_EQ(std::vector<std::string>(m_log.begin(), m_log.begin() + 10), ClearCalls());
        EXPECT_EQ(m_state.MemoText(), "old");
    }
};

TEST_F(CalcClickErrorTest, BadMasterWeightLeavesTheTableAlone) {
    SetRow(1, "", "100");
    SetMaster("2147483648", "305");
    ExpectError<EConvertError>("'2147483648' is not a valid integer value");
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(m_log, ClearCalls());
}

TEST_F(CalcClickErrorTest, BadCellFailsAtItsRowAfterItsDefaults) {
    SetRow(1, "10", "100");
    SetRow(2, "1.2.3", "");
    SetRow(3, "", "");
    m_state.SetCellText(3, 2, "7");
    m_state.SetCellText(3, 3, "7");
    ExpectError<EConvertError>("'1.2.3' is not a valid floating point value");
    EXPECT_EQ(Cell(3, 1), "6");
    EXPECT_EQ(Cell(2, 2), "100");  // the default is written before the failure
    EXPECT_EQ(Cell(3, 2), "7");    // its count is not
    EXPECT_EQ(Cell(3, 3), "7");    // the rows after it are not reached

    SetRow(2, "20", "1,5");
    ExpectError<EConvertError>("'1,5' is not a valid floating point value");
}

TEST_F(CalcClickErrorTest, BadMasterWidthFailsAtTheFirstCount) {
    SetMaster("510", "305 ");
    SetRow(2, "0", "");
    m_state.SetCellText(3, 1, "x");
    ExpectError<EConvertError>("'305 ' is not a valid integer value");
    EXPECT_EQ(Cell(3, 1), "");  // the empty row before it was cleared
    EXPECT_EQ(Cell(1, 2), "10");
    EXPECT_EQ(Cell(2, 2), "100");
    EXPECT_EQ(Cell(3, 2), "");
}

TEST_F(CalcClickErrorTest, BadMasterWidthWithNoRowsFailsAfterTheTable) {
    SetMaster("510", "");
    for (int col = 3; col <= 8; ++col) {
        m_state.SetCellText(col, 5, "x");
    }
    ExpectError<EConvertError>("'' is not a valid integer value");
    for (int col = 3; col <= 8; ++col) {
        EXPECT_EQ(Cell(col, 5), "") << col;
    }
}

TEST_F(CalcClickErrorTest, ZeroDivisors) {
    SetRow(1, "0.0", "100");
    ExpectError<EZeroDivide>("Floating point division by zero");
    SetRow(1, ".", "0.0");
    ExpectError<EInvalidOp>("Invalid floating point operation");

    // A master weight of zero makes every count's divisor zero.
    SetRow(1, "10", "100");
    SetMaster("00", "305");
    ExpectError<EZeroDivide>("Floating point division by zero");

    // A master width of zero: the counts are 0, the usable weight divides by zero.
    SetMaster("510", "0");
    ExpectError<EZeroDivide>("Floating point division by zero");
    EXPECT_EQ(Cell(3, 1), "0");
    SetRow(1, "", "");
    SetMaster("0", "0");
    ExpectError<EInvalidOp>("Invalid floating point operation");
}

TEST_F(CalcClickErrorTest, WeightBeyondTheDoubleRange) {
    SetRow(1, "10", "1e400");
    ExpectError<EOverflow>("Floating point overflow");
    EXPECT_EQ(Cell(3, 1), "");
}

TEST_F(CalcClickTest, SecondClickStartsFromClearedDiagramsAndAFreshRanking) {
    SetRow(1, "10", "1500");
    Click();
    const std::string first = m_state.MemoText();
    Click();
    EXPECT_EQ(m_state.MemoText(), first);
    EXPECT_EQ(std::vector<std::string>(m_log.begin(), m_log.begin() + 10), ClearCalls());
    // The edit boxes are never written by a calculation.
    EXPECT_EQ(m_state.EditWeightText(), "510");
    EXPECT_EQ(m_state.EditWidthText(), "305");
}

// Random tables of texts, from pools that mix good numbers with every kind of bad text but
// keep the theoretical counts at 15 or below, so the exhaustive search stays quick. Every
// click must end with a result or with one of the calculation's errors.
TEST(CalcClickRandomTest, EveryTableEndsInAResultOrAnError) {
    const std::vector<std::string> goodWidths{"10",  "20",  "30",  "61",  "100", "10.5",
                                              "400", "+50", " 40", "1e1", "0",   ""};
    const std::vector<std::string> badWidths{"00",  "0.0", ".",     " ",  "-10",  "1e400",
                                             "abc", "$A",  "1.2.3", "5E", "1e20", "40 x"};
    const std::vector<std::string> goodWeights{"100", "250", "1e2", "99.5", "30", "+5",
                                               "0",   "",    "200", "250",  "200"};
    const std::vector<std::string> badWeights{"00",  "0.0",   ".",     " ",     "-100",
                                              "abc", "1.2.3", "1e400", "1e5000"};
    const std::vector<std::string> badMasterWeights{"$1FE", "1020", "0",    "00",        "",
                                                    "-510", "abc",  "510 ", "2147483647"};
    const std::vector<std::string> badMasterWidths{"0x131", "152",  "1",   "2", "0",
                                                   "",      "-305", "abc", "30"};
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        // Mostly a good text, one in every few times a bad one.
        auto pick = [&random](const std::vector<std::string>& often,
                              const std::vector<std::string>& sometimes, unsigned every) {
            const std::vector<std::string>& pool = random() % every == 0 ? sometimes : often;
            return pool[random() % pool.size()];
        };
        const std::vector<std::string> startWeight{"510"};
        const std::vector<std::string> startWidth{"305"};
        int singleCoil = 0;
        int twoCoil = 0;
        int errors = 0;
        for (int click = 0; click < 1000; ++click) {
            RecordingWindow window;
            WindowState& state = window.State;
            const std::vector<std::string>& log = window.Log;
            state.SetEditWeightText(pick(startWeight, badMasterWeights, 4));
            state.SetEditWidthText(pick(startWidth, badMasterWidths, 4));
            for (int row = 1; row <= 5; ++row) {
                // A third of the rows stay empty, so empty rows occur at every position.
                if (random() % 3 == 0) {
                    continue;
                }
                state.SetCellText(1, row, pick(goodWidths, badWidths, 8));
                state.SetCellText(2, row, pick(goodWeights, badWeights, 8));
            }
            state.SetMemoText("old");
            const std::string trace = "seed " + std::to_string(seed) + " click " +
                                      std::to_string(click) + " G '" + state.EditWeightText() +
                                      "' W '" + state.EditWidthText() + "'";
            const std::string masterWeight = state.EditWeightText();
            const std::string masterWidth = state.EditWidthText();
            bool failed = true;
            try {
                Button_CalcClick(state);
                failed = false;
            } catch (const EConvertError&) {
            } catch (const EZeroDivide&) {
            } catch (const EInvalidOp&) {
            } catch (const EOverflow&) {
            }
            const std::string& memo = state.MemoText();
            if (failed) {
                ++errors;
                // Only the single-coil line is written before drawing that may still fail;
                // the two-coil report is written last.
                EXPECT_TRUE(memo == "old" || memo.starts_with("共1卷")) << trace;
            } else if (memo.starts_with("共1卷")) {
                ++singleCoil;
            } else if (memo.starts_with("方案1：")) {
                ++twoCoil;
                EXPECT_FALSE(memo.ends_with("\r\n")) << trace;
            } else if (!memo.empty()) {
                ADD_FAILURE() << trace << " memo: " << memo;
            }
            EXPECT_EQ(state.EditWeightText(), masterWeight) << trace;
            EXPECT_EQ(state.EditWidthText(), masterWidth) << trace;
            for (int col = 0; col < 9; ++col) {
                EXPECT_EQ(state.CellText(col, 0), SpecTableFixedText(col, 0)) << trace;
            }
            for (int row = 1; row <= 5; ++row) {
                EXPECT_EQ(state.CellText(0, row), SpecTableFixedText(0, row)) << trace;
            }
            ASSERT_GE(log.size(), 10u) << trace;
            EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 10), ClearCalls())
                << trace;
        }
        // The pools are meant to reach both ends; a pool that never does tests nothing.
        EXPECT_GT(singleCoil, 10) << "seed " << seed;
        EXPECT_GT(twoCoil, 10) << "seed " << seed;
        EXPECT_GT(errors, 10) << "seed " << seed;
    }
}

}  // namespace
}  // namespace slivra
