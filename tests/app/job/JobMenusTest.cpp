// The job commands: the shortcuts reach the save and load handlers from every control (the
// grid's cell editor too), the grid's context menu holds the commands, and clearing the table
// asks first.
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>

#include "app/job/JobMenus.h"
#include "tests/app/window/WindowFixture.h"

namespace slivra::test {
namespace {

using Answer = MessageBoxRequest::Answer;

const MessageBoxRequest kClearQuestion{"是否清空规格表？", "询问",
                                       MessageBoxRequest::Icon::Question,
                                       MessageBoxRequest::Buttons::YesNo, Answer::No};

class JobMenusTest : public WindowFixture<> {
  protected:
    JobMenus& Menus() { return *Window().Menus(); }

    // Column times ten plus row gives each cell its own text, such as "32" for column 3, row 2, so
    // a lost or swapped cell shows up in a comparison.
    void FillTable() {
        for (int row = 1; row <= 5; ++row) {
            for (int col = 1; col <= 8; ++col) {
                Grid().SetCellText(col, row, std::to_string(col * 10 + row));
            }
        }
    }
    // Reads row by row and leaves out row 0 and column 0, which hold the headers and row letters.
    std::vector<std::string> DataCells() {
        std::vector<std::string> cells;
        for (int row = 1; row <= 5; ++row) {
            for (int col = 1; col <= 8; ++col) {
                cells.push_back(Cell(col, row));
            }
        }
        return cells;
    }
};

TEST_F(JobMenusTest, ShortcutsReachSaveAndLoadFromEveryControl) {
    // Each control in turn has the focus; the dialogs are cancelled, so nothing else happens.
    const std::vector<QWidget*> controls = {&Grid(), Window().Edit_Weight(), Window().Edit_Width(),
                                            Window().Memo1()};
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        control->setFocus(Qt::OtherFocusReason);
        const std::size_t saves = m_dialogs->SaveSetups.size();
        const std::size_t opens = m_dialogs->OpenSetups.size();
        // The key goes to whichever widget has the focus now, which need not be the control itself
        // if it hands its focus on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(m_dialogs->SaveSetups.size(), saves + 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(m_dialogs->OpenSetups.size(), opens + 1);
    }
}

TEST_F(JobMenusTest, SaveShortcutInTheCellEditorSavesWhatIsBeingTyped) {
    QTemporaryDir folder;
    m_dialogs->SaveName = folder.filePath("typed.tbl").toStdString();
    TypeIntoCell(1, 1, "25");
    // The editor must still be open, or the shortcut would not be tested from inside it.
    ASSERT_NE(Grid().OpenEditor(), nullptr);
    QTest::keyClick(Grid().OpenEditor(), Qt::Key_S, Qt::ControlModifier);

    ASSERT_EQ(m_dialogs->SaveSetups.size(), 1u);
    QFile file(folder.filePath("typed.tbl"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The master coil comes first, then the one typed row with its second field empty; the blank
    // rows below add no lines.
    EXPECT_EQ(file.readAll().toStdString(), "510,305\r\n25,\r\n");
    ASSERT_EQ(m_boxes->Shown.size(), 1u);
    EXPECT_EQ(m_boxes->Shown[0].Text, "文件已经保存！");
}

TEST_F(JobMenusTest, GridMenuHoldsTheCommandsWithTheirShortcuts) {
    QStringList texts;
    for (QAction* action : Menus().GridMenu()->actions()) {
        if (!action->isSeparator()) {
            texts << action->text() + "|" + action->shortcut().toString();
        }
    }
    // Text and shortcut are joined by a bar, so a command without a shortcut ends in the bar. The
    // order counts too.
    QStringList expected{"保存规格表…|Ctrl+S", "装载规格表…|Ctrl+O", "清空规格表|",
                         "打印方案…|Ctrl+P", "导出PDF…|"};
#ifdef SLIVRA_STOCK_PLANNING
    expected << "按库存排刀…|Ctrl+M";
#endif
    EXPECT_EQ(texts, expected);

    // A right click on a cell opens it.
    const QPoint place = Grid().CellRect(2, 2).center();
    // The event needs the same point twice, in viewport and in screen coordinates.
    QContextMenuEvent click(QContextMenuEvent::Mouse, place, Grid().viewport()->mapToGlobal(place));
    QApplication::sendEvent(Grid().viewport(), &click);
    EXPECT_TRUE(Menus().GridMenu()->isVisible());
    Menus().GridMenu()->close();

    Menus().LoadTable()->trigger();
    EXPECT_EQ(m_dialogs->OpenSetups.size(), 1u);
}

TEST_F(JobMenusTest, ClearTableAsksAndEmptiesTheFortyDataCellsOnYes) {
    FillTable();
    // Differs from the 510 the window starts with, so a clear that reset the weight would be
    // noticed.
    Window().Edit_Weight()->setText("600");
    const std::vector<std::string> filled = DataCells();

    Menus().ClearTable()->trigger();  // answered No
    // Compares the whole request, including its buttons and the default answer No.
    EXPECT_EQ(m_boxes->Shown, std::vector<MessageBoxRequest>{kClearQuestion});
    EXPECT_EQ(DataCells(), filled);

    m_boxes->Answers.push_back(Answer::Yes);
    Menus().ClearTable()->trigger();
    // Eight columns by five rows make the 40 empty texts.
    EXPECT_EQ(DataCells(), std::vector<std::string>(40, ""));
    // The headers, the row letters and the master coil stay.
    EXPECT_EQ(Cell(3, 0), "理论条数");
    EXPECT_EQ(Cell(0, 5), " E");
    EXPECT_EQ(Window().Edit_Weight()->text(), "600");
}

}  // namespace
}  // namespace slivra::test
