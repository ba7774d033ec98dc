// The calculate click when the order fits on one coil: its report and diagrams are written
// beside the window as the plan search is, on a copy of the window. The events go on
// meanwhile, a long one gets the progress window, a cancel leaves the window as it was before
// the click, and a run to its end leaves what the click in one go leaves, for the tables that
// draw a hundred million strips too. The slow report is a stand-in that keeps drawing on the
// copy's first view (which looks at the stop request) until the test releases it, then writes
// the real report.
#include <QCoreApplication>
#include <QLineEdit>
#include <QThread>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "app/search/SearchProgressWindow.h"
#include "calc/CalcClick.h"
#include "calc/number/Errors.h"
#include "calc/table/DiagramImages.h"
#include "tests/app/search/CalcClickWatch.h"
#include "tests/app/window/WindowFixture.h"

namespace slivra::test {
namespace {

using std::chrono::milliseconds;

struct SlowReportState {
    std::atomic<bool> Released{false};
    std::atomic<int> Started{0};
    std::atomic<int> Stopped{0};  // ended by the stop request
    std::atomic<int> Ended{0};    // returned or threw, whichever way
    std::atomic<bool> OnTheWindowThread{false};
};

// A click on the window's own thread would never see the release, which the test gives from
// the window's event loop: the stand-in then gives up waiting after this long.
constexpr milliseconds kLongestWait{3000};

ReportFunction SlowOneCoilReport(const std::shared_ptr<SlowReportState>& state) {
    return [state](CalcWindow& window, const ReportStep& step, const PlanSearchRunner& runSearch) {
        if (step.Search) {
            return WriteReport(window, step, runSearch);
        }
        ++state->Started;
        struct EndMark {
            SlowReportState& State;
            ~EndMark() { ++State.Ended; }
        } mark{*state};
        state->OnTheWindowThread =
            QThread::currentThread() == QCoreApplication::instance()->thread();
        const auto start = std::chrono::steady_clock::now();
        while (!state->Released && std::chrono::steady_clock::now() - start < kLongestWait) {
            // The click cleared this view before the report: clearing it again changes nothing.
            try {
                window.FindImage(DiagramImageName(1, 1)).ClearPicture();
            } catch (const EAbort&) {
                ++state->Stopped;
                throw;
            }
            std::this_thread::sleep_for(milliseconds(1));
        }
        return WriteReport(window, step, runSearch);
    };
}

// Made before the window, which takes the report.
struct SlowReportHolder {
    std::shared_ptr<SlowReportState> m_report = std::make_shared<SlowReportState>();
};

class ThreadedOneCoil : protected SlowReportHolder, public WindowFixture<> {
  protected:
    // Rows A 10/100, B 20/300 on the 510 / 305 coil: one coil, "共1卷：利用率为: 0.7843…".
    ThreadedOneCoil() : WindowFixture({}, SlowOneCoilReport(m_report)) {
        Grid().SetCellText(1, 1, "10");
        Grid().SetCellText(2, 1, "100");
        Grid().SetCellText(1, 2, "20");
        Grid().SetCellText(2, 2, "300");
    }

    SearchProgressWindow* ProgressWindow() { return m_window->findChild<SearchProgressWindow*>(); }
    bool ProgressWindowShown() { return ProgressWindow() && ProgressWindow()->isVisible(); }

    // A first click run to its end, so that Image_11, column 4 and the memo hold a report;
    // then inputs the next click changes: row A's width "0" (which it makes "10") and row
    // B's weight, which changes B's count.
    void CalculateOnceThenChangeTheInputs() {
        m_report->Released = true;
        Window().Button_Calc()->click();
        ASSERT_EQ(Window().Memo1()->toPlainText().toStdString(),
                  "共1卷：利用率为: 0.7843；边料：65.7843");
        ASSERT_TRUE(Window().Image(1, 1)->Image().HasPicture());
        Grid().SetCellText(1, 1, "0");
        Grid().SetCellText(2, 2, "200");
        m_report->Released = false;
    }
};

TEST_F(ThreadedOneCoil, RunsBesideTheWindowAndEndsAsTheClickInOneGo) {
    CalculateOnceThenChangeTheInputs();
    const WindowOutcome before = WindowOutcome::Of(Window());
    int ticks = 0;
    bool progressShown = false;
    ClickWatching(Window(), [&](milliseconds at) {
        ++ticks;
        // Nothing of the calculation shows until it ends.
        EXPECT_EQ(WindowOutcome::Of(Window()), before);
        progressShown = progressShown || ProgressWindowShown();
        if (at > milliseconds(500)) {
            m_report->Released = true;
        }
    });
    EXPECT_GT(ticks, 20) << "the event loop ran during the report";
    EXPECT_TRUE(progressShown);
    EXPECT_FALSE(m_report->OnTheWindowThread);
    EXPECT_EQ(m_report->Ended, 2);
    EXPECT_TRUE(m_boxes->Shown.empty());

    FormSlivra reference{WindowServices{m_boxes}};
    for (int row = 1; row <= 2; ++row) {
        for (int col = 1; col <= 2; ++col) {
            reference.StringGrid1()->SetCellText(col, row, Cell(col, row));
        }
    }
    slivra::Button_CalcClick(reference.State());
    EXPECT_EQ(Cell(1, 1), "10");
    EXPECT_EQ(WindowOutcome::Of(Window()), WindowOutcome::Of(reference));
    EXPECT_EQ(RecordPictures(Window()), RecordPictures(reference));
}

class ThreadedOneCoilCancel : public ThreadedOneCoil,
                              public ::testing::WithParamInterface<CancelWay> {};

TEST_P(ThreadedOneCoilCancel, LeavesTheWindowAsItWasBeforeTheClick) {
    CalculateOnceThenChangeTheInputs();
    const WindowOutcome before = WindowOutcome::Of(Window());
    const std::vector<QImage> recordsBefore = RecordPictures(Window());

    std::optional<milliseconds> cancelledAt;
    const milliseconds took = ClickWatching(Window(), [&](milliseconds at) {
        if (!cancelledAt && at >= GetParam().At) {
            cancelledAt = at;
            GetParam().Cancel(Window(), ProgressWindow());
        }
    });

    ASSERT_TRUE(cancelledAt);
    EXPECT_LT(took - *cancelledAt, milliseconds(100));
    EXPECT_EQ(m_report->Stopped, 1);
    EXPECT_EQ(m_report->Ended, 2) << "the report's thread ended with the click";
    EXPECT_TRUE(NoBoxButTheSaveQuestion(m_boxes->Shown));
    EXPECT_FALSE(ProgressWindowShown());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The inputs as typed (row A's width not made "10"), the earlier counts, report and
    // diagrams, and the records the cutting sheet prints.
    EXPECT_EQ(Cell(1, 1), "0");
    EXPECT_EQ(WindowOutcome::Of(Window()), before);
    EXPECT_EQ(RecordPictures(Window()), recordsBefore);

    // The window stays usable: the same click, run to its end, writes the new count.
    m_report->Released = true;
    Window().Button_Calc()->click();
    EXPECT_EQ(Cell(1, 1), "10");
    EXPECT_EQ(Cell(3, 2), "6");
}

INSTANTIATE_TEST_SUITE_P(Ways, ThreadedOneCoilCancel, ::testing::ValuesIn(CancelWays()),
                         [](const ::testing::TestParamInfo<CancelWay>& info) {
                             return info.param.Name;
                         });

// A table typed into the window: the master coil and rows of width and weight, and the error
// its calculation ends with (empty when none).
struct TableCase {
    const char* Name;
    const char* Weight;
    const char* Width;
    std::vector<std::pair<const char*, const char*>> Rows;
    std::string Error;
};

void PrintTo(const TableCase& table, std::ostream* out) { *out << table.Name; }

class ThreadedCalcTables : public WindowFixture<>, public ::testing::WithParamInterface<TableCase> {
  protected:
    static void Type(FormSlivra& window, const TableCase& table) {
        window.Edit_Weight()->setText(table.Weight);
        window.Edit_Width()->setText(table.Width);
        for (std::size_t i = 0; i < table.Rows.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            window.StringGrid1()->SetCellText(1, row, table.Rows[i].first);
            window.StringGrid1()->SetCellText(2, row, table.Rows[i].second);
        }
    }
};

// The real report beside the window, after an earlier report: the cells, memo, pictures,
// records and error dialog of the click in one go.
TEST_P(ThreadedCalcTables, GiveWhatTheClickInOneGoGives) {
    const TableCase& table = GetParam();
    Type(Window(), {"Earlier", "510", "305", {{"30", "400"}}, ""});
    Window().Button_Calc()->click();
    Type(Window(), table);
    Window().Button_Calc()->click();

    std::vector<std::string> errors;
    for (const MessageBoxRequest& box : m_boxes->Shown) {
        errors.push_back(box.Text);
    }
    EXPECT_EQ(errors, table.Error.empty() ? std::vector<std::string>{}
                                          : std::vector<std::string>{table.Error});

    FormSlivra reference{WindowServices{m_boxes}};
    Type(reference, {"Earlier", "510", "305", {{"30", "400"}}, ""});
    slivra::Button_CalcClick(reference.State());
    Type(reference, table);
    try {
        slivra::Button_CalcClick(reference.State());
    } catch (const Exception&) {
        // The window's error dialog said which.
    }
    EXPECT_EQ(WindowOutcome::Of(Window()), WindowOutcome::Of(reference));
    EXPECT_EQ(RecordPictures(Window()), RecordPictures(reference));
    EXPECT_TRUE(Window().Image(1, 1)->Image().HasPicture());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ThreadedCalcTables,
    ::testing::Values(
        TableCase{"OneCoil", "510", "305", {{"10", "100"}, {"20", "300"}}, ""},
        TableCase{"NegativeMasterWidth",
                  "510",
                  "-305",
                  {{"20", "-1"}, {"10", "-1305"}, {"1", "-21474836"}},
                  ""},
        // 107374180 strips of width 1 on the coil of width -2550.
        TableCase{"AHundredMillionStrips",
                  "510",
                  "-2550",
                  {{"20", "-1"}, {"10", "-1305"}, {"1", "-21474836"}},
                  ""},
        // Fails in the drawing of row A, after the memo and row A's plan cell.
        TableCase{"FailsPartway",
                  "510",
                  "305",
                  {{"1e30", "1"}, {"10", "100"}},
                  "Invalid floating point operation."},
        // Two coils: the second coil of every plan holds over a hundred million strips.
        TableCase{"TwoCoilsOfAHundredMillionStrips",
                  "510",
                  "305",
                  {{"0", "2147483647"}, {"35", "100"}},
                  ""}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace slivra::test
