#pragma once

#include <cstdint>

#include "calc/report/PlanFigures.h"
#include "calc/table/CalcWindow.h"

namespace slivra {

// The result when the whole order fits on one coil: Image_11 gets the background, Memo1 the
// one line
//   "共1卷：利用率为: " + utilisation Z / G + "；边料：" + W x (1 - Z / G)   (four decimals each)
// and then each of the rows 1 to specRowCount its column 4 "count|weight" and, when its count
// is not 0, its strip group on Image_11 with the legend at 15 x row.
//   Z 400, G 510, W 305 -> "共1卷：利用率为: 0.7843；边料：65.7843"
// Throws EInvalidOp when Z and G are both 0 (after Image_11 got its background, before the
// memo is written); EZeroDivide when only G is 0.
// Returns the result's figures: one coil with the report's utilisation and edge trim and the
// strip groups of the rows drawn (count not 0).
PlanFigures WriteSingleCoilReport(CalcWindow& window, std::int32_t masterWeight,
                                  double totalRequiredWeight, double weightPerWidth,
                                  int specRowCount);

}  // namespace slivra
