#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "plan/Pattern.h"
#include "plan/PlanModel.h"

namespace slivra::plan {

// Every pattern of every coil type (within fill, trim and knife limits and each order's most
// per coil), where there are at most `most` of them in all; nothing where there are more. A
// small job's whole-coil search over every pattern proves its optimum outright.
//   one 1000 mm coil, trim 2, orders 300 and 400 mm -> {300}, {300,300}, {300,300,300},
//   {400}, {400,400}, {300,400}, {300,300,400}: 7 patterns
std::optional<std::vector<Pattern>> EveryPattern(const PlanModel& model, std::size_t most);

}  // namespace slivra::plan
