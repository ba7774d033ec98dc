#pragma once

#include <QString>

namespace slivra {

// The figures of a plan as the stock planning window and its cutting sheet show them.
//   FigureText(12345.678) -> "12345.7"     FigureText(0) -> "0.0"
//   PercentText(1.956) -> "1.96"
QString FigureText(double kilograms);
QString PercentText(double percent);

// How far an objective lies above a lower bound, in % of the objective, as the plan states
// its gap: GapPercent(1020, 1000) -> 1.96...; 0 where the objective is not above zero.
double GapPercent(double objective, double bound);

}  // namespace slivra
