#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "calc/number/Errors.h"
#include "tablefile/TableFile.h"
#include "tests/tablefile/TableFileLoadModel.h"
#include "tests/tablefile/TableFileTestSupport.h"

namespace slivra {
namespace {

using test::ErrorOf;
using test::MemoryTableWindow;
using test::TempFolder;
using test::WriteBytes;

// Bytes drawn mostly from what matters to the reader: line ends, commas, digits, points,
// signs, blanks, code page 936 lead and trail bytes, and now and then anything at all.
std::string RandomFile(std::mt19937& random) {
    static const std::string kInteresting =
        "\r\n,,,0123456789..+-eE $x \x81\xA1\xB0\xFE\xFF\x40\x7F";
    std::uniform_int_distribution<int> length(0, 120);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(kInteresting.size()) - 1);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::bernoulli_distribution arbitrary(0.2);
    std::string bytes;
    for (int n = length(random); n > 0; --n) {
        bytes += arbitrary(random) ? static_cast<char>(anyByte(random))
                                   : kInteresting[static_cast<std::size_t>(pick(random))];
    }
    return bytes;
}

TEST(TableFileRandomBytesTest, AnyFileLoadsOrFailsWithOneOfTheErrorKinds) {
    TempFolder folder;
    std::mt19937 random(20261220);
    int loaded = 0;
    int failed = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::string bytes = RandomFile(random);
        WriteBytes(folder.Path("t.tbl"), bytes);
        MemoryTableWindow window;
        window.FillDataCells();
        MemoryTableWindow predicted = window;
        const std::string error = ErrorOf([&] { LoadTableFile(window, folder.Path("t.tbl")); });
        ++(error.empty() ? loaded : failed);
        // Every cell the load writes, and the error it ends with, as the file's layout predicts.
        const std::string predictedError = ErrorOf([&] { test::ModelLoad(predicted, bytes); });
        EXPECT_EQ(error, predictedError) << "file " << i;
        ASSERT_EQ(window, predicted) << "file " << i;
        // Whatever happened, the plan columns are cleared and the edit boxes hold texts.
        for (int row = 1; row <= 5; ++row) {
            for (int col = 4; col <= 8; ++col) {
                ASSERT_EQ(window.CellText(col, row), "") << "file " << i;
            }
        }
        // A table loaded from plain ASCII can always be saved again.
        if (std::all_of(bytes.begin(), bytes.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            EXPECT_NO_THROW(SaveTableFile(window, folder.Path("again.tbl"))) << "file " << i;
        }
    }
    // Both outcomes occur, so the files reach past the first error.
    EXPECT_GT(loaded, 100);
    EXPECT_GT(failed, 100);
}

}  // namespace
}  // namespace slivra
