#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "plan/Job.h"

namespace slivra {

// The stock planning window's job as it holds it: every cell and box a text. The tables'
// columns are in the order of the enums; a row whose cells are all blank is no row.
enum StockColumn { kStockLabel, kStockWidth, kStockWeight, kStockCount, kStockCost, kStockColumns };
enum OrderColumn {
    kOrderLabel,
    kOrderWidth,
    kOrderWeight,
    kOrderStrips,
    kOrderUnder,
    kOrderOver,
    kOrderColumns
};
enum LineField { kLineTrimMin, kLineTrimMax, kLineKnives, kLineNarrowest, kLineFields };

using TextRow = std::vector<std::string>;

struct PlannerTexts {
    std::vector<TextRow> Stock;
    std::vector<TextRow> Orders;
    TextRow Line = TextRow(kLineFields);

    bool operator==(const PlannerTexts&) const = default;
};

// The header texts of the columns and the line limits' labels.
QString StockHeader(int column);  // StockHeader(kStockWidth) -> "宽度(mm)"
QString OrderHeader(int column);
QString LineFieldLabel(int field);
// What an empty box of the line limits means: LineFieldPlaceholder(kLineTrimMin) -> "2".
QString LineFieldPlaceholder(int field);

// Why the cells of a row cannot be read, one entry for each column (none where the cell
// reads): the message of the plan module's reader of a job file's row, which reads each cell
// as a job file's text. Each cell is tried on its own first; what concerns the row as a whole
// (a weight and a strip count both given) goes to the first cell the message names. Rows are
// counted from 0; the messages name them from 1, as a job file's. Whether a value is in range
// is the planner's question when the job is planned.
//   StockRowFaults(0, {"", "1.2.3", "5000", "2", ""})[kStockWidth]
//     -> "stock row 1: \"width\" is not a number of at most six decimals: \"1.2.3\""
//   OrderRowFaults(2, {"A", "100", "500", "20", "", ""})[kOrderWeight]
//     -> "order 3: give either \"weight\" or \"strips\""
using RowFaults = std::vector<std::optional<QString>>;
RowFaults StockRowFaults(std::size_t row, const TextRow& texts);
RowFaults OrderRowFaults(std::size_t row, const TextRow& texts);
RowFaults LineFaults(const TextRow& line);

// Whether every cell of the row is blank (spaces only).
bool IsBlankRow(const TextRow& row);

// A cell that cannot be read: the table (or the line limits), the row and the column (the
// field for the line limits), counted from 0 as the window shows them.
struct CellFault {
    enum class Table { Stock, Orders, Line };
    Table Where = Table::Stock;
    int Row = 0;
    int Column = 0;
    QString Reason;
};

// The job of the texts as the job file's reader reads it, blank rows left out; where Faults is
// not empty, the job lacks the rows (or line limits) that have a fault.
struct PlannerReading {
    plan::Job Job;
    std::vector<CellFault> Faults;
};
PlannerReading ReadPlannerTexts(const PlannerTexts& texts);

// The texts of a job, as a job file or an import gives it.
PlannerTexts JobTexts(const plan::Job& job);

}  // namespace slivra
