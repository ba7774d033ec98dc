#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "calc/CalcClick.h"
#include "calc/table/DiagramImages.h"
#include "calc/table/WindowState.h"
#include "tests/support/CallLogCoilImage.h"
#include "tests/support/ScopedDecimalSeparator.h"

namespace slivra {

// A headless window at its start state (master coil 510 / 305) whose ten views record into
// one shared log.
struct RecordingWindow {
    RecordingWindow() {
        for (const std::string& name : DiagramImageNames()) {
            Images.emplace_back(name, Log);
            State.BindImage(name, Images.back());
        }
    }
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    WindowState State;
    std::vector<std::string> Log;
    std::deque<CallLogCoilImage> Images;
};

// The ten Clear calls that start every click, in their order.
inline std::vector<std::string> ClearCalls() {
    std::vector<std::string> calls;
    for (const std::string& name : DiagramImageNames()) {
        calls.push_back(name + " Clear");
    }
    return calls;
}

// A recording window for one test, with the decimal separator "." for the test and
// restored afterwards.
class CalcFixture : public ::testing::Test {
  protected:
    void SetRow(int row, const std::string& width, const std::string& weight) {
        m_state.SetCellText(1, row, width);
        m_state.SetCellText(2, row, weight);
    }
    void SetMaster(const std::string& weight, const std::string& width) {
        m_state.SetEditWeightText(weight);
        m_state.SetEditWidthText(width);
    }
    std::string Cell(int col, int row) const { return m_state.CellText(col, row); }

    // The click, with the log of an earlier click dropped first.
    void Click() {
        m_log.clear();
        Button_CalcClick(m_state);
    }

    // The log without the ten Clear calls that start every click.
    std::vector<std::string> Drawing() const {
        std::vector<std::string> calls;
        for (const std::string& call : m_log) {
            if (!call.ends_with(" Clear")) {
                calls.push_back(call);
            }
        }
        return calls;
    }

  private:
    test::ScopedDecimalSeparator m_separator{'.'};
    RecordingWindow m_window;

  protected:
    WindowState& m_state = m_window.State;
    std::vector<std::string>& m_log = m_window.Log;
};

}  // namespace slivra
