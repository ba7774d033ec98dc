#pragma once

#include <optional>
#include <string>

#include "plan/Job.h"
#include "plan/Pattern.h"

namespace slivra::plan {

// Checks a whole-coil plan against the job itself, on integers and exact fractions, with none
// of the solver's doubles: every pattern has at least one strip and one coil, its strips and
// least edge trim fit the coil's width, its edge trim is within the most, its strips within
// the knives; no stock row is used beyond its count; every order is made within its range
// (the weight of a strip is the coil's weight x strip width / coil width, exactly).
// Returns what fails first, or nothing when the plan holds.
//   a pattern of 4 x 250 mm on a 1000 mm coil, least trim 2
//     -> "pattern 1: strips of 1000 mm and an edge trim of 2 mm exceed the coil width 1000 mm"
std::optional<std::string> CheckPlanExactly(const Job& job, const CoilPlan& plan);

}  // namespace slivra::plan
