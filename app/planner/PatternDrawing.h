#pragma once

#include <QSize>

#include "diagram/CanvasRecord.h"
#include "plan/Job.h"
#include "plan/Plan.h"

namespace slivra {

// The size of a pattern's drawing: the main window's diagram views'.
inline constexpr QSize kPatternDrawingSize{424, 198};

// A pattern of a plan drawn as a coil diagram over the background picture, by the diagram
// module: the title (pattern number, the coils and how many), the cut at the first
// knife and each run of strips of one order as a strip group, labelled with the order's label
// (or "订单3" for the third order without one), with its legend line. Positions are the
// pattern's knives, exact on the grid of its widths. Kept as a record, so that the window
// draws it sharp at any scale and the cutting sheet as vectors.
//   3 coils of 1000 mm cut 3 x 300 (order A), trim 100
//     -> title "花式1：1000mm × 3卷", cuts at 50, 350, 650, 950; legend "A=300×3"
CanvasRecord PatternDrawing(const plan::Job& job, const plan::PlannedPattern& pattern, int number);

// The coils of a stock row as the plan names them: "S1 1000mm", or "1000mm" without a label.
std::string CoilText(const plan::StockCoil& coil);

// A run of strips of one order side by side in a pattern, from strip First (counted from the
// edge, from 0) on.
struct StripRun {
    std::size_t Order = 0;
    std::size_t First = 0;
    std::size_t Count = 0;
};
//   strips of orders {0, 0, 2, 0} -> {{0, 0, 2}, {2, 2, 1}, {0, 3, 1}}
std::vector<StripRun> StripRuns(const plan::PlannedPattern& pattern);

// The label an order goes by in the plan: its own, or "订单3" for the third order.
std::string OrderLabel(const plan::Job& job, std::size_t order);

}  // namespace slivra
