// Runs a fuzz target's entry point on every file of the folders or files given, as libFuzzer
// does when it replays a corpus: a finding aborts the run. No file at all is a failure too,
// so a lost corpus cannot pass.
//   number_text_replay tests/fuzz/corpus/number_text -> "number_text_replay: 12 inputs"
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

#include "tests/fuzz/FuzzTarget.h"

int main(int argc, char** argv) {
    std::set<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path given(argv[i]);
        if (std::filesystem::is_directory(given)) {
            for (const auto& entry : std::filesystem::directory_iterator(given)) {
                if (entry.is_regular_file()) {
                    inputs.insert(entry.path());
                }
            }
        } else if (std::filesystem::is_regular_file(given)) {
            inputs.insert(given);
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "%s: no input found\n", argv[0]);
        return 1;
    }
    for (const std::filesystem::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], input.string().c_str());
            return 1;
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << argv[0] << ": " << inputs.size() << " inputs\n";
    return 0;
}
