// How typed keys reach the key handlers and the controls: one call per typed character with
// its one-byte code, a refused key (EAbort) dropped silently, a failing handler's key dropped
// after the error dialog, a changed key typed in its place, and the exit handler on leaving a
// master coil box. The handlers here are scripted stand-ins for the input rules.
#include <QLineEdit>
#include <QPushButton>

#include "calc/number/Errors.h"
#include "tests/app/window/WindowFixture.h"

namespace slivra::test {
namespace {

// Refuses 'x', fails on '!', types '9' for 'a', drops '#' by setting it to 0, and in the
// grid moves the current cell one column right on Enter (as the rules do).
class ScriptedKeysForm : public FormSlivra {
  public:
    using FormSlivra::FormSlivra;

    void Edit_WeightKeyPress(QLineEdit* sender, char& key) override {
        BoxKeys.emplace_back(sender, key);
        Script(key);
    }
    void StringGrid1KeyPress(char& key) override {
        GridKeys.push_back(key);
        if (key == 13) {
            StringGrid1()->SetCurrentCell(StringGrid1()->CurrentCol() + 1,
                                          StringGrid1()->CurrentRow());
        }
        Script(key);
    }
    void Edit_WeightExit(QLineEdit* sender) override { Exits.push_back(sender); }

    std::vector<std::pair<QLineEdit*, char>> BoxKeys;
    std::vector<char> GridKeys;
    std::vector<QLineEdit*> Exits;

  private:
    static void Script(char& key) {
        if (key == 'x') {
            throw EAbort();
        }
        if (key == '!') {
            throw EConvertError("'!' is not a valid integer value");
        }
        if (key == 'a') {
            key = '9';
        }
        if (key == '#') {
            key = 0;
        }
    }
};

using WindowKeyDelivery = WindowFixture<ScriptedKeysForm>;

TEST_F(WindowKeyDelivery, BoxKeysAreRefusedFailedChangedOrTyped) {
    QLineEdit* box = Window().Edit_Weight();
    TypeIntoBox(box, "1x2!3a#4");
    EXPECT_EQ(box->text(), "12394");
    std::string codes;
    for (const auto& [sender, key] : Window().BoxKeys) {
        EXPECT_EQ(sender, box);
        codes += key;
    }
    EXPECT_EQ(codes, "\b1x2!3a#4");
    ASSERT_EQ(m_boxes->Shown.size(), 1u);
    EXPECT_EQ(m_boxes->Shown[0].Text, "'!' is not a valid integer value.");
    EXPECT_EQ(m_boxes->Shown[0].Caption, "Slivra");
}

TEST_F(WindowKeyDelivery, ControlKeysArriveAsTheirCodes) {
    QLineEdit* box = Window().Edit_Width();
    Click(box);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Delete);
    std::vector<int> codes;
    for (const auto& [sender, key] : Window().BoxKeys) {
        codes.push_back(key);
    }
    EXPECT_EQ(codes, (std::vector<int>{3, 22, 24, 13}));
}

TEST_F(WindowKeyDelivery, EachGridKeyReachesTheHandlerOnceWhetherOrNotTheEditorIsOpen) {
    ClickCell(2, 2);
    TypeText("1x2a");
    EXPECT_EQ(Window().GridKeys, (std::vector<char>{'1', 'x', '2', 'a'}));
    EXPECT_EQ(Cell(2, 2), "129");

    // A refused first key opens no editor.
    ClickCell(1, 4);
    TypeText("x");
    EXPECT_EQ(Grid().OpenEditor(), nullptr);
    EXPECT_EQ(Cell(1, 4), "");
    // A changed first key opens the editor with the new character.
    TypeText("a");
    EXPECT_EQ(Cell(1, 4), "9");
}

TEST_F(WindowKeyDelivery, EnterThatMovesTheCurrentCellClosesTheEditorAndGoesNowhere) {
    TypeIntoCell(1, 3, "25");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Grid().CurrentCol(), 2);
    EXPECT_EQ(Grid().CurrentRow(), 3);
    EXPECT_EQ(Grid().OpenEditor(), nullptr);
    EXPECT_EQ(Cell(1, 3), "25");
    EXPECT_EQ(Cell(2, 3), "");
    TypeText("7");
    EXPECT_EQ(Cell(2, 3), "7");
}

TEST_F(WindowKeyDelivery, FailingGridKeyShowsTheDialogAndNeverReachesTheCell) {
    TypeIntoCell(2, 1, "5!");
    EXPECT_EQ(Cell(2, 1), "5");
    ASSERT_EQ(m_boxes->Shown.size(), 1u);
    EXPECT_EQ(m_boxes->Shown[0].BoxIcon, MessageBoxRequest::Icon::Stop);
}

TEST_F(WindowKeyDelivery, LeavingABoxForAnotherControlRunsTheExitHandler) {
    Click(Window().Edit_Weight());
    QTest::keyClick(Window().Edit_Weight(), Qt::Key_Tab);
    EXPECT_EQ(Window().Exits, std::vector<QLineEdit*>{Window().Edit_Weight()});
    Click(Window().Button_Calc());
    EXPECT_EQ(Window().Exits,
              (std::vector<QLineEdit*>{Window().Edit_Weight(), Window().Edit_Width()}));
}

}  // namespace
}  // namespace slivra::test
