// The window as a fresh start shows it: header texts, row letters, empty cells, the master
// coil values, the first tab, the focus in the grid and the tab order.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/Startup.h"
#include "app/widgets/DiagramView.h"
#include "app/widgets/PageControl.h"
#include "app/widgets/PictureControl.h"
#include "tests/app/window/WindowFixture.h"

namespace slivra::test {
namespace {

using StartupState = WindowFixture<>;

TEST_F(StartupState, GridShowsHeadersAndRowLettersWithEmptyDataCells) {
    const std::vector<std::string> headers = {"序号",  "要求宽", "要求重", "理论条数", "方案1",
                                              "方案2", "方案3",  "方案4",  "方案5"};
    // Both sizes are fatal checks, since the loops below rely on them. Row 0 holds the headers and
    // column 0 the row letters, which leaves columns 1 to 8 of rows 1 to 5 as data cells.
    ASSERT_EQ(Grid().ColCount(), 9);
    ASSERT_EQ(Grid().RowCount(), 6);
    for (int col = 0; col < 9; ++col) {
        EXPECT_EQ(Cell(col, 0), headers[col]) << "column " << col;
    }
    // The leading space belongs to the cell's text. Rows count from 1 and this list from 0, so row
    // 1 is compared with letters[0], " A".
    const std::vector<std::string> letters = {" A", " B", " C", " D", " E"};
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(Cell(0, row), letters[row - 1]) << "row " << row;
        for (int col = 1; col < 9; ++col) {
            EXPECT_EQ(Cell(col, row), "") << "cell " << col << "," << row;
        }
    }
}

TEST_F(StartupState, BoxesMemoAndDiagramsHoldTheirStartValues) {
    EXPECT_EQ(Window().Edit_Weight()->text(), "510");
    EXPECT_EQ(Window().Edit_Width()->text(), "305");
    EXPECT_TRUE(Window().Memo1()->toPlainText().isEmpty());
    // Each of the five plans has two diagrams, one per coil, so ten views are checked for having
    // no picture yet.
    for (int plan = 1; plan <= 5; ++plan) {
        for (int coil = 1; coil <= 2; ++coil) {
            EXPECT_FALSE(Window().Image(plan, coil)->Image().HasPicture());
        }
    }
}

TEST_F(StartupState, FirstSheetIsCurrentAndFocusIsOnTheFirstDataCell) {
    EXPECT_EQ(Window().PageControl1()->CurrentPage(), Window().TabSheet(1));
    EXPECT_EQ(Window().PageControl1()->CurrentPage()->objectName(), "TabSheet1");
    EXPECT_EQ(QApplication::focusWidget(), Window().StringGrid1());
    EXPECT_EQ(Grid().CurrentCol(), 1);
    EXPECT_EQ(Grid().CurrentRow(), 1);
    // The focus rests on the grid itself: the first data cell is current, but no editor is open in
    // it.
    EXPECT_EQ(Grid().OpenEditor(), nullptr);
}

TEST_F(StartupState, HiddenButtonsAndTheBackgroundStoreAreNeverSeen) {
    EXPECT_FALSE(Window().Button_SaveTable()->isVisible());
    EXPECT_FALSE(Window().Button_LoadTable()->isVisible());
    QWidget* store = Window().Image_Src();
    // The store is kept out of sight by its place: its top edge is at 1000, which must lie outside
    // the window's rectangle. A window grown to reach it would fail the next check.
    EXPECT_EQ(store->geometry(), QRect(346, 1000, 105, 105));
    EXPECT_FALSE(Window().rect().intersects(store->geometry()));
    EXPECT_TRUE(store->visibleRegion().isEmpty());
    // The picture keeps its full 400 by 200 pixels although the control holding it measures only
    // 105 by 105.
    EXPECT_EQ(static_cast<PictureControl*>(store)->Picture().size(), QSize(400, 200));
}

TEST_F(StartupState, TabWalksTheControlsInOrderAndSkipsHiddenButtons) {
    // The focus starts in the grid, the last stop, so the first Tab wraps round to the weight box
    // and the seventh returns to the grid. The hidden save and load buttons are not in the list,
    // so a stop on either would fail.
    const std::vector<QWidget*> order = {
        Window().Edit_Weight(), Window().Edit_Width(),   Window().Button_Calc(), Window().Memo1(),
        Window().Button_Copy(), Window().PageControl1(), Window().StringGrid1()};
    for (QWidget* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected)
            << "expected " << expected->objectName().toStdString() << ", focus on "
            << (QApplication::focusWidget()
                    ? QApplication::focusWidget()->objectName().toStdString()
                    : std::string("nothing"));
    }
    // Shift+Tab walks back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    // The walk ended in the grid, so one step back is the page control.
    EXPECT_EQ(QApplication::focusWidget(), Window().PageControl1());
}

TEST_F(StartupState, TabLeavesTheGridFromAnOpenCellEditorToo) {
    // Column 2, row 3. Typing opens the cell editor, and Tab must then close it, keep the "7" in
    // the cell and move on to the weight box, not to a neighbouring cell.
    TypeIntoCell(2, 3, "7");
    ASSERT_NE(Grid().OpenEditor(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Window().Edit_Weight());
    EXPECT_EQ(Grid().OpenEditor(), nullptr);
    EXPECT_EQ(Cell(2, 3), "7");
}

TEST(Startup, ApplicationTitleIsSlivra) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    // The name belongs to the whole process and may already be right from an earlier set-up; a
    // different one proves that SetUpApplication sets it.
    application->setApplicationName("other");
    SetUpApplication(*application, Language::Chinese);
    EXPECT_EQ(QGuiApplication::applicationName(), "Slivra");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Slivra");
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(ProgramIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
}

}  // namespace
}  // namespace slivra::test
