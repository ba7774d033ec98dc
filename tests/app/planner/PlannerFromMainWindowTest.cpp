// The stock planning window opened from the main window (按库存排刀…, Ctrl+M, in the grid's
// context menu), its job filled from the main window's inputs; its size kept between runs.
#include <QMenu>
#include <QSettings>

#include "app/ApplicationTitle.h"
#include "app/job/JobMenus.h"
#include "app/planner/MainWindowJob.h"
#include "tests/app/planner/PlannerFixture.h"
#include "tests/support/MemoryTableWindow.h"

namespace slivra::test {
namespace {

PlannerWindow* OpenPlanner() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* planner = qobject_cast<PlannerWindow*>(widget); planner && planner->isVisible()) {
            return planner;
        }
    }
    return nullptr;
}

using PlannerFromMainWindowTest = WindowFixture<>;

TEST_F(PlannerFromMainWindowTest, CtrlMOpensThePlannerWithTheMainWindowsJob) {
    ASSERT_TRUE(Window().Menus()->StockPlan());
    EXPECT_TRUE(Window().Menus()->GridMenu()->actions().contains(Window().Menus()->StockPlan()));
    EXPECT_EQ(Window().Menus()->StockPlan()->text(), "按库存排刀…");
    TypeIntoCell(1, 1, "10");
    TypeIntoCell(2, 1, "100");
    TypeIntoCell(1, 2, "20");
    TypeIntoCell(2, 2, "300");
    TypeIntoCell(1, 4, "30");  // after the empty row C: not read, as by the calculation
    TypeIntoCell(2, 4, "400");
    ClickCell(1, 1);
    QTest::keyClick(Grid().viewport(), Qt::Key_M, Qt::ControlModifier);

    std::unique_ptr<PlannerWindow> planner(OpenPlanner());
    ASSERT_TRUE(planner);
    planner->setAttribute(Qt::WA_DeleteOnClose, false);
    const PlannerTexts texts = planner->Texts();
    ASSERT_GE(texts.Stock.size(), 1u);
    // 510 / 305: A gives 30 strips a coil (501.6 kg), B 15 (501.6 kg); each order at +10 %
    // needs one coil: 1 + 1, and one more.
    EXPECT_EQ(texts.Stock[0], (TextRow{"", "305", "510", "3", ""}));
    ASSERT_GE(texts.Orders.size(), 3u);
    EXPECT_EQ(texts.Orders[0], (TextRow{"A", "10", "100", "", "0", "10"}));
    EXPECT_EQ(texts.Orders[1], (TextRow{"B", "20", "300", "", "0", "10"}));
    EXPECT_TRUE(IsBlankRow(texts.Orders[2]));
    // The main window itself is left as it was.
    EXPECT_EQ(Cell(1, 3), "");
    EXPECT_TRUE(m_boxes->Shown.empty());
}

TEST(MainWindowJobTest, DefaultsAndEnoughCoilsForTheOrders) {
    MemoryTableWindow window;
    window.SetEditWeightText("1000");
    window.SetEditWidthText("1000");
    window.SetCellText(1, 1, "");  // the calculation's defaults: width 10, weight 100
    window.SetCellText(2, 1, "0");
    window.SetCellText(1, 2, "300");
    window.SetCellText(2, 2, "5000");
    const PlannerTexts texts = MainWindowJob(window);
    ASSERT_EQ(texts.Orders.size(), 2u);
    EXPECT_EQ(texts.Orders[0], (TextRow{"A", "10", "100", "", "0", "10"}));
    // B: 3 strips a coil of 1000 kg on 1000 mm give 900 kg; 5500 kg need 7 coils. A: 99 strips
    // give 990 kg, one coil. With one more: 9.
    EXPECT_EQ(texts.Stock, (std::vector<TextRow>{{"", "1000", "1000", "9", ""}}));

    // A master coil that does not read: one coil more than the orders, for the user to fix.
    window.SetEditWidthText("x");
    EXPECT_EQ(MainWindowJob(window).Stock[0], (TextRow{"", "x", "1000", "3", ""}));
}

TEST(PlannerSizeTest, TheWindowKeepsItsSizeBetweenRuns) {
    QSettings(QSettings::UserScope, kApplicationTitle, kApplicationTitle)
        .remove(PlannerWindow::kSizeKey);
    {
        PlannerWindow planner;
        planner.show();
        planner.resize(900, 640);
        planner.close();
    }
    PlannerWindow again;
    EXPECT_EQ(again.size(), QSize(900, 640));
}

}  // namespace
}  // namespace slivra::test
