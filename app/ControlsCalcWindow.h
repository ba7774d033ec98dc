#pragma once

#include <map>
#include <string>

#include "calc/CalcWindow.h"

class QLineEdit;
class QPlainTextEdit;

namespace slivra {

class DiagramView;
class StringGrid;

// The calculation's view of the window, read from and written to the controls themselves:
// a grid cell being edited reads as its editor's text, and the memo takes the report's CR LF
// line breaks as its own lines.
class ControlsCalcWindow : public CalcWindow {
  public:
    ControlsCalcWindow(StringGrid& grid, QLineEdit& weight, QLineEdit& width, QPlainTextEdit& memo,
                       std::map<std::string, DiagramView*> views);

    std::string CellText(int col, int row) const override;
    void SetCellText(int col, int row, const std::string& text) override;
    std::string EditWeightText() const override;
    std::string EditWidthText() const override;
    void SetMemoText(const std::string& text) override;
    CoilImage& FindImage(const std::string& name) override;

  private:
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
