#pragma once

#include <string>

#include "plan/Job.h"
#include "plan/Plan.h"

namespace slivra::plan {

// The plan as text for a terminal or a file: the status with the bound and gap, the totals,
// each pattern (its coils, strips from the edge, knives, strip weights, trim, utilisation),
// each order against its range and the stock left; for an infeasible job the reason.
//   "Status: optimal (master weight 3000 kg, lower bound 3000 kg, gap 0 %)\n..."
std::string PlanText(const Job& job, const Plan& plan);

// A figure rounded to `decimals` places, trailing zeros dropped: Rounded(2.50, 3) -> "2.5".
std::string Rounded(double value, int decimals);

}  // namespace slivra::plan
