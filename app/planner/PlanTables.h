#pragma once

#include <QStringList>

#include "plan/Job.h"
#include "plan/Plan.h"

class QTableWidget;

namespace slivra {

// The plan's two tables in the stock planning window.
//
// The patterns, one row each: 花式 (its number), 母卷 (CoilText), 卷数 (coils),
// 分条 (runs of strips from the edge, "A 300×3 + B 125×2"), 刀位 (knife positions from the edge,
// mm), 切边 (edge trim, mm), 利用率 (utilisation, %).
//   a 1000 mm coil cut 3 x 300 of order A, trim 100, 2 coils
//     -> {"1", "1000mm", "2", "A 300×3", "50, 350, 650, 950", "100", "90.00"}
QStringList PatternRow(const plan::Job& job, const plan::Plan& plan, std::size_t pattern);
void FillPatternsTable(QTableWidget& table, const plan::Job& job, const plan::Plan& plan);

// The orders made, one row each: 订单, 宽度 (mm), 产出 (the weight in kg, or the strips),
// 范围 (its range: "950 – 1100", or "≥ 950" without an upper limit). A row outside its range
// is marked (background and tooltip).
//   a weight order of 1000 kg, −5 % / +10 %, made 1020.4 kg -> {"A", "300", "1020.4", "950 – 1100"}
QStringList MadeRow(const plan::Job& job, const plan::Plan& plan, std::size_t order);
bool OutsideRange(const plan::Job& job, const plan::Plan& plan, std::size_t order);
void FillMadeTable(QTableWidget& table, const plan::Job& job, const plan::Plan& plan);

QStringList PatternsHeaders();
QStringList MadeHeaders();

}  // namespace slivra
