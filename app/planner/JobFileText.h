#pragma once

#include <string>

#include "plan/Job.h"

namespace slivra {

// A job as a job file's text (JSON, UTF-8), which the job file's reader (plan::ReadJobJson)
// reads back as the same job: every number written exactly, as its decimal text; a field
// without a value left out. One row a line:
//   {"stock": [
//     {"label": "S1", "width": 1250, "weight": 5000, "count": 20}
//   ], "orders": [
//     {"label": "A", "width": 125.5, "weight": 7500, "under": 0, "over": 10},
//     {"label": "L", "width": 75, "strips": 60, "under": 0}
//   ], "line": {"trim_min": 6, "knives": 24}}
std::string JobFileText(const plan::Job& job);

}  // namespace slivra
