#pragma once

#include <string>

#include "calc/CoilImage.h"

namespace slivra {

// The window's state as the calculation sees it: the controls are the whole state, so the
// calculation reads every input from them afresh and writes its results straight back.
// What it wrote before an error therefore stays written.
class CalcWindow {
public:
    virtual ~CalcWindow() = default;

    // StringGrid1: 9 columns by 6 rows; row 0 and column 0 are the header cells.
    virtual std::string CellText(int col, int row) const = 0;
    virtual void SetCellText(int col, int row, const std::string& text) = 0;

    virtual std::string EditWeightText() const = 0;  // Edit_Weight
    virtual std::string EditWidthText() const = 0;   // Edit_Width

    virtual void SetMemoText(const std::string& text) = 0;  // Memo1

    // A diagram view found by its name, "Image_" + plan digit + coil digit.
    // Throws std::out_of_range for a name that is not one of the ten.
    virtual CoilImage& FindImage(const std::string& name) = 0;
};

}  // namespace slivra
