/*
 * Tests the key rules for the edit boxes and the grid without any widgets. A refused key shows as
 * an EAbort, an accepted one as a normal return, and the effects are read back from an in-memory
 * window that serves both as cell storage and as the current cell. A key in the weight column also
 * runs a preview: it defaults the width, parses the texts and writes the count. The tests pin the
 * order of these steps, since an error midway keeps what was written before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/input/InputRules.h"
#include "calc/number/DecimalSeparator.h"
#include "calc/number/Errors.h"
#include "calc/table/WindowState.h"
#include "tests/support/ScopedDecimalSeparator.h"

namespace slivra {
namespace {

// The window in memory with a current cell; the weight cell's text after the key is given by
// the test, as the cell editor would produce it.
class FakeWindow : public WindowState, public InputRuleWindow {
  public:
    int Col = 1;
    int Row = 1;
    std::string TextAfterKey;
    // Shows whether a rule asked for the edited text at all; it stays 0 when a key is refused or
    // needs no preview.
    int AfterKeyQueries = 0;

    int CurrentCol() const override { return Col; }
    int CurrentRow() const override { return Row; }
    void SetCurrentCell(int col, int row) override {
        Col = col;
        Row = row;
    }
    std::string CurrentCellTextAfterKey(char) const override {
        // The overridden method is const, so counting needs the cast. It is defined behaviour
        // because the fixture's window is not a const object.
        ++const_cast<FakeWindow*>(this)->AfterKeyQueries;
        return TextAfterKey;
    }
};

// Built from a character list because the set contains the code 0, at which a string literal would
// be cut off.
const std::string kRefusedEverywhere{'a', 'E', '-', '+', ',', ' ', 3, 22, 24, 27, 0, 127};

TEST(EditBoxKeyRule, AcceptsDigitsBackspaceTabEnter) {
    for (const char key : std::string("0123456789\b\t\r")) {
        EXPECT_NO_THROW(EditBoxKeyRule(key));
    }
}

TEST(EditBoxKeyRule, RefusesPointAndEverythingElse) {
    // The point is added here only: the boxes hold whole numbers, while the grid's width and
    // weight columns accept it.
    for (const char key : kRefusedEverywhere + ".") {
        EXPECT_THROW(EditBoxKeyRule(key), EAbort) << "code " << int(key);
    }
}

TEST(EditBoxTextOnExit, OnlyEmptyAndSingleZeroBecomeOne) {
    // The text is compared exactly and not as a number, so "00" and " 0" stay although they look
    // like zero.
    const std::pair<std::string, std::string> cases[] = {
        {"", "1"}, {"0", "1"}, {"00", "00"}, {"0510", "0510"}, {" 0", " 0"}, {"305", "305"}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(EditBoxTextOnExit(text), expected);
    }
}

class GridKeyRuleTest : public ::testing::Test {
  protected:
    const test::ScopedDecimalSeparator m_separator{'.'};

    // Types key into the weight cell of row 2 and returns the window afterwards.
    void TypeWeight(const std::string& width, const std::string& textAfterKey, char key = '0') {
        m_window.Col = 2;
        m_window.Row = 2;
        m_window.SetCellText(1, 2, width);
        // The text after the key is handed in ready-made; key itself only has to be one the weight
        // column accepts, and it does not have to match the text.
        m_window.TextAfterKey = textAfterKey;
        GridKeyRule(m_window, key);
    }

    FakeWindow m_window;
};

TEST_F(GridKeyRuleTest, RefusesOtherCharactersInEveryColumnWithoutEffect) {
    for (int col = 1; col <= 8; ++col) {
        for (const char key : kRefusedEverywhere) {
            m_window.Col = col;
            EXPECT_THROW(GridKeyRule(m_window, key), EAbort)
                << "col " << col << " code " << int(key);
            EXPECT_EQ(m_window.Col, col);
        }
    }
    // No query means that the refusal comes before the preview, even in the weight column.
    EXPECT_EQ(m_window.AfterKeyQueries, 0);
    EXPECT_EQ(m_window.CellText(1, 1), "");
}

TEST_F(GridKeyRuleTest, ComputedColumnsRefuseEveryKeyAndMoveNothing) {
    for (int col = 3; col <= 8; ++col) {
        for (const char key : std::string("05.\b\t\r")) {
            // The cell is set anew for each key, so a wrong move by one key cannot hide or cause a
            // failure in the next.
            m_window.SetCurrentCell(col, 3);
            EXPECT_THROW(GridKeyRule(m_window, key), EAbort)
                << "col " << col << " code " << int(key);
            EXPECT_EQ(m_window.Col, col);
            EXPECT_EQ(m_window.Row, 3);
        }
    }
    EXPECT_EQ(m_window.CellText(1, 3), "");
    EXPECT_EQ(m_window.AfterKeyQueries, 0);
}

TEST_F(GridKeyRuleTest, EnterAndTabMoveThroughWidthAndWeight) {
    struct Move {
        int Col, Row;
        char Key;
        int ToCol, ToRow;
    };
    // Width goes to weight in the same row, weight to the width of the next row, and row 5 wraps
    // round to row 1. Tab and Enter follow the same path.
    const Move moves[] = {{1, 3, '\r', 2, 3}, {2, 3, '\r', 1, 4}, {2, 5, '\r', 1, 1},
                          {1, 5, '\t', 2, 5}, {2, 1, '\t', 1, 2}, {2, 4, '\r', 1, 5}};
    for (const auto& m : moves) {
        m_window.SetCurrentCell(m.Col, m.Row);
        EXPECT_NO_THROW(GridKeyRule(m_window, m.Key));
        EXPECT_EQ(m_window.Col, m.ToCol) << m.Col << "," << m.Row;
        EXPECT_EQ(m_window.Row, m.ToRow) << m.Col << "," << m.Row;
    }
    // A move is no edit: no default width and no count.
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(m_window.CellText(1, row), "");
        EXPECT_EQ(m_window.CellText(3, row), "");
    }
}

TEST_F(GridKeyRuleTest, WidthColumnTakesDigitsPointBackspaceUntouched) {
    m_window.SetCurrentCell(1, 2);
    for (const char key : std::string("09.\b")) {
        EXPECT_NO_THROW(GridKeyRule(m_window, key));
    }
    EXPECT_EQ(m_window.CellText(1, 2), "");
    EXPECT_EQ(m_window.CellText(3, 2), "");
    // The width column accepts these keys without a preview, so neither a default width nor a
    // count appears there.
    EXPECT_EQ(m_window.AfterKeyQueries, 0);
}

TEST_F(GridKeyRuleTest, PreviewWritesWidthDefaultAndCount) {
    TypeWeight("", "100");  // 305 x 100 / (510 x 10) = 5.98
    EXPECT_EQ(m_window.CellText(1, 2), "10");
    EXPECT_EQ(m_window.CellText(3, 2), "6");
    EXPECT_EQ(m_window.Col, 2);
    EXPECT_EQ(m_window.Row, 2);
}

TEST_F(GridKeyRuleTest, PreviewCountsTheTextTheCellWillHold) {
    struct Case {
        std::string Width, TextAfterKey;
        char Key;
        std::string Width2, Count;
    };
    // The count is 305 x weight / (510 x width), rounded up. For example 305 x 1020 / (510 x 61)
    // is exactly 10 and must not become 11, while weight 17 at width 10 gives 1.02 and so 2. An
    // empty or unreadable weight counts as 0, whereas an unreadable width is an error.
    const Case cases[] = {
        {"0", "100", '0', "10", "6"},     // "0" is a default too
        {"61", "1020", '0', "61", "10"},  // exactly 10, no extra strip
        {"10", "10", '\b', "10", "1"},    // Backspace: the shorter text, not 0
        {"10", "", '\b', "10", "0"},      // the whole text deleted
        {"10", "5", '5', "10", "1"},      // a selection replaced by the digit
        {"10", "1.5", '.', "10", "1"},    // a point typed in the middle
        {"10", ".", '.', "10", "0"},      // a lone point is the number 0
        {"10", "1.2.", '.', "10", "0"},   // not a number: 0, no error
        {"00.5", "1", '1', "00.5", "2"},  // only exactly "0" is defaulted
        {" 10", "17", '7', " 10", "2"},   // a width with a leading blank parses
    };
    for (const auto& c : cases) {
        TypeWeight(c.Width, c.TextAfterKey, c.Key);
        EXPECT_EQ(m_window.CellText(1, 2), c.Width2) << c.TextAfterKey;
        EXPECT_EQ(m_window.CellText(3, 2), c.Count) << c.TextAfterKey;
    }
}

TEST_F(GridKeyRuleTest, PreviewUsesTheCurrentDecimalSeparator) {
    SetDecimalSeparator(',');
    TypeWeight("2,5", "100");  // 305 x 100 / (510 x 2.5) = 23.9
    EXPECT_EQ(m_window.CellText(3, 2), "24");
    EXPECT_THROW(TypeWeight("2.5", "100"), EConvertError) << "the point is no separator now";
}

template <class Error>
void ExpectError(const std::function<void()>& action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), message);
    }
}

TEST_F(GridKeyRuleTest, PreviewErrorsKeepTheWidthDefaultAndTheOldCount) {
    const std::string floatMessage = " is not a valid floating point value";
    const std::string intMessage = " is not a valid integer value";
    // A marker in the count cell: it must survive every failing preview below, which is checked
    // once at the end.
    m_window.SetCellText(3, 2, "old");
    ExpectError<EConvertError>([&] { TypeWeight("1.2.3", "100"); }, "'1.2.3'" + floatMessage);
    EXPECT_EQ(m_window.CellText(1, 2), "1.2.3");

    m_window.SetEditWidthText("305 ");
    ExpectError<EConvertError>([&] { TypeWeight("", "100"); }, "'305 '" + intMessage);
    // The default is written before the master width is parsed, so it stays although the preview
    // then fails.
    EXPECT_EQ(m_window.CellText(1, 2), "10");
    // The master width is read before the width cell and the master weight.
    m_window.SetEditWeightText("5.1");
    // Here all three texts are unreadable, and the one named in the message shows which is parsed
    // first. Mending them one at a time then reveals the rest of the order: width cell, then
    // master weight.
    ExpectError<EConvertError>([&] { TypeWeight("1.2.3", "100"); }, "'305 '" + intMessage);
    m_window.SetEditWidthText("305");
    ExpectError<EConvertError>([&] { TypeWeight("1.2.3", "100"); }, "'1.2.3'" + floatMessage);
    ExpectError<EConvertError>([&] { TypeWeight("", "100"); }, "'5.1'" + intMessage);
    m_window.SetEditWeightText("");
    ExpectError<EConvertError>([&] { TypeWeight("10", "100"); }, "''" + intMessage);

    m_window.SetEditWeightText("00");
    ExpectError<EZeroDivide>([&] { TypeWeight("", "100"); }, "Floating point division by zero");
    EXPECT_EQ(m_window.CellText(1, 2), "10");
    m_window.SetEditWeightText("510");
    ExpectError<EZeroDivide>([&] { TypeWeight("00", "100"); }, "Floating point division by zero");
    ExpectError<EZeroDivide>([&] { TypeWeight(".", "1"); }, "Floating point division by zero");
    // Zero over zero is a different error from a number over zero. "1.2." counts as weight 0 and
    // so ends in the same case.
    ExpectError<EInvalidOp>([&] { TypeWeight("0.0", "0"); }, "Invalid floating point operation");
    ExpectError<EInvalidOp>([&] { TypeWeight("0.0", "1.2."); }, "Invalid floating point operation");
    // A count beyond the 32-bit range is an error, not a wrapped figure.
    ExpectError<EInvalidOp>([&] { TypeWeight("10", "1000000000000000000000"); },
                            "Invalid floating point operation");
    EXPECT_EQ(m_window.CellText(3, 2), "old");
}

}  // namespace
}  // namespace slivra
