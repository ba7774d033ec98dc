// The stock planning window in English: every text it adds reads in English (its title, menus,
// table headers, boxes and their hints, a cell's fault, the plan's tables, totals and
// drawings, the progress window and what a cancel says), while the job's own labels stay as
// they were typed.
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

#include "app/planner/PlannerTable.h"
#include "app/widgets/RecordView.h"
#include "tests/app/planner/PlannerCancelFixture.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/RecordingCanvas.h"

namespace slivra::test {
namespace {

// Every text the window shows beyond its widgets' own: the tables' headers, cells and their
// hints, the boxes' placeholders, the status bar and the texts of the patterns' drawings.
QStringList EveryText(const PlannerWindow& window) {
    QStringList texts = ReadableTexts(window);
    for (const QTableWidget* table : window.findChildren<QTableWidget*>()) {
        for (int column = 0; column < table->columnCount(); ++column) {
            if (const QTableWidgetItem* header = table->horizontalHeaderItem(column)) {
                texts << header->text();
            }
            for (int row = 0; row < table->rowCount(); ++row) {
                if (const QTableWidgetItem* cell = table->item(row, column)) {
                    texts << cell->text() << cell->toolTip();
                }
            }
        }
    }
    for (const QLineEdit* box : window.findChildren<QLineEdit*>()) {
        texts << box->placeholderText() << box->text();
    }
    texts << window.statusBar()->currentMessage();
    for (const RecordView* view : window.findChildren<RecordView*>()) {
        RecordingCanvas canvas;
        view->Record().DrawOn(canvas);
        for (const CanvasOperation& operation : canvas.Operations()) {
            if (operation.kind == CanvasOperation::Kind::TextOut) {
                texts << QString::fromStdString(operation.text);
            }
        }
    }
    texts.removeAll(QString());
    return texts;
}

void ExpectEnglish(const QStringList& texts, const char* when) {
    SCOPED_TRACE(when);
    for (const QString& text : texts) {
        EXPECT_FALSE(HasChinese(text)) << "not translated: " << text.toStdString();
    }
}

class ThreadedPlannerInEnglish : protected EnglishTexts, public PlannerCancelFixture {};

TEST_F(ThreadedPlannerInEnglish, EveryTextItAddsReadsInEnglish) {
    ExpectEnglish(EveryText(Window()), "before a run");
    EXPECT_EQ(Window().TotalsText()->text(), "Not planned yet");

    // The held planner's run, cancelled: the progress window and the best plan so far.
    SolveAndCancel([](PlannerWindow&, SearchProgressWindow& progress) {
        QTest::mouseClick(progress.CancelButton(), Qt::LeftButton);
    });
    ExpectEnglish(m_progressTexts, "the progress window");
    EXPECT_EQ(m_progressText.toStdString(),
              "Planning from stock…\nBest so far 2100.0, bound 2000.0, gap 4.76%");
    ExpectEnglish(EveryText(Window()), "the best plan so far");
    EXPECT_EQ(Window().statusBar()->currentMessage(), "Stopped: the best plan so far is shown");
    EndTheStoppedRun();

    // The real planner's plan, and a cell that cannot be read.
    QTest::mouseClick(Window().SolveButton(), Qt::LeftButton);
    ASSERT_TRUE(Window().ShownPlan());
    EXPECT_EQ(Window().ShownPlan()->Status, plan::PlanStatus::Optimal);
    Window().StockTable()->item(0, kStockWidth)->setText("1.2.3");
    ASSERT_FALSE(Window().StockTable()->CellFault(0, kStockWidth).isEmpty());
    const QStringList texts = EveryText(Window());
    ExpectEnglish(texts, "a solved job with a bad cell");
    EXPECT_TRUE(texts.contains("6 strips")) << texts.join(" | ").toStdString();
}

}  // namespace
}  // namespace slivra::test
