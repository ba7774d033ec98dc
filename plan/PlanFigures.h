#pragma once

#include "plan/Job.h"
#include "plan/Pattern.h"
#include "plan/Plan.h"

namespace slivra::plan {

// The figures of a whole-coil plan: its patterns with strips in order from one edge (widest
// first, then by order), knife positions, strip weights, trim and utilisation; what it makes of
// each order against the order's range; stock left and the totals. Status, bound and gap are
// the planner's to set.
//   a 1000 mm coil cut 3 x 300 with a trim of 100: knives 50, 350, 650, 950
Plan DescribePlan(const Job& job, const CoilPlan& plan);

// The order's range as exact decimal texts, in kg or strips; High empty without an upper limit.
OrderMade OrderRange(const Order& order);

}  // namespace slivra::plan
