#pragma once

#include <functional>
#include <map>
#include <stop_token>
#include <string>
#include <vector>

#include "calc/table/CalcWindow.h"
#include "calc/table/WindowState.h"
#include "diagram/RecordedCoilImage.h"

namespace slivra {

class ControlsWindow;

// The window as a calculation beside it sees it: a copy of every cell, both master coil boxes
// and the ten diagram views' drawings, taken at construction. The calculation reads and
// writes the copy and touches no control, so it may run on another thread; its views draw as
// records in the views' sizes. Its writes wait, in the order they came, until WriteOn makes
// them on the window: a calculation given up is never written there.
class CalcWindowCopy final : public CalcWindow {
  public:
    explicit CalcWindowCopy(const ControlsWindow& window);
    CalcWindowCopy(const CalcWindowCopy&) = delete;
    CalcWindowCopy& operator=(const CalcWindowCopy&) = delete;

    std::string CellText(int col, int row) const override;
    void SetCellText(int col, int row, const std::string& text) override;
    std::string EditWeightText() const override;
    std::string EditWidthText() const override;
    void SetEditWeightText(const std::string& text) override;
    void SetEditWidthText(const std::string& text) override;
    void SetMemoText(const std::string& text) override;
    CoilImage& FindImage(const std::string& name) override;

    // From now on each drawing operation on a view looks at stop first and throws EAbort once
    // a stop is requested: a calculation beside the window ends soon after it is cancelled.
    void StopDrawingOn(std::stop_token stop);

    // Makes on window the writes not yet made there, in the order they came, then gives each
    // view drawn on since the drawing it now has.
    void WriteOn(ControlsWindow& window);

  private:
    // One view of the copy: its drawing and whether it changed since the last WriteOn.
    class View final : public CoilImage {
      public:
        View(const RecordedCoilImage& drawing, const std::stop_token& stop);

        void ClearPicture() override;
        void BeginCoilDiagram() override;
        void DrawCoilTitle(int plan, int coil) override;
        std::int32_t DrawStripGroup(const StripGroup& group) override;

        RecordedCoilImage Drawing;
        bool Changed = false;

      private:
        // Throws EAbort once a stop is requested; otherwise marks the drawing changed.
        void Change();

        const std::stop_token& m_stop;
    };

    void Write(std::function<void(ControlsWindow&)> write);

    WindowState m_state;
    std::vector<std::function<void(ControlsWindow&)>> m_writes;
    std::stop_token m_stop;
    std::map<std::string, View> m_views;
};

}  // namespace slivra
