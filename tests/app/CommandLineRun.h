#pragma once

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace slivra::test {

// What a command line without the window gave: its exit status and both outputs.
struct Outcome {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Parses the arguments and runs them as the program would, on string streams: with a
// progressDelay as where standard error is a terminal.
inline Outcome RunArgs(const std::vector<std::string>& args,
                       std::optional<std::chrono::milliseconds> progressDelay = std::nullopt) {
    std::ostringstream out;
    std::ostringstream err;
    Outcome run;
    run.Status = RunWithoutWindow(ParseCommandLine(args), out, err, progressDelay);
    run.Out = out.str();
    run.Err = err.str();
    return run;
}

}  // namespace slivra::test
