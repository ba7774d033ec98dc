// Solving in the stock planning window: the plan of a job shown in its tables, totals and
// drawings; a planner error in a message box; and, beside the window, the progress window
// with the best plan so far, a cancel that ends the wait within 0.1 s and shows the best plan
// so far with its gap.
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/planner/PlanBesideWindow.h"
#include "app/planner/PlannerTable.h"
#include "app/search/SearchProgressWindow.h"
#include "app/widgets/RecordView.h"
#include "plan/JobError.h"
#include "tests/app/planner/PlannerFixture.h"

namespace slivra::test {
namespace {

std::vector<QStringList> TableRows(const QTableWidget& table) {
    std::vector<QStringList> rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columnCount(); ++column) {
            cells << table.item(row, column)->text();
        }
        rows.push_back(cells);
    }
    return rows;
}

using ThreadedPlannerSolveTest = PlannerFixture;

TEST_F(ThreadedPlannerSolveTest, ShowsTheProvedPlanOfASmallJob) {
    Window().SetTexts(SmallJob());
    QTest::mouseClick(Window().SolveButton(), Qt::LeftButton);

    ASSERT_TRUE(m_boxes->Shown.empty()) << m_boxes->Shown.front().Text;
    ASSERT_TRUE(Window().ShownPlan());
    EXPECT_EQ(Window().ShownPlan()->Status, plan::PlanStatus::Optimal);
    EXPECT_EQ(TableRows(*Window().PatternsTable()),
              (std::vector<QStringList>{
                  {"1", "S1 1000mm", "2", "A 300×3", "50, 350, 650, 950", "100", "90.00"}}));
    EXPECT_EQ(TableRows(*Window().MadeTable()),
              (std::vector<QStringList>{{"A", "300", "6 条", "≥ 6"}}));
    EXPECT_EQ(Window().MadeTable()->item(0, 0)->background().style(), Qt::NoBrush);
    EXPECT_EQ(Window().TotalsText()->text().toStdString(),
              "用料 2000.0 kg，下界 2000.0 kg：最优\n"
              "母卷用重 2000 kg，切边损耗 200.0 kg（10.00%），用卷 2，余 3，花式 1");
    EXPECT_EQ(Window().DrawingsArea()->findChildren<RecordView*>().size(), 1);
}

TEST_F(ThreadedPlannerSolveTest, MarksTheOrdersOfAnInfeasibleJob) {
    PlannerTexts texts = SmallJob();
    texts.Stock[0][kStockCount] = "1";  // one coil gives 3 strips of the 6
    Window().SetTexts(texts);
    QTest::mouseClick(Window().SolveButton(), Qt::LeftButton);

    ASSERT_TRUE(Window().ShownPlan());
    EXPECT_EQ(Window().ShownPlan()->Status, plan::PlanStatus::Infeasible);
    EXPECT_TRUE(Window().TotalsText()->text().startsWith("无可行方案："));
    ASSERT_EQ(Window().MadeTable()->rowCount(), 1);
    EXPECT_EQ(Window().MadeTable()->item(0, 2)->background().color(), PlannerTable::FaultColour());
    EXPECT_FALSE(Window().PrintAction()->isEnabled());
}

TEST_F(ThreadedPlannerSolveTest, NamesAnUnreadableCellOrTheJobsErrorAndKeepsTheJob) {
    PlannerTexts texts = SmallJob();
    texts.Orders.push_back({"B", "2.5.0", "100", "", "", ""});
    Window().SetTexts(texts);
    QTest::mouseClick(Window().SolveButton(), Qt::LeftButton);
    ASSERT_EQ(m_boxes->Shown.size(), 1u);
    EXPECT_EQ(m_boxes->Shown[0].Text,
              "order 2: \"width\" is not a number of at most six decimals: \"2.5.0\"");
    EXPECT_FALSE(Window().ShownPlan());

    // An order wider than every coil: the plan module's own message.
    texts.Orders[1] = {"B", "2000", "100", "", "", ""};
    Window().SetTexts(texts);
    QTest::mouseClick(Window().SolveButton(), Qt::LeftButton);
    ASSERT_EQ(m_boxes->Shown.size(), 2u);
    EXPECT_NE(m_boxes->Shown[1].Text.find("order 2 (B)"), std::string::npos)
        << m_boxes->Shown[1].Text;
    EXPECT_EQ(JobTexts(ReadPlannerTexts(Window().Texts()).Job),
              JobTexts(ReadPlannerTexts(texts).Job));
}

// A planner that stands in for a long run: it reports a best plan and a bound, then waits
// for the stop and returns the real plan of the job with the gap of its last report.
struct SlowPlanner {
    std::atomic<bool> Stopped{false};
    std::chrono::steady_clock::time_point StoppedAt;

    plan::Plan operator()(const plan::Job& job, const plan::PlanControl& control) {
        control.Progress({plan::PlanStage::WholeCoils, 0.5, 2100.0, 2000.0, nullptr});
        while (!control.Stop.stop_requested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        StoppedAt = std::chrono::steady_clock::now();
        Stopped = true;
        plan::Plan plan = plan::PlanJob(job);
        plan.Status = plan::PlanStatus::Gap;
        plan.LowerBound = 1900;
        plan.GapPercent = 5;
        plan.TimedOut = true;
        return plan;
    }
};

class ThreadedPlannerCancelTest : public PlannerFixture {
  protected:
    ThreadedPlannerCancelTest()
        : PlannerFixture([this](const plan::Job& job, const plan::PlanControl& control) {
              return (*m_slow)(job, control);
          }) {}

    std::shared_ptr<SlowPlanner> m_slow = std::make_shared<SlowPlanner>();
};

TEST_F(ThreadedPlannerCancelTest, CancelShowsTheBestPlanSoFarWithItsGapWithinATenthOfASecond) {
    Window().SetTexts(SmallJob());
    QString progressText;
    std::chrono::steady_clock::time_point cancelledAt;
    QTimer::singleShot(std::chrono::milliseconds(600), [&] {
        auto* progress = Window().findChild<SearchProgressWindow*>();
        ASSERT_TRUE(progress && progress->isVisible());
        progressText = progress->Text()->text();
        cancelledAt = std::chrono::steady_clock::now();
        QTest::mouseClick(progress->CancelButton(), Qt::LeftButton);
    });
    QTest::mouseClick(Window().SolveButton(), Qt::LeftButton);
    const auto returnedAt = std::chrono::steady_clock::now();

    EXPECT_EQ(progressText.toStdString(), "正在排刀…\n当前最好 2100.0，下界 2000.0，差距 4.76%");
    ASSERT_TRUE(m_slow->Stopped);
    EXPECT_LT(returnedAt - cancelledAt, std::chrono::milliseconds(100));
    ASSERT_TRUE(Window().ShownPlan());
    EXPECT_EQ(Window().ShownPlan()->Status, plan::PlanStatus::Gap);
    EXPECT_EQ(Window().PatternsTable()->rowCount(), 1);
    EXPECT_TRUE(Window().TotalsText()->text().contains("差距 5.00%"));
    EXPECT_TRUE(m_boxes->Shown.empty());
}

// The real planner stopped while it works: the window shows the best plan so far, a whole
// plan with its gap. How long the planner took to stop is recorded with the test.
TEST_F(ThreadedPlannerSolveTest, RealPlannerStoppedShowsItsBestPlanSoFar) {
    Window().SetTexts(ThreeSizesTwentySixOrders());
    std::chrono::steady_clock::time_point cancelledAt{};
    QTimer::singleShot(std::chrono::milliseconds(1000), [&] {
        if (auto* progress = Window().findChild<SearchProgressWindow*>();
            progress && progress->isVisible()) {
            cancelledAt = std::chrono::steady_clock::now();
            QTest::mouseClick(progress->CancelButton(), Qt::LeftButton);
        }
    });
    QTest::mouseClick(Window().SolveButton(), Qt::LeftButton);
    const auto returnedAt = std::chrono::steady_clock::now();
    ASSERT_NE(cancelledAt, std::chrono::steady_clock::time_point{})
        << "the planner ended within a second: the job no longer shows a cancel";
    RecordProperty("stop_ms",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        returnedAt - cancelledAt)
                                        .count()));
    ASSERT_TRUE(m_boxes->Shown.empty()) << m_boxes->Shown.front().Text;
    ASSERT_TRUE(Window().ShownPlan());
    const plan::Plan& plan = *Window().ShownPlan();
    EXPECT_TRUE(plan.TimedOut);
    EXPECT_EQ(plan.Status, plan::PlanStatus::Gap);
    EXPECT_FALSE(plan.Patterns.empty());
    EXPECT_EQ(Window().PatternsTable()->rowCount(), static_cast<int>(plan.Patterns.size()));
    EXPECT_TRUE(Window().TotalsText()->text().contains("差距"));
}

}  // namespace
}  // namespace slivra::test
