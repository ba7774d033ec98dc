// The job tables of the stock planning window from the keyboard: a block copied from a
// spreadsheet pastes from the current cell on, a cell that cannot be read is marked as soon as
// it changes, and rows are added, removed and moved with their keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "app/planner/PlannerTable.h"

namespace slivra::test {
namespace {

QStringList OrderHeaders() {
    QStringList headers;
    for (int column = 0; column < kOrderColumns; ++column) {
        headers << OrderHeader(column);
    }
    return headers;
}

class PlannerTableTest : public ::testing::Test {
  protected:
    PlannerTableTest() : m_table(OrderHeaders(), OrderRowFaults, 2) {
        m_table.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_table));
        m_table.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_table));
    }

    std::string Text(int row, int column) { return m_table.Rows()[row][column]; }

    PlannerTable m_table;
};

TEST_F(PlannerTableTest, PastesASpreadsheetBlockFromTheCurrentCellAddingRows) {
    m_table.setCurrentCell(1, kOrderLabel);
    // As a spreadsheet copies: tabs between cells, CR LF after every row, blanks as typed.
    QApplication::clipboard()->setText(
        "A-1\t125.5\t1500\t\t0\t10\r\nB-2\t300\t\t40\t\t\r\nC-3\t80\t900\t\t5\t10\textra\r\n");
    QTest::keySequence(&m_table, QKeySequence::Paste);

    ASSERT_EQ(m_table.rowCount(), 4);
    EXPECT_EQ(m_table.Rows()[0], TextRow(kOrderColumns));
    EXPECT_EQ(m_table.Rows()[1], (TextRow{"A-1", "125.5", "1500", "", "0", "10"}));
    EXPECT_EQ(m_table.Rows()[2], (TextRow{"B-2", "300", "", "40", "", ""}));
    // A cell beyond the last column is left out.
    EXPECT_EQ(m_table.Rows()[3], (TextRow{"C-3", "80", "900", "", "5", "10"}));
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < kOrderColumns; ++column) {
            EXPECT_TRUE(m_table.CellFault(row, column).isEmpty()) << row << "," << column;
        }
    }
}

TEST_F(PlannerTableTest, MarksACellThatCannotBeReadAtOnceAndUnmarksItWhenFixed) {
    m_table.PasteText("A\t12,5\t1500\n");
    EXPECT_EQ(m_table.CellFault(0, kOrderWidth).toStdString(),
              "order 1: \"width\" is not a number of at most six decimals: \"12,5\"");
    EXPECT_EQ(m_table.item(0, kOrderWidth)->toolTip(), m_table.CellFault(0, kOrderWidth));
    EXPECT_EQ(m_table.item(0, kOrderWidth)->background().color(), PlannerTable::FaultColour());

    // Changed as the cell's editor changes it, the fixed text unmarks the cell at once.
    m_table.item(0, kOrderWidth)->setText("12.5");
    EXPECT_EQ(Text(0, kOrderWidth), "12.5");
    EXPECT_TRUE(m_table.CellFault(0, kOrderWidth).isEmpty());
    EXPECT_EQ(m_table.item(0, kOrderWidth)->background().style(), Qt::NoBrush);

    // A row's rule across its cells: a weight and a strip count both given.
    m_table.setCurrentCell(0, kOrderLabel);
    m_table.PasteText("A\t12.5\t1500\t30\n");
    EXPECT_EQ(m_table.CellFault(0, kOrderWeight).toStdString(),
              "order 1: give either \"weight\" or \"strips\"");
}

TEST_F(PlannerTableTest, AddsRemovesAndMovesRowsWithTheKeyboard) {
    m_table.PasteText("A\t100\t500\nB\t200\t600\nC\t300\t700\n");
    m_table.setCurrentCell(0, kOrderWidth);
    QTest::keyClick(&m_table, Qt::Key_Insert);
    ASSERT_EQ(m_table.rowCount(), 4);
    EXPECT_EQ(m_table.currentRow(), 1);
    EXPECT_EQ(m_table.Rows()[1], TextRow(kOrderColumns));

    QTest::keyClick(&m_table, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(m_table.rowCount(), 3);
    EXPECT_EQ(Text(1, kOrderLabel), "B");

    // B moves up over A, keeping the cell's mark with it.
    m_table.setCurrentCell(1, kOrderLabel);
    m_table.PasteText("B\tx\t600\n");
    m_table.setCurrentCell(1, kOrderWidth);
    QTest::keyClick(&m_table, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(Text(0, kOrderLabel), "B");
    EXPECT_EQ(Text(1, kOrderLabel), "A");
    EXPECT_EQ(m_table.currentRow(), 0);
    EXPECT_FALSE(m_table.CellFault(0, kOrderWidth).isEmpty());
    EXPECT_TRUE(m_table.CellFault(1, kOrderWidth).isEmpty());
    QTest::keyClick(&m_table, Qt::Key_Up, Qt::AltModifier);  // already at the top
    EXPECT_EQ(Text(0, kOrderLabel), "B");

    // Delete empties the selected cells, the row stays.
    m_table.setCurrentCell(2, kOrderLabel);
    QTest::keyClick(&m_table, Qt::Key_Delete);
    EXPECT_EQ(m_table.rowCount(), 3);
    EXPECT_EQ(Text(2, kOrderLabel), "");

    // Removing every row keeps the table's starting rows, empty.
    m_table.selectAll();
    QTest::keyClick(&m_table, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(m_table.rowCount(), 2);
    EXPECT_EQ(m_table.Rows()[0], TextRow(kOrderColumns));
}

}  // namespace
}  // namespace slivra::test
