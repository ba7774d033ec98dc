#pragma once

#include <string>

#include "tablefile/TableFileWindow.h"

class QLineEdit;

namespace slivra {

class StringGrid;

// The table file's view of the window, read from and written to the controls themselves: the
// specification table and the two master coil boxes.
class ControlsTableFileWindow : public TableFileWindow {
  public:
    ControlsTableFileWindow(StringGrid& grid, QLineEdit& weight, QLineEdit& width);

    std::string CellText(int col, int row) const override;
    void SetCellText(int col, int row, const std::string& text) override;
    std::string EditWeightText() const override;
    std::string EditWidthText() const override;
    void SetEditWeightText(const std::string& text) override;
    void SetEditWidthText(const std::string& text) override;

  private:
    StringGrid& m_grid;
    QLineEdit& m_weight;
    QLineEdit& m_width;
};

}  // namespace slivra
