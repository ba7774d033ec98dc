#pragma once

#include <string>
#include <string_view>

#include "plan/Job.h"
#include "plan/Json.h"
#include "plan/Plan.h"

namespace slivra::plan {

// Reads a job file (JSON, UTF-8):
//   {"stock": [{"label": "S1", "width": 1250, "weight": "8000", "count": 20, "cost": 5.2}],
//    "orders": [{"label": "A", "width": "243.5", "weight": 12000, "under": 5, "over": 15},
//               {"label": "B", "width": 90, "strips": 40}],
//    "line": {"trim_min": 6, "trim_max": 60, "knives": 12, "narrowest": 30}}
// Every number may be a JSON number or a decimal text, and is read exactly (an exponent only
// where it leaves at most six decimals); label, cost, under, over and all of "line" may be left
// out (or null). Throws JobError: "malformed" where the text is not JSON, "bad_value" naming the
// row and field where a value is missing, of the wrong kind, not a number or an unknown field.
//   {"orders": [{"width": "abc", ...}]} -> "order 1: "width" is not a number: "abc""
Job ReadJobJson(std::string_view text);

// One stock row or order of a job file (or of a CSV file, its cells as texts), `name` its name
// in messages ("stock row 2", "order 5").
StockCoil ReadStockRow(const JsonValue& row, const std::string& name);
Order ReadOrderRow(const JsonValue& row, const std::string& name);

// The plan as one JSON object: "error" null, "status", "master_weight", "lower_bound",
// "gap_percent", "trim_loss", "setups", "patterns", "orders", "stock_left" and more (see
// JobJson.cpp); the figures as JSON numbers.
std::string PlanJson(const Job& job, const Plan& plan);

// One JSON object for a job that could not be planned: "error" {kind, message}, the rest null.
std::string ErrorJson(const std::string& kind, const std::string& message);

}  // namespace slivra::plan
