#pragma once

// The stock planning window on the offscreen platform with the main window's recording
// stand-ins for the desktop, and the planner given (the real one unless a test stands in).

#include <QTest>
#include <string>
#include <utility>
#include <vector>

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

    // No run that a test stopped outlives it.
    ~PlannerFixture() override { WaitForStoppedPlanRuns(); }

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

    // Three coil sizes, one of them of a decimal width, and four orders; proved optimal within
    // a second, by the planner's work limits rather than its clock.
    static PlannerTexts ThreeSizesFourOrders() {
        PlannerTexts texts;
        texts.Stock = {{"S1", "1250", "10000", "20", ""},
                       {"S2", "1000", "8000", "20", ""},
                       {"S3", "1524.5", "12000", "20", ""}};
        texts.Orders = {{"A", "125.5", "6000", "", "0", "10"},
                        {"B", "310", "9000", "", "0", "10"},
                        {"C", "95", "3000", "", "0", "10"},
                        {"D", "240", "", "24", "", ""}};
        texts.Line = {"4", "", "", ""};
        return texts;
    }

    // Three coil sizes and twelve orders, ten by weight (−0 % / +10 %) and two by strips; the
    // line cuts strips of 30 mm and more, 24 a coil, with 6 mm of trim at least. The real
    // planner ends it with a gap.
    static PlannerTexts ThreeSizesTwelveOrders() {
        PlannerTexts texts;
        texts.Stock = {{"S1", "1250", "5000", "20", ""},
                       {"S2", "1000", "4000", "12", ""},
                       {"S3", "1524", "6100", "10", ""}};
        texts.Orders = {{"A", "125", "7500", "", "0", "10"},  {"B", "310", "18600", "", "0", "10"},
                        {"C", "95", "5700", "", "0", "10"},   {"D", "240", "", "24", "", ""},
                        {"E", "180", "10800", "", "0", "10"}, {"F", "62.5", "3750", "", "0", "10"},
                        {"G", "410", "24600", "", "0", "10"}, {"H", "150", "9000", "", "0", "10"},
                        {"I", "88", "5280", "", "0", "10"},   {"J", "205", "12300", "", "0", "10"},
                        {"K", "330", "19800", "", "0", "10"}, {"L", "75", "", "60", "0", "10"}};
        texts.Line = {"6", "", "24", "30"};
        return texts;
    }

    // The three coil sizes and twelve orders, with fourteen orders more (by weight, −0 % / +10 %)
    // and about twice the coils: the real planner takes seconds on it.
    static PlannerTexts ThreeSizesTwentySixOrders() {
        PlannerTexts texts = ThreeSizesTwelveOrders();
        texts.Stock = {{"S1", "1250", "5000", "50", ""},
                       {"S2", "1000", "4000", "30", ""},
                       {"S3", "1524", "6100", "25", ""}};
        const std::vector<std::pair<const char*, const char*>> more = {
            {"113", "6780"},  {"47.5", "2850"}, {"267", "16020"}, {"139", "8340"}, {"58", "3480"},
            {"191", "11460"}, {"356", "21360"}, {"81", "4860"},   {"97", "5820"},  {"222", "13320"},
            {"71", "4260"},   {"163", "9780"},  {"289", "17340"}, {"54", "3240"}};
        for (std::size_t i = 0; i < more.size(); ++i) {
            texts.Orders.push_back(
                {"M" + std::to_string(i + 1), more[i].first, more[i].second, "", "0", "10"});
        }
        return texts;
    }

    std::shared_ptr<RecordingMessageBoxes> m_boxes = std::make_shared<RecordingMessageBoxes>();
    std::shared_ptr<ScriptedFileDialogs> m_dialogs = std::make_shared<ScriptedFileDialogs>();
    std::shared_ptr<RecordingPrinter> m_printer = std::make_shared<RecordingPrinter>();
    std::unique_ptr<PlannerWindow> m_window;
};

}  // namespace slivra::test
