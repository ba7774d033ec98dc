/*
 * Supplies the table's fixed texts, tells empty rows by their two input cells, and converts
 * between cell texts and numbers.
 */
#include "calc/table/SpecTable.h"

#include <array>

#include "calc/number/Arithmetic.h"
#include "calc/number/NumberText.h"

namespace slivra {

std::string SpecTableFixedText(int col, int row) {
    static constexpr std::array<const char*, kSpecTableColumns> kHeaders{
        "序号", "要求宽", "要求重", "理论条数", "方案1", "方案2", "方案3", "方案4", "方案5"};
    if (row == 0 && col >= 0 && col < kSpecTableColumns) {
        return kHeaders[col];
    }
    if (col == kLabelColumn && row >= kFirstSpecRow && row <= kLastSpecRow) {
        // The sum is an int, hence the cast: row 2 gives 'A' + 2 - 1, which is 'B'.
        return std::string(" ") + static_cast<char>('A' + row - kFirstSpecRow);
    }
    return {};
}

bool IsEmptySpecRow(const CalcWindow& window, int row) {
    return window.CellText(kWidthColumn, row).empty() &&
           window.CellText(kWeightColumn, row).empty();
}

PlanRow ReadPlanRow(const CalcWindow& window, int row) {
    PlanRow planRow;
    planRow.Label = window.CellText(kLabelColumn, row);
    planRow.WidthText = window.CellText(kWidthColumn, row);
    // The width is parsed before the count, so when both are bad the width's error is the one
    // thrown.
    planRow.Width = ParseNumberText(planRow.WidthText);
    planRow.Count = ParseIntText(window.CellText(kCountColumn, row));
    return planRow;
}

std::string PlanCellText(std::int32_t count, Extended width, double weightPerWidth) {
    // For 6 strips of 10 at 510 / 305, 60 x 1.6721 is 100.328, shown as 100.33.
    return IntText(count) + "|" +
           FixedText(Mul(Mul(width, count), weightPerWidth), FixedPattern::Two);
}

}  // namespace slivra
