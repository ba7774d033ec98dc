#pragma once

#include <map>
#include <string>

#include "app/input/InputRules.h"
#include "calc/table/CalcWindow.h"

class QLineEdit;
class QPlainTextEdit;

namespace slivra {

class DiagramView;
class RecordedCoilImage;
class StringGrid;

// The window as the calculation, the table file and the input rules see it, read from and
// written to the controls themselves. The window builds it once over its controls. A grid cell
// being edited reads as its editor's text; the memo takes the report's CR LF line breaks as
// its own lines; what a typed key makes of the current cell is read from its open editor's
// caret and selection, or from the cell itself while no editor is open.
class ControlsWindow final : public CalcWindow, public InputRuleWindow {
  public:
    ControlsWindow(StringGrid& grid, QLineEdit& weight, QLineEdit& width, QPlainTextEdit& memo,
                   std::map<std::string, DiagramView*> views);

    std::string CellText(int col, int row) const override;
    void SetCellText(int col, int row, const std::string& text) override;
    std::string EditWeightText() const override;
    std::string EditWidthText() const override;
    void SetEditWeightText(const std::string& text) override;
    void SetEditWidthText(const std::string& text) override;

    void SetMemoText(const std::string& text) override;
    CoilImage& FindImage(const std::string& name) override;
    // A diagram view's drawing as its record keeps it, and the view given a drawing made
    // elsewhere (DiagramView::ShowDrawing); both throw std::out_of_range as FindImage does.
    const RecordedCoilImage& Drawing(const std::string& name) const;
    void ShowDrawing(const std::string& name, const RecordedCoilImage& drawing);

    int CurrentCol() const override;
    int CurrentRow() const override;
    void SetCurrentCell(int col, int row) override;
    std::string CurrentCellTextAfterKey(char key) const override;

  private:
    DiagramView& View(const std::string& name) const;

    StringGrid& m_grid;
    QLineEdit& m_weight;
    QLineEdit& m_width;
    QPlainTextEdit& m_memo;
    std::map<std::string, DiagramView*> m_views;
};

// The memo's text as the report wrote it: its lines joined by CR LF.
//   "a" / "b" -> "a\r\nb"
std::string MemoText(const QPlainTextEdit& memo);

}  // namespace slivra
