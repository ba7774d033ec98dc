// The specification table as the user handles it: fixed header cells, the cell editor read
// and written while it is open, column sizing in the header row, and its sizes.
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>

#include "tests/app/window/WindowFixture.h"

namespace slivra::test {
namespace {

using WindowGrid = WindowFixture<>;

// Drives the table of a shown window with mouse and key events, then checks its sizes, current
// cell, selection, colours and texts. Each test gets a fresh window from the fixture, so none
// depends on another's edits. Text is read in two ways: through the grid or the window's state,
// which see an open editor, and from the table item, which holds only what was taken in. The
// grid's own methods take column, then row, while item() takes row first.
TEST_F(WindowGrid, SizesFillTheGridExactlyWithoutScrollBars) {
    // The nine widths add up to 419 and each column has a 1-pixel grid line, which makes the
    // viewport's 428. Six rows of 18 with their lines make 114. The border adds 2 pixels on each
    // side, giving 432 by 118, so a change to one width must be balanced by another.
    const std::vector<int> widths = {28, 41, 41, 49, 55, 50, 50, 55, 50};
    for (int col = 0; col < 9; ++col) {
        EXPECT_EQ(Grid().ColWidth(col), widths[col]) << "column " << col;
    }
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(Grid().RowHeight(row), 18) << "row " << row;
    }
    EXPECT_EQ(Grid().geometry(), QRect(0, 72, 432, 118));
    EXPECT_FALSE(Grid().horizontalScrollBar()->isVisible());
    EXPECT_FALSE(Grid().verticalScrollBar()->isVisible());
    EXPECT_FALSE(Grid().horizontalHeader()->isVisible());
    EXPECT_FALSE(Grid().verticalHeader()->isVisible());
    // The last cell's grid line lies against the inside edge of the 2-pixel border.
    const QRect last = Grid().CellRect(8, 5);
    // QRect::right() is the last pixel inside the cell, 426 here; the grid line is at 427 and the
    // width is 428.
    EXPECT_EQ(last.right() + 2, Grid().viewport()->width());
    EXPECT_EQ(last.bottom() + 2, Grid().viewport()->height());
    EXPECT_EQ(Grid().viewport()->geometry(), QRect(2, 2, 428, 114));
}

TEST_F(WindowGrid, FixedCellsNeverBecomeCurrentNorTakeText) {
    // Makes column 2, row 3 current, so that a header click which moved the current cell would
    // show.
    TypeIntoCell(2, 3, "5");
    ClickCell(0, 2);
    ClickCell(4, 0);
    ClickCell(0, 0);
    EXPECT_EQ(Grid().CurrentCol(), 2);
    EXPECT_EQ(Grid().CurrentRow(), 3);

    ClickCell(1, 1);
    QTest::keyClick(&Grid(), Qt::Key_Escape);
    // From the first data cell each of these keys points towards the fixed column or row, and must
    // stop at the edge.
    QTest::keyClick(&Grid(), Qt::Key_Left);
    QTest::keyClick(&Grid(), Qt::Key_Up);
    QTest::keyClick(&Grid(), Qt::Key_Home);
    EXPECT_EQ(Grid().CurrentCol(), 1);
    EXPECT_EQ(Grid().CurrentRow(), 1);
    // Setting a fixed cell from code is ignored as well, for the column and for the row.
    Grid().SetCurrentCell(0, 3);
    Grid().SetCurrentCell(3, 0);
    EXPECT_EQ(Grid().CurrentCol(), 1);
    EXPECT_EQ(Grid().CurrentRow(), 1);

    Grid().selectAll();
    for (const QModelIndex& index : Grid().selectionModel()->selectedIndexes()) {
        EXPECT_TRUE(index.row() > 0 && index.column() > 0) << index.row() << "," << index.column();
    }
    // Nine columns and six rows less the fixed one of each.
    EXPECT_EQ(Grid().selectionModel()->selectedIndexes().size(), 8 * 5);
    EXPECT_EQ(Cell(0, 2), " B");
    EXPECT_EQ(Cell(4, 0), "方案1");
}

TEST_F(WindowGrid, FixedCellsArePaintedInTheTitleBandColour) {
    const QImage shown = Grid().viewport()->grab().toImage();
    const QColor band(185, 209, 234);
    EXPECT_EQ(shown.pixelColor(Grid().CellRect(0, 3).topLeft() + QPoint(2, 1)), band);
    EXPECT_EQ(shown.pixelColor(Grid().CellRect(6, 0).topLeft() + QPoint(1, 1)), band);
    // A data cell must differ, or a grid painted in the band colour throughout would pass.
    EXPECT_NE(shown.pixelColor(Grid().CellRect(6, 3).topLeft() + QPoint(1, 1)), band);
}

TEST_F(WindowGrid, CellBeingEditedReadsAsItsEditorText) {
    TypeIntoCell(2, 2, "12");
    QLineEdit* editor = Grid().OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Grid().item(2, 2)->text(), "") << "not yet taken into the cell";
    EXPECT_EQ(Cell(2, 2), "12");
    EXPECT_EQ(Window().State().CellText(2, 2), "12");

    // A write from the state goes into the open editor, where typing carries on after it: 77 and
    // then 5 gives 775.
    Window().State().SetCellText(2, 2, "77");
    EXPECT_EQ(editor->text(), "77");
    QTest::keyClick(editor, '5');
    EXPECT_EQ(Cell(2, 2), "775");

    // Enter takes the text into the cell and closes the editor.
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt's item delegates queue the commit and the closing on Return, so the events must run
    // before the cell is checked.
    QApplication::processEvents();
    EXPECT_EQ(Grid().OpenEditor(), nullptr);
    EXPECT_EQ(Grid().item(2, 2)->text(), "775");
}

TEST_F(WindowGrid, TypingOnACellReplacesItsTextAndBackspaceAloneChangesNothing) {
    Grid().SetCellText(1, 4, "123");
    ClickCell(1, 3);
    // Moves to the filled cell without a click, since a click could open the editor and Backspace
    // would then edit the text.
    Grid().SetCurrentCell(1, 4);
    QTest::keyClick(&Grid(), Qt::Key_Backspace);
    EXPECT_EQ(Grid().OpenEditor(), nullptr);
    EXPECT_EQ(Cell(1, 4), "123");
    QTest::keyClick(&Grid(), '9');
    ASSERT_NE(Grid().OpenEditor(), nullptr);
    EXPECT_EQ(Cell(1, 4), "9");
}

TEST_F(WindowGrid, ClickOnTheCurrentCellOpensItsEditorAtOnce) {
    Grid().SetCellText(1, 1, "40");
    ClickCell(1, 1);
    QLineEdit* editor = Grid().OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "40");
    // The editor opens with its text selected: typing 5 over 40 leaves 5, not 405.
    TypeText("5");
    EXPECT_EQ(Cell(1, 1), "5");
}

TEST_F(WindowGrid, DraggingAColumnEdgeInTheHeaderRowResizesIt) {
    QWidget* viewport = Grid().viewport();
    const QRect header = Grid().CellRect(2, 0);
    const QPoint edge(header.right(), header.center().y());
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, edge);
    // The move event names the left button as held, which marks it as part of a drag.
    QMouseEvent move(QEvent::MouseMove, edge + QPoint(30, 0),
                     viewport->mapToGlobal(edge + QPoint(30, 0)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, edge + QPoint(30, 0));
    // 41 + 30 = 71. The columns now need 458 of the 428 pixels, so the horizontal scroll bar
    // appears, possibly only after a later layout, hence the wait.
    EXPECT_EQ(Grid().ColWidth(2), 71);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Grid().horizontalScrollBar()->isVisible(); }));
    EXPECT_EQ(Grid().CurrentCol(), 1) << "sizing moves no current cell";

    // A data row has no sizing edges: the same drag there selects.
    const QRect data = Grid().CellRect(3, 2);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier,
                      QPoint(data.right(), data.center().y()));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier,
                        QPoint(data.right(), data.center().y()));
    EXPECT_EQ(Grid().ColWidth(3), 49);
}

TEST_F(WindowGrid, DragSelectsARangeOfDataCells) {
    QWidget* viewport = Grid().viewport();
    const QPoint from = Grid().CellRect(2, 2).center();
    const QPoint to = Grid().CellRect(4, 3).center();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    // Columns 2 to 4 by rows 2 to 3, both ends included.
    EXPECT_EQ(Grid().selectionModel()->selectedIndexes().size(), 6);
}

}  // namespace
}  // namespace slivra::test
