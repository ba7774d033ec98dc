#pragma once

#include "app/planner/PlannerTexts.h"
#include "calc/table/CalcWindow.h"

namespace slivra {

// The tolerance the orders taken from the main window start with, in %; the user may change
// it in the orders table.
inline constexpr char kTakenUnderPercent[] = "0";
inline constexpr char kTakenOverPercent[] = "10";

// The job of the main window's inputs: its master coil (单卷重 and 单卷宽) as the one stock
// row, with as many coils as the orders can need, and the specification rows the calculation
// reads (those before the first empty row) as orders of their required weights, labelled with
// their row letters. A width or weight
// that the calculation would default ("" or "0") gets the calculation's default.
//   510 / 305, row A 10 / 100 -> stock {"", "305", "510", "2", ""},
//                                order {"A", "10", "100", "", "0", "10"}
// The coil count is enough for every order cut alone at its upper tolerance, plus one;
// where a text does not read as a number it is one more than the orders.
PlannerTexts MainWindowJob(const CalcWindow& window);

}  // namespace slivra
