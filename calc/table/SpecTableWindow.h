#pragma once

#include <string>

namespace slivra {

// The window as every part of the program that reads or writes its inputs sees it: the
// specification table's cells and the two master coil boxes, as text. The calculation, the
// table file and the input rules each extend it with what they alone need, so one object over
// the real controls (or one in memory) serves all of them.
class SpecTableWindow {
  public:
    virtual ~SpecTableWindow() = default;

    // StringGrid1: 9 columns by 6 rows; row 0 and column 0 are the header cells.
    virtual std::string CellText(int col, int row) const = 0;
    virtual void SetCellText(int col, int row, const std::string& text) = 0;

    virtual std::string EditWeightText() const = 0;  // Edit_Weight
    virtual std::string EditWidthText() const = 0;   // Edit_Width
    virtual void SetEditWeightText(const std::string& text) = 0;
    virtual void SetEditWidthText(const std::string& text) = 0;
};

}  // namespace slivra
