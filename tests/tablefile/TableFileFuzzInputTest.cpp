// The table file load fuzz target reaches the sizes where the file layer changes course: the
// inputs that ask for it grow to the chunk size and past the size limit, and its checked-in
// corpus holds inputs of each, so that every replay loads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "tablefile/RegularFile.h"
#include "tests/fuzz/TableFileFuzzInput.h"

namespace slivra {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

TEST(TableFileFuzzInput, GrowsOnlyTheInputsThatAskForIt) {
    EXPECT_EQ(fuzz::TableFileOfInput(""), "");
    EXPECT_EQ(fuzz::TableFileOfInput("510,305\r\n"), "510,305\r\n");

    const std::string lastByte = fuzz::TableFileOfInput("\x80\r\n10,x");
    ASSERT_EQ(lastByte.size(), kChunk - 1);
    EXPECT_EQ(lastByte.substr(0, 7), "\x80\r\n10,x");
    EXPECT_EQ(lastByte.find_first_not_of('x', 7), std::string::npos);

    const std::string repeated = fuzz::TableFileOfInput("\xa4\r\n1,2\r\n");
    ASSERT_EQ(repeated.size(), kChunk);
    EXPECT_EQ(repeated.substr(8, 8), "\xa4\r\n1,2\r\n");

    // A line feed is not repeated into millions of lines.
    const std::string limit = fuzz::TableFileOfInput("\x98\n");
    ASSERT_EQ(limit.size(), kRegularFileSizeLimit + 1);
    EXPECT_EQ(limit.back(), 'x');
}

TEST(TableFileFuzzInput, TheCorpusReachesTheChunksAndTheSizeLimit) {
    std::set<std::size_t> sizes;
    for (const auto& entry :
         std::filesystem::directory_iterator(SLIVRA_FUZZ_CORPUS_DIR "/table_file_load")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string input((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        sizes.insert(fuzz::TableFileOfInput(input).size());
    }
    for (const std::size_t size : {kChunk - 1, kChunk, kChunk + 1, kRegularFileSizeLimit - 1,
                                   kRegularFileSizeLimit, kRegularFileSizeLimit + 1}) {
        EXPECT_EQ(sizes.count(size), 1u) << size;
    }
}

}  // namespace
}  // namespace slivra
