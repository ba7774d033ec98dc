/*
 * Formats weights or costs to one decimal and percentages to two, and computes a gap that never
 * falls below zero.
 */
#include "app/planner/PlanFigureText.h"

#include <algorithm>

namespace slivra {

QString FigureText(double kilograms) { return QString::number(kilograms, 'f', 1); }

QString PercentText(double percent) { return QString::number(percent, 'f', 2); }

double GapPercent(double objective, double bound) {
    return objective > 0 ? std::max(0.0, (objective - bound) / objective * 100) : 0;
}

}  // namespace slivra
