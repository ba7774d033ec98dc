#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plan/Job.h"
#include "plan/Plan.h"

namespace slivra::plan {

// Stock and orders from CSV text (UTF-8: the caller decodes other encodings): a header row of
// column names, then one row for each stock row or order; cells separated by commas, or by
// tabs where the header row holds a tab; quotes as spreadsheets write them. The columns, in any
// order, by their English or Chinese names:
//   stock:  label 标签 卷号 | width 宽度 宽 | weight 重量 重 | count 数量 卷数 | cost 单价
//   orders: label 标签 订单 | width 宽度 宽 | weight 重量 重 | strips 条数 | under 下偏差 |
//           over 上偏差
// An empty cell is a value left out. Each row is read as a job file's row is (ReadStockRow,
// ReadOrderRow), so the same values are refused with the same messages; an unknown column name
// is refused too.
//   "宽度,重量,数量\n1250,8000,20\n" -> one stock row: 1250 mm, 8000 kg, 20 coils
std::vector<StockCoil> ReadStockCsv(std::string_view text);
std::vector<Order> ReadOrdersCsv(std::string_view text);

// The plan as CSV (UTF-8, comma-separated, a header row): one row for each strip of each
// pattern, from the edge: pattern, stock row and label, coils, strip, order and label, width,
// strip weight, the strip's knives from the edge, the pattern's edge trim and utilisation.
std::string PlanCsv(const Job& job, const Plan& plan);

}  // namespace slivra::plan
