/*
 * Gives a calculation a snapshot of the window to work on and carries its results back later. The
 * text setters change m_state at once and queue the same change for the real window, while drawing
 * goes into a view's own record, which Change marks. WriteOn replays the queue, then hands over
 * the marked drawings.
 */
#include "app/window/CalcWindowCopy.h"

#include <utility>

#include "app/window/ControlsWindow.h"
#include "calc/number/Errors.h"
#include "calc/table/DiagramImages.h"
#include "calc/table/SpecTable.h"

namespace slivra {

// Fills m_state directly, not through this class's setters, so the copied texts are not queued as
// writes. It reads live controls and so belongs on their thread, as does WriteOn.
CalcWindowCopy::CalcWindowCopy(const ControlsWindow& window) {
    for (int row = 0; row < kSpecTableRows; ++row) {
        for (int col = 0; col < kSpecTableColumns; ++col) {
            m_state.SetCellText(col, row, window.CellText(col, row));
        }
    }
    m_state.SetEditWeightText(window.EditWeightText());
    m_state.SetEditWidthText(window.EditWidthText());
    for (const std::string& name : DiagramImageNames()) {
        // A map node never moves, so the view keeps its address. It also refers to m_stop, which
        // is declared before m_views and so outlives it.
        View& view = m_views.try_emplace(name, window.Drawing(name), m_stop).first->second;
        m_state.BindImage(name, view);
    }
}

std::string CalcWindowCopy::CellText(int col, int row) const { return m_state.CellText(col, row); }

void CalcWindowCopy::SetCellText(int col, int row, const std::string& text) {
    m_state.SetCellText(col, row, text);
    // Captured by value: the write runs later, when the argument may be gone.
    Write([col, row, text](ControlsWindow& window) { window.SetCellText(col, row, text); });
}

std::string CalcWindowCopy::EditWeightText() const { return m_state.EditWeightText(); }

std::string CalcWindowCopy::EditWidthText() const { return m_state.EditWidthText(); }

void CalcWindowCopy::SetEditWeightText(const std::string& text) {
    m_state.SetEditWeightText(text);
    Write([text](ControlsWindow& window) { window.SetEditWeightText(text); });
}

void CalcWindowCopy::SetEditWidthText(const std::string& text) {
    m_state.SetEditWidthText(text);
    Write([text](ControlsWindow& window) { window.SetEditWidthText(text); });
}

void CalcWindowCopy::SetMemoText(const std::string& text) {
    Write([text](ControlsWindow& window) { window.SetMemoText(text); });
}

CoilImage& CalcWindowCopy::FindImage(const std::string& name) { return m_state.FindImage(name); }

// The views refer to m_stop itself, so those already built see the new token too.
void CalcWindowCopy::StopDrawingOn(std::stop_token stop) { m_stop = std::move(stop); }

void CalcWindowCopy::WriteOn(ControlsWindow& window) {
    for (const auto& write : m_writes) {
        write(window);
    }
    m_writes.clear();
    for (auto& [name, view] : m_views) {
        if (view.Changed) {
            window.ShowDrawing(name, view.Drawing);
            view.Changed = false;
        }
    }
}

void CalcWindowCopy::Write(std::function<void(ControlsWindow&)> write) {
    m_writes.push_back(std::move(write));
}

CalcWindowCopy::View::View(const RecordedCoilImage& drawing, const std::stop_token& stop)
    : Drawing(drawing), m_stop(stop) {}

void CalcWindowCopy::View::Change() {
    // Thrown before the mark is set and the record is touched, so a cancelled operation changes
    // neither.
    if (m_stop.stop_requested()) {
        throw EAbort();
    }
    Changed = true;
}

void CalcWindowCopy::View::ClearPicture() {
    Change();
    Drawing.ClearPicture();
}

void CalcWindowCopy::View::BeginCoilDiagram() {
    Change();
    Drawing.BeginCoilDiagram();
}

void CalcWindowCopy::View::DrawCoilTitle(int plan, int coil) {
    Change();
    Drawing.DrawCoilTitle(plan, coil);
}

std::int32_t CalcWindowCopy::View::DrawStripGroup(const StripGroup& group) {
    Change();
    return Drawing.DrawStripGroup(group);
}

}  // namespace slivra
