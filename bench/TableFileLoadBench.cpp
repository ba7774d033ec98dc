// Loading a table file of six million lines, the file's size a little under the file layer's
// limit: every line is read, decoded and computed, though only five rows are kept. The target
// is a load in under 2 s.
// Run: cmake --build build-bench --target slivra_tablefile_bench (build-bench as scripts/bench
// configures it), then build-bench/bench/slivra_tablefile_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tablefile/TableFile.h"
#include "tests/support/MemoryTableWindow.h"

namespace slivra {
namespace {

using test::MemoryTableWindow;

constexpr int kLines = 6'000'000;

// Row lines of typical widths and weights; every tenth weight in Chinese, so that both the
// plain and the code page path are measured.
std::string WriteTableFile(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "510,305\r\n";
    for (int i = 1; i < kLines; ++i) {
        out << (20 + i % 80) << '.' << (i % 10) << ',';
        if (i % 10 == 0) {
            out << "\xD2\xBB\xB0\xD9";  // 一百
        } else {
            out << (100 + i % 900);
        }
        out << "\r\n";
    }
    return path;
}

void BM_TableFileLoad6MillionLines(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("slivra-bench-" + std::to_string(::getpid()) + ".tbl"))
                                 .string();
    WriteTableFile(path);
    for (auto _ : state) {
        MemoryTableWindow window;
        LoadTableFile(window, path);
        benchmark::DoNotOptimize(window);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.counters["ns_per_line"] = benchmark::Counter(
        static_cast<double>(kLines),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    std::filesystem::remove(path);
}
BENCHMARK(BM_TableFileLoad6MillionLines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace slivra
