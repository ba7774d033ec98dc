#pragma once

#include <QImage>
#include <QSize>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "calc/report/PlanFigures.h"
#include "calc/search/SearchControl.h"
#include "calc/table/WindowState.h"
#include "diagram/RecordedCoilImage.h"
#include "tablefile/TableFileWindow.h"

namespace slivra {

// One job without a window: the window's state in memory, starting as the window starts,
// with its ten diagram views kept as drawings. It is loaded from a table file and calculated
// by the very load and calculation that the window's buttons run, so the command line and the
// cutting sheet give what the window gives.
class Job {
  public:
    // The size of a diagram view on the window's tabs.
    static constexpr QSize kDiagramViewSize{424, 198};

    explicit Job(QSize diagramViewSize = kDiagramViewSize);
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    WindowState& State() { return m_state; }
    const WindowState& State() const { return m_state; }
    // The view of a plan's coil (1 to 5, 1 or 2).
    const RecordedCoilImage& Image(int plan, int coil) const;

    // The inputs of another window: both master coil boxes and the width and weight cells
    // of rows 1 to 5.
    void TakeInputs(const TableFileWindow& window);

    // What a window shows: its inputs, every cell of rows 1 to 5, its memo, the drawing of
    // each diagram view (shown(plan, coil)) and the figures of its plans, as a calculation
    // there left them.
    void TakeShown(const SpecTableWindow& window, const std::string& memo,
                   const std::function<const RecordedCoilImage&(int plan, int coil)>& shown,
                   std::vector<PlanFigures> plans);

    // The load button's load of the file at path (LoadTableFile); throws as it does.
    void Load(const std::string& path);
    // The calculate button's calculation (Button_CalcClick); throws as it does.
    void Calculate(const SearchControl& control = {});
    // The figures of the plans the last calculation reported; none before one, or after one
    // that failed.
    const std::vector<PlanFigures>& Plans() const { return m_plans; }

  private:
    WindowState m_state;
    std::array<std::unique_ptr<RecordedCoilImage>, 10> m_images;
    std::vector<PlanFigures> m_plans;
};

// The background picture of every coil diagram, 400 x 200.
QImage DiagramBackground();

}  // namespace slivra
