#pragma once

#include <chrono>
#include <optional>
#include <ostream>

#include "app/CommandLine.h"

namespace slivra {

// slivra --plan: reads the job (the job file and the CSV files of the command line), plans it
// within the time limit (10 s unless given), and writes the plan to out as text, or with --json
// as one JSON object; --pdf writes the plan's cutting sheet and --csv the plan as CSV. Gives
// kExitSuccess for a plan, and kExitJobError, with "slivra: FILE: message" on err, where the
// job cannot be read or planned (an error, or no plan meets every order) or a file cannot be
// written; the JSON is written all the same, with the error in it. In a build without the
// solver it says that stock planning is not in this build and gives kExitJobError. With a
// progressDelay, a plan that takes longer shows a progress line on err, as RunWithoutWindow's.
int RunStockPlan(const CommandLine& commandLine, std::ostream& out, std::ostream& err,
                 std::optional<std::chrono::milliseconds> progressDelay);

}  // namespace slivra
