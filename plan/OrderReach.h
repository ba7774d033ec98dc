#pragma once

#include <cstddef>
#include <vector>

#include "plan/PlanModel.h"

namespace slivra::plan {

// The weight orders with an upper limit whose range no whole number of strips reaches, from
// any mix of the coil types (as many strips of each as its coils can carry): no whole-coil plan
// can meet them, however the rest is cut. An order whose sums are too many to list is taken
// as reachable, and so is a sum within 10^-9 of the range, so an order named here is surely
// out of reach.
//   strips of 579.2 kg and 588.25 kg, range 1900 to 2300 kg -> out of reach (3 strips are at
//   most 1764.75 kg, 4 at least 2316.8 kg)
std::vector<std::size_t> OrdersOutOfReach(const PlanModel& model);

}  // namespace slivra::plan
