#pragma once

#include <cstdint>
#include <vector>

#include "calc/report/PlanFigures.h"
#include "calc/search/PlanRanking.h"
#include "calc/table/CalcWindow.h"

namespace slivra {

// The two-coil report: for each filled slot p of the ranking, from slot 1 to the first empty
// one, both of the plan's views get the background; each entry r of the slot's counts puts
// that many strips of row r on coil 1 and the rest of the row's theoretical count on coil 2,
// writes column p + 3 of row r ("count|weight" of coil 1) and draws the groups with their
// titles; then the plan's four lines join the report:
//   "方案1：第1卷利用率：0.9836；边料：5.0020"      edge trim from the four-decimal ratio
//   "       第1卷=10×30"                            "＋" between the items
//   "       第2卷利用率：1.9672；边料：-295.0000"   from the unrounded coil 2 weight
//   "       第2卷=10×60"
// Lines are joined by CR LF and Memo1 gets the whole report once, after the last plan, with
// no line break at its end; it is emptied when slot 1 is empty.
// Throws EOverflow when a weight leaves the double or extended range.
// Returns each reported plan's figures: its two coils as the four lines give them.
std::vector<PlanFigures> WriteTwoCoilReport(CalcWindow& window, const PlanRanking& ranking,
                                            std::int32_t masterWeight, double weightPerWidth);

}  // namespace slivra
