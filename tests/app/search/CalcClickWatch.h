#pragma once

// What the tests of the calculate click beside the window look at: the click watched from the
// window's event loop while it runs, and what a calculation leaves in the window.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/search/SearchProgressWindow.h"
#include "app/widgets/DiagramView.h"
#include "app/widgets/StringGrid.h"
#include "app/window/FormSlivra.h"
#include "diagram/RasterCanvas.h"

namespace slivra::test {

// Clicks the calculate button and calls tick every 5 ms while the click runs, with the time
// since the click began; returns how long the click took.
inline std::chrono::milliseconds ClickWatching(
    FormSlivra& window, const std::function<void(std::chrono::milliseconds)>& tick) {
    QElapsedTimer clock;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout,
                     [&] { tick(std::chrono::milliseconds(clock.elapsed())); });
    timer.start(5);
    clock.start();
    window.Button_Calc()->click();
    return std::chrono::milliseconds(clock.elapsed());
}

// What a calculation leaves in the window: every cell, the memo, the ten pictures.
struct WindowOutcome {
    std::vector<std::string> Cells;
    QString Memo;
    std::vector<QImage> Pictures;

    static WindowOutcome Of(FormSlivra& window) {
        WindowOutcome outcome;
        for (int row = 0; row < 6; ++row) {
            for (int col = 0; col < 9; ++col) {
                outcome.Cells.push_back(window.StringGrid1()->CellText(col, row));
            }
        }
        outcome.Memo = window.Memo1()->toPlainText();
        for (int plan = 1; plan <= 5; ++plan) {
            for (int coil = 1; coil <= 2; ++coil) {
                outcome.Pictures.push_back(window.Image(plan, coil)->Image().Picture());
            }
        }
        return outcome;
    }
    bool operator==(const WindowOutcome&) const = default;
};

// The records the ten views keep for the cutting sheet, each drawn on a canvas of its size
// (a null image for a view without a drawing).
inline std::vector<QImage> RecordPictures(FormSlivra& window) {
    std::vector<QImage> pictures;
    for (int plan = 1; plan <= 5; ++plan) {
        for (int coil = 1; coil <= 2; ++coil) {
            const RecordedCoilImage& record = window.Image(plan, coil)->Record();
            if (!record.HasPicture()) {
                pictures.emplace_back();
                continue;
            }
            RasterCanvas canvas(record.ViewSize());
            record.Record().DrawOn(canvas);
            pictures.push_back(canvas.Image());
        }
    }
    return pictures;
}

// Each way of cancelling a calculation beside the window, and when it comes.
struct CancelWay {
    const char* Name;
    std::chrono::milliseconds At;
    std::function<void(FormSlivra&, SearchProgressWindow*)> Cancel;
};

inline void PrintTo(const CancelWay& way, std::ostream* out) { *out << way.Name; }

inline std::vector<CancelWay> CancelWays() {
    using std::chrono::milliseconds;
    return {CancelWay{"CancelButton", milliseconds(400),
                      [](FormSlivra&, SearchProgressWindow* progress) {
                          ASSERT_TRUE(progress && progress->isVisible());
                          QTest::mouseClick(progress->CancelButton(), Qt::LeftButton);
                      }},
            CancelWay{"EscapeInTheProgressWindow", milliseconds(400),
                      [](FormSlivra&, SearchProgressWindow* progress) {
                          ASSERT_TRUE(progress && progress->isVisible());
                          QTest::keyClick(progress->CancelButton(), Qt::Key_Escape);
                      }},
            CancelWay{"ProgressWindowClosed", milliseconds(400),
                      [](FormSlivra&, SearchProgressWindow* progress) {
                          ASSERT_TRUE(progress && progress->isVisible());
                          progress->close();
                      }},
            // Without the application's event loop, so that only the window's closing stops it.
            CancelWay{"MainWindowClosed", milliseconds(400),
                      [](FormSlivra& window, SearchProgressWindow*) { window.close(); }},
            CancelWay{"EscapeInTheMainWindowBeforeTheProgressWindow", milliseconds(100),
                      [](FormSlivra& window, SearchProgressWindow*) {
                          QTest::keyClick(window.StringGrid1(), Qt::Key_Escape);
                      }}};
}

// Closing the window with typed rows asks whether to save them (answered No by the recording
// boxes), whether or not a calculation runs; no other box may show.
inline bool NoBoxButTheSaveQuestion(const std::vector<MessageBoxRequest>& shown) {
    return std::all_of(shown.begin(), shown.end(), [](const MessageBoxRequest& box) {
        return box.Text == "规格表已修改，是否保存？";
    });
}

}  // namespace slivra::test
