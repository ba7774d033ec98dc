#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The entry point of one fuzz target: libFuzzer's driver calls it while fuzzing, the replay
// driver for every file of the target's corpus. It returns 0 and aborts on a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace slivra::fuzz {

// Ends the run as a finding, with what failed.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
}

inline void Require(bool holds, const char* what) {
    if (!holds) {
        Fail(what);
    }
}

}  // namespace slivra::fuzz
