#pragma once

// The stock planning window on the offscreen platform with the main window's recording
// stand-ins for the desktop, and the planner given (the real one unless a test stands in).

#include <QTest>

#include "app/planner/PlannerWindow.h"
#include "tests/app/window/WindowFixture.h"

namespace slivra::test {

class PlannerFixture : public ::testing::Test {
  protected:
    explicit PlannerFixture(PlanFunction planner = {}) {
        PlannerServices services;
        services.Desktop.Boxes = m_boxes;
        services.Desktop.Dialogs = m_dialogs;
        services.Desktop.Printer = m_printer;
        if (planner) {
            services.Planner = std::move(planner);
        }
        m_window = std::make_unique<PlannerWindow>(services);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    PlannerWindow& Window() { return *m_window; }

    // The job: stock 1000 mm, 1000 kg, 5 coils; order A of 6 strips of 300 mm with no upper
    // limit. Three strips fit a coil beside the least trim of 2, so two coils make it,
    // each cut 3 x 300 with 100 mm of trim: knives at 50, 350, 650 and 950.
    static PlannerTexts SmallJob() {
        PlannerTexts texts;
        texts.Stock = {{"S1", "1000", "1000", "5", ""}};
        texts.Orders = {{"A", "300", "", "6", "", ""}};
        return texts;
    }

    std::shared_ptr<RecordingMessageBoxes> m_boxes = std::make_shared<RecordingMessageBoxes>();
    std::shared_ptr<ScriptedFileDialogs> m_dialogs = std::make_shared<ScriptedFileDialogs>();
    std::shared_ptr<RecordingPrinter> m_printer = std::make_shared<RecordingPrinter>();
    std::unique_ptr<PlannerWindow> m_window;
};

}  // namespace slivra::test
