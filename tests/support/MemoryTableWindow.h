#pragma once

#include <ostream>
#include <string>

#include "calc/table/SpecTable.h"
#include "calc/table/WindowState.h"

namespace slivra::test {

// The window in memory at its start values, with what the table file tests ask of it.
class MemoryTableWindow : public WindowState {
  public:
    void SetRow(int row, const std::string& width, const std::string& weight) {
        SetCellText(1, row, width);
        SetCellText(2, row, weight);
    }
    // Every cell of columns 1 to 8 in rows 1 to 5 set to a text naming it, as after a
    // calculation that filled all plans.
    void FillDataCells() {
        for (int row = 1; row <= 5; ++row) {
            for (int col = 1; col <= 8; ++col) {
                SetCellText(col, row, std::to_string(col * 10 + row));
            }
        }
    }
    bool operator==(const MemoryTableWindow& other) const {
        for (int row = 0; row < kSpecTableRows; ++row) {
            for (int col = 0; col < kSpecTableColumns; ++col) {
                if (CellText(col, row) != other.CellText(col, row)) {
                    return false;
                }
            }
        }
        return EditWeightText() == other.EditWeightText() &&
               EditWidthText() == other.EditWidthText();
    }

    // Shown by GoogleTest when two windows differ.
    friend void PrintTo(const MemoryTableWindow& window, std::ostream* out) {
        *out << "{" << window.EditWeightText() << " x " << window.EditWidthText() << ";";
        for (int row = 1; row <= 5; ++row) {
            *out << " |";
            for (int col = 1; col <= 8; ++col) {
                *out << window.CellText(col, row) << (col < 8 ? "," : "");
            }
        }
        *out << "}";
    }
};

}  // namespace slivra::test
