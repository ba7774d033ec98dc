// The stock planning window's job files: saved and opened again as the same job, listed among
// the recent jobs, the close question after a change, stock and orders imported from CSV (a
// spreadsheet's GB18030 file with Chinese headers), the plan exported as CSV; and the plan's
// tables against slivra --plan --json of the same job.
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/ApplicationTitle.h"
#include "app/planner/JobFileText.h"
#include "app/planner/PlanTables.h"
#include "app/planner/PlannerTable.h"
#include "plan/JobCsv.h"
#include "plan/JobJson.h"
#include "plan/Json.h"
#include "tests/app/CommandLineRun.h"
#include "tests/app/planner/PlannerFixture.h"

namespace slivra::test {
namespace {

// Reads the raw bytes, so the CSV comparison at the end of the last test is exact to the line
// ends. A file that does not open fails the test and gives an empty string.
std::string FileText(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

// Takes bytes rather than text, so that a test can choose the encoding; nothing is converted on
// the way to the disk.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The rows that are not blank.
std::vector<TextRow> Filled(const std::vector<TextRow>& rows) {
    // The window's tables can hold blank rows besides those of the job, and these would upset a
    // comparison with a list of expected rows. The order of the others is kept.
    std::vector<TextRow> filled;
    for (const TextRow& row : rows) {
        if (!IsBlankRow(row)) {
            filled.push_back(row);
        }
    }
    return filled;
}

class ThreadedPlannerJobFileTest : public PlannerFixture {
  protected:
    // The recent jobs are kept in the user's settings, which outlive a window and a test. Without
    // the removal, jobs saved by an earlier test would upset the check that exactly one is listed.
    // The base class has already made the window when this runs.
    ThreadedPlannerJobFileTest() {
        QSettings(QSettings::UserScope, kApplicationTitle, kApplicationTitle)
            .remove(PlannerWindow::kRecentKey);
    }

    QString Path(const char* name) { return m_folder.filePath(name); }

    QTemporaryDir m_folder;
};

TEST_F(ThreadedPlannerJobFileTest, SavedJobOpensAgainAsTheSameJobAndIsListedAsRecent) {
    Window().SetTexts(ThreeSizesTwelveOrders());
    EXPECT_FALSE(Window().JobChanged());
    // SetTexts sets a job that counts as unchanged, while an edit in a cell marks it as changed.
    // The weight was 7500, so the 7600 read back below proves that the edit reached the file.
    Window().OrdersTable()->item(0, kOrderWeight)->setText("7600");
    EXPECT_TRUE(Window().JobChanged());

    m_dialogs->SaveName = Path("week 51").toStdString();  // the extension is added
    Window().SaveAsAction()->trigger();
    ASSERT_TRUE(m_boxes->Shown.empty()) << m_boxes->Shown.front().Text;
    EXPECT_FALSE(Window().JobChanged());
    EXPECT_EQ(Window().JobPath(), Path("week 51.json").toStdString());

    // The file is the job file the plan module reads, with every figure exactly.
    const plan::Job saved = plan::ReadJobJson(FileText(Path("week 51.json")));
    // Both jobs are turned into the texts of the tables first, so each figure is compared as it
    // would be shown.
    EXPECT_EQ(JobTexts(saved), JobTexts(Window().CurrentJob()));
    EXPECT_EQ(saved.Orders[0].Weight.Text(), "7600");
    EXPECT_EQ(saved.Orders[5].Width.Text(), "62.5");

    // The second window shares the recorded boxes and the scripted dialogs with the first, so the
    // check for an empty list of boxes below covers both.
    PlannerServices services;
    services.Desktop.Boxes = m_boxes;
    services.Desktop.Dialogs = m_dialogs;
    PlannerWindow other(services);
    m_dialogs->OpenName = Path("week 51.json").toStdString();
    other.OpenAction()->trigger();
    ASSERT_TRUE(m_boxes->Shown.empty()) << m_boxes->Shown.front().Text;
    EXPECT_EQ(JobTexts(other.CurrentJob()), JobTexts(Window().CurrentJob()));
    EXPECT_FALSE(other.JobChanged());

    // Both the save and the open put it first among the recent jobs, once.
    ASSERT_EQ(other.RecentMenu()->actions().size(), 1);
    EXPECT_EQ(other.RecentMenu()->actions()[0]->text(), Path("week 51.json"));
}

TEST_F(ThreadedPlannerJobFileTest, ClosingAChangedJobAsksWhetherToSaveIt) {
    Window().SetTexts(SmallJob());
    // The job had 6 strips; the edit to 9 makes it a changed job, without which closing would ask
    // nothing.
    Window().OrdersTable()->item(0, kOrderStrips)->setText("9");
    m_boxes->Answers = {MessageBoxRequest::Answer::Cancel};
    EXPECT_FALSE(Window().close());
    ASSERT_EQ(m_boxes->Shown.size(), 1u);
    EXPECT_EQ(m_boxes->Shown[0].Text, "作业已修改，是否保存？");
    EXPECT_EQ(m_boxes->Shown[0].BoxButtons, MessageBoxRequest::Buttons::YesNoCancel);
    EXPECT_TRUE(Window().isVisible());

    // Yes with the save dialog cancelled keeps it open; Yes with a name saves and closes.
    m_boxes->Answers = {MessageBoxRequest::Answer::Yes};
    // No save name has been set yet, which the scripted dialog treats as a cancel. The window must
    // then stay open, or the edit would be lost.
    EXPECT_FALSE(Window().close());
    m_boxes->Answers = {MessageBoxRequest::Answer::Yes};
    m_dialogs->SaveName = Path("small.json").toStdString();
    EXPECT_TRUE(Window().close());
    // The edited figure is in the file, so the save took place before the window closed.
    EXPECT_EQ(plan::ReadJobJson(FileText(Path("small.json"))).Orders[0].Strips, 9);
}

TEST_F(ThreadedPlannerJobFileTest, AJobFileThatCannotBeReadIsNamedAndTheJobStays) {
    Window().SetTexts(SmallJob());
    // The width is a string with two decimal points. The message has to name the list, the row
    // counted from 1, the field and the text found.
    WriteFile(Path("bad.json"), R"({"stock": [{"width": "1.2.3", "weight": 1, "count": 1}],
                                    "orders": []})");
    Window().OpenJobFile(Path("bad.json").toStdString());
    ASSERT_EQ(m_boxes->Shown.size(), 1u);
    EXPECT_EQ(m_boxes->Shown[0].Text,
              "stock row 1: \"width\" is not a number of at most six decimals: \"1.2.3\"");
    EXPECT_EQ(Filled(Window().Texts().Orders), SmallJob().Orders);
    // The path of a file that failed to open must not be taken over as the job's own.
    EXPECT_FALSE(Window().JobPath());
}

TEST_F(ThreadedPlannerJobFileTest, ImportsStockAndOrdersFromASpreadsheetsCsv) {
    // Saved by a spreadsheet on a Chinese system: GB18030, Chinese headers, columns in its own
    // order.
    const QString orders = "订单,宽度,重量,条数,上偏差\r\nA-1,125.5,7500,,10\r\nB-2,90,,40,\r\n";
    // Chinese text in GB18030 is not valid UTF-8, so the import has to recognise the encoding by
    // itself.
    QStringEncoder gb18030("GB18030");
    WriteFile(Path("orders.csv"), gb18030.encode(orders));
    // Separated by tabs and with English headers, so both the separator and the names of the
    // columns differ from the orders' file.
    WriteFile(Path("stock.csv"), "label\twidth\tweight\tcount\nS1\t1250\t5000\t20\n");

    // The dialogs have a single name to give back, so it has to be set anew before each import.
    m_dialogs->OpenName = Path("orders.csv").toStdString();
    Window().ImportOrdersAction()->trigger();
    m_dialogs->OpenName = Path("stock.csv").toStdString();
    Window().ImportStockAction()->trigger();
    ASSERT_TRUE(m_boxes->Shown.empty()) << m_boxes->Shown.front().Text;
    // The columns are label, width, weight, strips, lower and upper tolerance. The file has no
    // column for the lower one, which becomes 0, while the empty upper one of B-2 stays empty, as
    // an upper limit is not the same as a limit of 0.
    EXPECT_EQ(Filled(Window().Texts().Orders),
              (std::vector<TextRow>{{"A-1", "125.5", "7500", "", "0", "10"},
                                    {"B-2", "90", "", "40", "0", ""}}));
    EXPECT_EQ(Filled(Window().Texts().Stock),
              (std::vector<TextRow>{{"S1", "1250", "5000", "20", ""}}));
    EXPECT_TRUE(Window().JobChanged());
}

TEST_F(ThreadedPlannerJobFileTest, ThePlansTablesAgreeWithThePlanAsJsonAndItsCsv) {
    Window().SetTexts(ThreeSizesFourOrders());
    // The click returns when the run has ended, so the plan and its tables can be read straight
    // after it.
    QTest::mouseClick(Window().SolveButton(), Qt::LeftButton);
    ASSERT_TRUE(m_boxes->Shown.empty()) << m_boxes->Shown.front().Text;
    const plan::Job job = Window().CurrentJob();

    // slivra --plan --json on the same job, saved as a job file (the planner is deterministic).
    WriteFile(Path("same.json"), QByteArray::fromStdString(JobFileText(job)));
    // Plans the job a second time, outside the window, so the tables are checked against a result
    // that did not pass through them.
    const Outcome run = RunArgs({"--plan", "--json", Path("same.json").toStdString()});
    ASSERT_EQ(run.Status, kExitSuccess) << run.Err;
    const plan::JsonValue json = plan::ParseJson(run.Out);
    const plan::JsonValue& patterns = *json.Find("patterns");
    const QTableWidget& table = *Window().PatternsTable();
    // The loop uses the table's row as an index into the JSON list, so a difference in length must
    // end the test here.
    ASSERT_EQ(table.rowCount(), static_cast<int>(patterns.Items.size()));
    for (int row = 0; row < table.rowCount(); ++row) {
        const plan::JsonValue& pattern = patterns.Items[row];
        QStringList knives;
        for (const plan::JsonValue& knife : pattern.Find("knives_mm")->Items) {
            // Takes the number's text as it stands in the JSON, so that no rounding through a
            // double can hide a difference.
            knives << QString::fromStdString(knife.Text);
        }
        QStringList strips;
        // Within this loop, run is a group of equal strips and hides the outcome of the command
        // above, whose output has been parsed by now.
        for (const plan::JsonValue& run : pattern.Find("strips")->Items) {
            strips << QString::fromStdString(run.Find("order")->Text + " " +
                                             run.Find("width")->Text + "×" +
                                             run.Find("count")->Text);
        }
        // The JSON counts stock rows from 1, hence the subtraction: row 2 is job.Stock[1], and the
        // cell reads "S2 1000mm".
        EXPECT_EQ(table.item(row, 1)->text().toStdString(),
                  pattern.Find("stock")->Text + " " +
                      job.Stock[std::stoul(pattern.Find("stock_row")->Text) - 1].Width.Text() +
                      "mm");
        EXPECT_EQ(table.item(row, 2)->text().toStdString(), pattern.Find("coils")->Text);
        EXPECT_EQ(table.item(row, 3)->text(), strips.join(" + "));
        EXPECT_EQ(table.item(row, 4)->text(), knives.join(", "));
        EXPECT_EQ(table.item(row, 5)->text().toStdString(), pattern.Find("edge_trim")->Text);
    }
    const plan::JsonValue& orders = *json.Find("orders");
    ASSERT_EQ(Window().MadeTable()->rowCount(), static_cast<int>(orders.Items.size()));
    for (int row = 0; row < Window().MadeTable()->rowCount(); ++row) {
        const plan::JsonValue& order = orders.Items[row];
        const QString low = QString::fromStdString(order.Find("low")->Text);
        const plan::JsonValue& high = *order.Find("high");
        // A null upper limit means that there is none, and the cell then shows just the least
        // amount, such as "≥ 24" for the 24 strips of order D. Otherwise it shows both ends of the
        // range.
        EXPECT_EQ(Window().MadeTable()->item(row, 3)->text(),
                  high.Kind == plan::JsonValue::Kind::Null
                      ? "≥ " + low
                      : low + " – " + QString::fromStdString(high.Text));
        // An order by strips shows a whole count with its unit, and one by weight is rounded to
        // one decimal, so 6000 would read "6000.0". The JSON figure is formatted the same way
        // before the comparison.
        const QString made =
            order.Find("demand")->Text == "strips"
                ? QString::fromStdString(order.Find("made_strips")->Text) + " 条"
                : QString::number(
                      QString::fromStdString(order.Find("made_weight")->Text).toDouble(), 'f', 1);
        EXPECT_EQ(Window().MadeTable()->item(row, 2)->text(), made);
    }

    m_dialogs->SaveName = Path("plan.csv").toStdString();
    Window().ExportCsvAction()->trigger();
    // The expected text is made from the plan on show, so the export must write that plan and not
    // a new one.
    EXPECT_EQ(FileText(Path("plan.csv")), plan::PlanCsv(job, *Window().ShownPlan()));
}

}  // namespace
}  // namespace slivra::test
