#pragma once

#include <cstdint>
#include <string>

#include "calc/number/Extended.h"
#include "calc/table/CalcWindow.h"

namespace slivra {

// The layout of the specification table StringGrid1: row 0 and column 0 are the fixed
// header cells, rows 1 to 5 the specification rows A to E.
constexpr int kSpecTableColumns = 9;
constexpr int kSpecTableRows = 6;
constexpr int kFirstSpecRow = 1;
constexpr int kLastSpecRow = 5;

constexpr int kLabelColumn = 0;
constexpr int kWidthColumn = 1;
constexpr int kWeightColumn = 2;
constexpr int kCountColumn = 3;
constexpr int kFirstPlanColumn = 4;  // "方案1"; plan p is column p + 3
constexpr int kLastPlanColumn = 8;

// The fixed texts the window writes at start-up; the empty text for every other cell.
//   SpecTableFixedText(3, 0) -> "理论条数"   SpecTableFixedText(0, 2) -> " B"
//   SpecTableFixedText(1, 1) -> ""
std::string SpecTableFixedText(int col, int row);

// A row is empty when its width and weight cells are both the empty text; a cell holding a
// blank is not empty, and the computed columns play no part.
bool IsEmptySpecRow(const CalcWindow& window, int row);

// One of the rows 1 to SpecRowCount as the reports read it, after normalisation.
struct PlanRow {
    std::string Label;       // column 0, " A" to " E"
    std::string WidthText;   // column 1
    Extended Width = 0;      // column 1 parsed
    std::int32_t Count = 0;  // column 3, the theoretical count
};

// Throws EConvertError for a width or count text that does not parse (the calculation
// wrote and parsed both successfully before it reads them here).
PlanRow ReadPlanRow(const CalcWindow& window, int row);

// A plan cell: the strip count and the strips' weight, width x count x weightPerWidth.
//   PlanCellText(6, 10, 510.0 / 305) -> "6|100.33"    PlanCellText(0, 10, 1.5) -> "0|0.00"
// Throws EOverflow beyond the extended range.
std::string PlanCellText(std::int32_t count, Extended width, double weightPerWidth);

}  // namespace slivra
