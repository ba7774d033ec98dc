#pragma once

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

// Parses the arguments and runs them as the program would, on string streams.
inline Outcome RunArgs(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    Outcome run;
    run.Status = RunWithoutWindow(ParseCommandLine(args), out, err);
    run.Out = out.str();
    run.Err = err.str();
    return run;
}

}  // namespace slivra::test
