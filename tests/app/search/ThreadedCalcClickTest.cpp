// The calculate click with its plan search beside the window: the events go on meanwhile, a
// long search gets the progress window (at 100.00% as it ends), every way of cancelling ends the
// click as a silent EAbort, closing the window quits, the search's error reaches the error dialog,
// and a run to the end gives what the click run in one go gives. The search is a stand-in that runs
// until the test releases it, publishing a growing progress figure.
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "app/input/DecimalSeparatorSync.h"
#include "app/search/SearchProgressWindow.h"
#include "app/search/WorkThread.h"
#include "app/widgets/DiagramView.h"
#include "calc/CalcClick.h"
#include "calc/number/DecimalSeparator.h"
#include "calc/number/Errors.h"
#include "calc/search/PlanSearch.h"
#include "tests/app/search/CalcClickWatch.h"
#include "tests/app/search/ShownProgress.h"
#include "tests/app/window/WindowFixture.h"

namespace slivra::test {
namespace {

using std::chrono::milliseconds;

struct SlowSearchState {
    std::atomic<bool> Released{false};  // the search then runs SearchPlans and returns
    std::atomic<bool> Fails{false};     // the search then throws EOverflow
    std::atomic<int> Started{0};
    std::atomic<int> Stopped{0};  // ended by the stop request
    std::atomic<int> Ended{0};    // returned or threw, whichever way
};

PlanSearchFunction SlowSearch(const std::shared_ptr<SlowSearchState>& state) {
    return [state](const PlanSearchInput& input, const SearchControl& control) {
        ++state->Started;
        struct EndMark {
            SlowSearchState& State;
            ~EndMark() { ++State.Ended; }
        } mark{*state};
        const auto start = std::chrono::steady_clock::now();
        while (!state->Released) {
            if (control.Stop.stop_requested()) {
                ++state->Stopped;
                throw EAbort();
            }
            if (state->Fails) {
                throw EOverflow();
            }
            if (control.Progress) {
                const std::chrono::duration<double> run = std::chrono::steady_clock::now() - start;
                control.Progress->store(std::min(0.99, run.count() / 2));
            }
            std::this_thread::sleep_for(milliseconds(1));
        }
        // Without the figure, which stays below 0.99 to the end: a bar at 100.00% comes from
        // the wait alone.
        return SearchPlans(input, SearchControl{control.Stop, nullptr});
    };
}

// Rows A 10/100, B 20/300, C 30/400 on the 510 / 305 coil: two coils, five plans.
void TypeThreeRows(StringGrid& grid) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"10", "100"}, {"20", "300"}, {"30", "400"}};
    for (int row = 1; row <= 3; ++row) {
        grid.SetCellText(1, row, rows[row - 1].first);
        grid.SetCellText(2, row, rows[row - 1].second);
    }
}

// Made before the window, which takes the search.
struct SlowSearchHolder {
    std::shared_ptr<SlowSearchState> m_search = std::make_shared<SlowSearchState>();
};

class ThreadedCalcClick : protected SlowSearchHolder, public WindowFixture<> {
  protected:
    ThreadedCalcClick() : WindowFixture(SlowSearch(m_search)) { TypeThreeRows(Grid()); }

    SearchProgressWindow* ProgressWindow() { return m_window->findChild<SearchProgressWindow*>(); }
    bool ProgressWindowShown() { return ProgressWindow() && ProgressWindow()->isVisible(); }

    milliseconds ClickWatching(const std::function<void(milliseconds)>& tick) {
        return test::ClickWatching(Window(), tick);
    }

    // A first click run to its end, so that the diagrams, plan columns and memo hold a
    // report; then row B's weight changed, so that a second click writes a new count.
    WindowOutcome CalculateOnceThenChangeRowB() {
        m_search->Released = true;
        Window().Button_Calc()->click();
        WindowOutcome first = WindowOutcome::Of(Window());
        EXPECT_TRUE(Window().Image(5, 2)->Image().HasPicture());
        Grid().SetCellText(2, 2, "200");
        m_search->Released = false;
        return first;
    }
};

TEST_F(ThreadedCalcClick, EventsGoOnAndTheProgressWindowShowsGrowingProgress) {
    Window().Memo1()->setPlainText("earlier report");
    int ticks = 0;
    std::vector<int> barValues;
    bool inputIgnored = false;
    const milliseconds took = ClickWatching([&](milliseconds at) {
        ++ticks;
        // Before the search the counts are written; the memo and plan columns wait for it.
        EXPECT_EQ(Grid().CellText(3, 2), "9");
        EXPECT_EQ(Grid().CellText(4, 1), "");
        EXPECT_EQ(Window().Memo1()->toPlainText(), "earlier report");
        if (ProgressWindowShown()) {
            EXPECT_GE(at, milliseconds(300)) << "a window too early";
            barValues.push_back(ProgressWindow()->Bar()->value());
            // The time the search has run stands beside the bar, from 0:00 on.
            EXPECT_TRUE(ProgressWindow()->Elapsed()->text().contains("0:0"))
                << ProgressWindow()->Elapsed()->text().toStdString();
        }
        if (at > milliseconds(400) && !inputIgnored) {
            // The main window takes no input meanwhile.
            QTest::mouseClick(Window().Button_Copy(), Qt::LeftButton);
            QTest::keyClick(&Grid(), Qt::Key_5);
            EXPECT_TRUE(m_clipboard->Texts.empty());
            inputIgnored = true;
        }
        if (at > milliseconds(700)) {
            m_search->Released = true;
        }
    });

    EXPECT_GE(took, milliseconds(700));
    EXPECT_GT(ticks, 20) << "the event loop ran during the search";
    ASSERT_GE(barValues.size(), 2u);
    EXPECT_GT(barValues.back(), barValues.front());
    EXPECT_TRUE(std::is_sorted(barValues.begin(), barValues.end()));
    EXPECT_FALSE(ProgressWindowShown()) << "gone when the search ends";
}

// Another of the program's windows open when the click begins (the stock planning window,
// say) takes no input meanwhile either: a run started there would hold this click's end (and
// its cancel) until that run ended, and this one would hold that one's. A window that opens
// meanwhile, such as a closing window's question, takes its input.
TEST_F(ThreadedCalcClick, OtherWindowsOpenByThenTakeNoInputMeanwhile) {
    QPushButton other("other window");
    other.show();
    int otherClicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
    std::unique_ptr<QPushButton> question;
    int questionClicks = 0;
    ClickWatching([&](milliseconds at) {
        if (at > milliseconds(100) && !question) {
            QTest::mouseClick(&other, Qt::LeftButton);
            QTest::keyClick(&other, Qt::Key_Space);
            question = std::make_unique<QPushButton>("question");
            question->show();
            QObject::connect(question.get(), &QPushButton::clicked, [&] { ++questionClicks; });
            QTest::mouseClick(question.get(), Qt::LeftButton);
            m_search->Released = true;
        }
    });
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(questionClicks, 1);
    EXPECT_FALSE(Window().Memo1()->toPlainText().isEmpty()) << "the click ran to its end";

    // Once the click has ended, the other window takes its input again.
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(ThreadedCalcClick, ProgressWindowTexts) {
    QString title, text, button;
    ClickWatching([&](milliseconds) {
        if (ProgressWindowShown() && title.isEmpty()) {
            title = ProgressWindow()->windowTitle();
            text = ProgressWindow()->Text()->text();
            button = ProgressWindow()->CancelButton()->text();
            EXPECT_EQ(ProgressWindow()->parentWidget(), &Window());
            m_search->Released = true;
        }
    });
    EXPECT_EQ(title, QString::fromUtf8("正在计算"));
    EXPECT_EQ(text, QString::fromUtf8("正在计算方案…"));
    EXPECT_EQ(button, QString::fromUtf8("取消"));
}

// As the search ends, the bar is painted at 100.00% with the time it took before the progress
// window closes, whatever figure the search gave last. A cancelled search's bar stays where it
// came to.
TEST_F(ThreadedCalcClick, TheBarShows100PercentAsTheSearchEnds) {
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "ended");
        m_search->Released = false;
        ShownProgress shown;
        ClickWatching([&](milliseconds at) {
            shown.Watch(Window());
            if (at > milliseconds(500) && ProgressWindowShown() && !shown.Painted().empty()) {
                if (cancelled) {
                    ProgressWindow()->CancelButton()->click();
                } else {
                    m_search->Released = true;
                }
            }
        });
        ASSERT_GE(shown.Painted().size(), 2u);
        const ShownProgress::Shown& last = shown.Painted().back();
        EXPECT_EQ(last.Bar == "100.00%", !cancelled) << last.Bar.toStdString();
        EXPECT_TRUE(last.Elapsed.startsWith(QString::fromUtf8("已用时间 0:0")))
            << last.Elapsed.toStdString();
        const ShownProgress::Shown& before = shown.Painted()[shown.Painted().size() - 2];
        EXPECT_NE(before.Bar, "100.00%") << "not before the end";
        EXPECT_FALSE(ProgressWindowShown());
    }
}

TEST_F(ThreadedCalcClick, QuickSearchShowsNoWindow) {
    bool shown = false;
    ClickWatching([&](milliseconds at) {
        shown = shown || ProgressWindowShown();
        if (at > milliseconds(150)) {
            m_search->Released = true;
        }
    });
    EXPECT_FALSE(shown);
    EXPECT_EQ(m_search->Ended, 1);
    EXPECT_NE(Window().Memo1()->toPlainText(), "");
}

TEST_F(ThreadedCalcClick, RunToTheEndGivesWhatTheClickInOneGoGives) {
    ClickWatching([&](milliseconds at) {
        if (at > milliseconds(400)) {
            m_search->Released = true;
        }
    });
    EXPECT_TRUE(m_boxes->Shown.empty());

    FormSlivra reference{WindowServices{m_boxes}};
    TypeThreeRows(*reference.StringGrid1());
    slivra::Button_CalcClick(reference.State());
    const WindowOutcome expected = WindowOutcome::Of(reference);
    ASSERT_TRUE(expected.Pictures[9].isNull() == false);
    EXPECT_EQ(WindowOutcome::Of(Window()), expected);
}

class ThreadedCalcClickCancel : public ThreadedCalcClick,
                                public ::testing::WithParamInterface<CancelWay> {};

TEST_P(ThreadedCalcClickCancel, EndsTheClickSilentlyKeepingTheReport) {
    const WindowOutcome first = CalculateOnceThenChangeRowB();

    std::optional<milliseconds> cancelledAt;
    const milliseconds took = ClickWatching([&](milliseconds at) {
        if (!cancelledAt && at >= GetParam().At) {
            cancelledAt = at;
            GetParam().Cancel(Window(), ProgressWindow());
        }
    });

    ASSERT_TRUE(cancelledAt);
    EXPECT_LT(took - *cancelledAt, milliseconds(100));
    EXPECT_EQ(m_search->Stopped, 1);
    EXPECT_EQ(m_search->Ended, 2) << "the search's thread ended with the click";
    EXPECT_TRUE(NoBoxButTheSaveQuestion(m_boxes->Shown));
    EXPECT_FALSE(ProgressWindowShown());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The diagrams cleared, the table normalised with the new count, the rest as it was.
    const WindowOutcome after = WindowOutcome::Of(Window());
    for (const QImage& picture : after.Pictures) {
        EXPECT_TRUE(picture.isNull());
    }
    EXPECT_EQ(Grid().CellText(3, 2), "6");
    WindowOutcome expected = first;
    expected.Cells[2 * 9 + 2] = "200";
    expected.Cells[2 * 9 + 3] = "6";
    expected.Pictures = after.Pictures;
    EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(Ways, ThreadedCalcClickCancel, ::testing::ValuesIn(CancelWays()),
                         [](const ::testing::TestParamInfo<CancelWay>& info) {
                             return info.param.Name;
                         });

TEST_F(ThreadedCalcClick, ClosingTheWindowQuitsTheApplication) {
    const WindowOutcome first = CalculateOnceThenChangeRowB();
    const int started = m_search->Started;

    bool clickEnded = false;
    QElapsedTimer sinceClose;
    QTimer::singleShot(0, [&] {
        Window().Button_Calc()->click();
        clickEnded = true;
    });
    QTimer::singleShot(400, [&] {
        EXPECT_TRUE(ProgressWindowShown());
        sinceClose.start();
        Window().close();
    });
    // Only a test that fails ends this way.
    QTimer failed;
    failed.setSingleShot(true);
    QObject::connect(&failed, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    failed.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_TRUE(clickEnded);
    EXPECT_LT(sinceClose.elapsed(), 100);
    EXPECT_EQ(m_search->Started, started + 1);
    EXPECT_EQ(m_search->Stopped, 1);
    EXPECT_EQ(m_search->Ended, m_search->Started) << "the search's thread was joined";
    EXPECT_FALSE(Window().isVisible());
    EXPECT_TRUE(NoBoxButTheSaveQuestion(m_boxes->Shown));
    const WindowOutcome after = WindowOutcome::Of(Window());
    EXPECT_EQ(after.Memo, first.Memo) << "nothing written after the window closed";
    EXPECT_EQ(Grid().CellText(4, 1), first.Cells[1 * 9 + 4]);
}

TEST_F(ThreadedCalcClick, SearchErrorReachesTheErrorDialog) {
    Window().Memo1()->setPlainText("earlier report");
    ClickWatching([&](milliseconds at) {
        if (at > milliseconds(350)) {
            m_search->Fails = true;
        }
    });
    ASSERT_EQ(m_boxes->Shown.size(), 1u);
    EXPECT_EQ(m_boxes->Shown[0].Text, "Floating point overflow.");
    EXPECT_FALSE(m_boxes->BusyWhenShown[0]);
    EXPECT_EQ(Window().Memo1()->toPlainText(), "earlier report");
    EXPECT_FALSE(ProgressWindowShown());
}

TEST_F(ThreadedCalcClick, RegionalSettingsChangeTakesEffectAfterTheSearch) {
    const char fromSettings = SeparatorFromDecimalPoint(QLocale::system().decimalPoint());
    const char meanwhile = fromSettings == '.' ? ',' : '.';
    SetDecimalSeparator(meanwhile);
    bool posted = false;
    ClickWatching([&](milliseconds at) {
        // Once, at the first look after 50 ms: a slow build may look less often than that.
        if (at > milliseconds(50) && !posted) {
            posted = true;
            QCoreApplication::postEvent(QCoreApplication::instance(),
                                        new QEvent(QEvent::LocaleChange));
        }
        EXPECT_EQ(DecimalSeparator(), meanwhile);
        if (at > milliseconds(200)) {
            m_search->Released = true;
        }
    });
    EXPECT_TRUE(posted);
    EXPECT_TRUE(Window().Memo1()->toPlainText().contains(QString("0") + QChar(meanwhile) + "9836"));
    QCoreApplication::processEvents();
    EXPECT_EQ(DecimalSeparator(), fromSettings);
    SetDecimalSeparator('.');
}

TEST(ThreadedSearchThread, GoingAwayStopsTheSearchAndWaitsForIt) {
    auto state = std::make_shared<SlowSearchState>();
    {
        WorkThread thread([&state](std::stop_token stop) {
            SlowSearch(state)(PlanSearchInput{}, SearchControl{std::move(stop)});
        });
        while (state->Started == 0) {
            std::this_thread::yield();
        }
        EXPECT_FALSE(thread.Ended());
    }
    EXPECT_EQ(state->Stopped, 1);
    EXPECT_EQ(state->Ended, 1);
}

}  // namespace
}  // namespace slivra::test
