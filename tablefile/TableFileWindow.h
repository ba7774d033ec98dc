#pragma once

#include <string>

namespace slivra {

// The window's state as the table file sees it: the specification table's cells and the two
// master coil edit boxes, read and written as text. The names and cells are those of the
// calculation's view (CalcWindow), so one window serves both.
class TableFileWindow {
  public:
    virtual ~TableFileWindow() = default;

    // StringGrid1: 9 columns by 6 rows; the table file uses columns 1 to 8 of rows 1 to 5.
    virtual std::string CellText(int col, int row) const = 0;
    virtual void SetCellText(int col, int row, const std::string& text) = 0;

    virtual std::string EditWeightText() const = 0;  // Edit_Weight
    virtual std::string EditWidthText() const = 0;   // Edit_Width
    virtual void SetEditWeightText(const std::string& text) = 0;
    virtual void SetEditWidthText(const std::string& text) = 0;
};

}  // namespace slivra
