// Solving in the stock planning window: the plan of a job shown in its tables, totals and
// drawings; a planner error in a message box; and, beside the window, the progress window
// with the best plan so far, a cancel that shows the best plan so far with its gap without
// waiting for the planner, whose late result never shows.
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>

#include "app/planner/PlanBesideWindow.h"
#include "app/planner/PlannerTable.h"
#include "app/search/SearchProgressWindow.h"
#include "app/widgets/RecordView.h"
#include "plan/JobError.h"
#include "tests/app/planner/PlannerCancelFixture.h"
#include "tests/app/search/ShownProgress.h"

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

// How the user stops the run once the progress window shows it.
struct CancelWay {
    std::string Name;
    std::function<void(PlannerWindow&, SearchProgressWindow&)> Cancel;
};

void PrintTo(const CancelWay& way, std::ostream* out) { *out << way.Name; }

using ThreadedPlannerCancelTest = PlannerCancelFixture;

class ThreadedPlannerCancelWays : public PlannerCancelFixture,
                                  public ::testing::WithParamInterface<CancelWay> {};

// The window does not wait for the planner: the plan shown is the best one so far with its
// gap while the planner still holds, and the stopped run's late result never shows.
TEST_P(ThreadedPlannerCancelWays, ShowsTheBestPlanSoFarWhileThePlannerStillRuns) {
    SolveAndCancel(GetParam().Cancel);

    EXPECT_EQ(m_progressText.toStdString(), "正在排刀…\n当前最好 2100.0，下界 2000.0，差距 4.76%");
    EXPECT_FALSE(m_held->FirstReturned());
    ASSERT_TRUE(Window().ShownPlan());
    EXPECT_EQ(Window().ShownPlan()->Status, plan::PlanStatus::Gap);
    EXPECT_TRUE(Window().ShownPlan()->TimedOut);
    EXPECT_EQ(Window().PatternsTable()->rowCount(), 1);
    EXPECT_TRUE(Window().TotalsText()->text().contains("差距 5.00%"));
    EXPECT_EQ(Window().statusBar()->currentMessage(), "已停止：显示至今最好的方案");
    EXPECT_TRUE(m_boxes->Shown.empty());

    const QString shown = Window().TotalsText()->text();
    EndTheStoppedRun();
    ASSERT_TRUE(Window().ShownPlan());
    EXPECT_EQ(Window().ShownPlan()->Status, plan::PlanStatus::Gap);
    EXPECT_EQ(Window().TotalsText()->text(), shown);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ThreadedPlannerCancelWays,
    ::testing::Values(CancelWay{"CancelButton",
                                [](PlannerWindow&, SearchProgressWindow& progress) {
                                    QTest::mouseClick(progress.CancelButton(), Qt::LeftButton);
                                }},
                      CancelWay{"EscapeInTheProgressWindow",
                                [](PlannerWindow&, SearchProgressWindow& progress) {
                                    QTest::keyClick(progress.CancelButton(), Qt::Key_Escape);
                                }},
                      CancelWay{"WindowClosed", [](PlannerWindow& window,
                                                   SearchProgressWindow&) { window.close(); }}),
    [](const ::testing::TestParamInfo<CancelWay>& info) { return info.param.Name; });

void ClickCancel(PlannerWindow&, SearchProgressWindow& progress) {
    QTest::mouseClick(progress.CancelButton(), Qt::LeftButton);
}

// A run that ends shows its end as the plan search does: the bar painted at 100.00% before the
// progress window closes, whatever figure the planner gave last (50 % here).
TEST_F(ThreadedPlannerCancelTest, TheBarShows100PercentAsTheRunEnds) {
    ShownProgress shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        shown.Watch(Window());
        if (m_held->Reported() && !shown.Painted().empty()) {
            watch.stop();
            m_held->Release();
        }
    });
    watch.start(5);
    QTest::mouseClick(Window().SolveButton(), Qt::LeftButton);
    ASSERT_TRUE(m_held->FirstReturned());
    ASSERT_GE(shown.Painted().size(), 2u);
    EXPECT_EQ(shown.Painted().back().Bar, "100.00%");
    EXPECT_EQ(shown.Painted()[shown.Painted().size() - 2].Bar, "50.00%");
}

TEST_F(ThreadedPlannerCancelTest, ANewRunWhileTheStoppedOneEndsShowsItsOwnPlan) {
    SolveAndCancel(ClickCancel);
    ASSERT_FALSE(m_held->FirstReturned());

    QTest::mouseClick(Window().SolveButton(), Qt::LeftButton);
    ASSERT_TRUE(Window().ShownPlan());
    EXPECT_EQ(Window().ShownPlan()->Status, plan::PlanStatus::Optimal);
    EXPECT_FALSE(Window().ShownPlan()->TimedOut);
    EXPECT_TRUE(Window().statusBar()->currentMessage().isEmpty());

    EndTheStoppedRun();
    ASSERT_TRUE(Window().ShownPlan());
    EXPECT_EQ(Window().ShownPlan()->Status, plan::PlanStatus::Optimal);
    EXPECT_TRUE(Window().TotalsText()->text().contains("最优"));
    EXPECT_TRUE(m_boxes->Shown.empty());
}

TEST_F(ThreadedPlannerCancelTest, TheWindowGoesWhileTheStoppedRunEnds) {
    SolveAndCancel([](PlannerWindow& window, SearchProgressWindow&) { window.close(); });
    ASSERT_FALSE(m_held->FirstReturned());
    m_window.reset();
    EndTheStoppedRun();
}

class ThreadedPlannerCancelBeforeAPlan : public PlannerCancelFixture {
  protected:
    ThreadedPlannerCancelBeforeAPlan() : PlannerCancelFixture(false) {}
};

TEST_F(ThreadedPlannerCancelBeforeAPlan, ShowsNoPlanAndSaysSo) {
    SolveAndCancel(ClickCancel);

    EXPECT_FALSE(m_held->FirstReturned());
    EXPECT_FALSE(Window().ShownPlan());
    EXPECT_EQ(Window().TotalsText()->text(), "尚未排刀");
    EXPECT_EQ(Window().statusBar()->currentMessage(), "已停止：尚未找到方案");
    EXPECT_FALSE(Window().PrintAction()->isEnabled());
    EndTheStoppedRun();
    EXPECT_FALSE(Window().ShownPlan());
}

// The real planner stopped while it works, once it has a plan: the window shows the best plan
// so far, a whole plan with its gap. How long the window took to show it and the planner to end are
// recorded with the test (the stock planning benchmark measures the planner's).
TEST_F(ThreadedPlannerSolveTest, RealPlannerStoppedShowsItsBestPlanSoFar) {
    using Clock = std::chrono::steady_clock;
    Window().SetTexts(ThreeSizesTwentySixOrders());
    Clock::time_point cancelledAt{};
    // Cancelled once the progress window shows a best plan so far.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* progress = Window().findChild<SearchProgressWindow*>();
            progress && progress->isVisible() && progress->Text()->text().contains("当前最好")) {
            watch.stop();
            cancelledAt = Clock::now();
            QTest::mouseClick(progress->CancelButton(), Qt::LeftButton);
        }
    });
    watch.start(10);
    QTest::mouseClick(Window().SolveButton(), Qt::LeftButton);
    const auto returnedAt = Clock::now();
    WaitForStoppedPlanRuns();
    const auto endedAt = Clock::now();
    ASSERT_NE(cancelledAt, Clock::time_point{})
        << "the planner ended before its progress showed a plan: the job no longer shows a cancel";
    const auto ms = [&](Clock::time_point at) {
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(at - cancelledAt).count());
    };
    RecordProperty("shown_ms", ms(returnedAt));
    RecordProperty("planner_ended_ms", ms(endedAt));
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
