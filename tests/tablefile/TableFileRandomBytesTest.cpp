#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "TableFileTestSupport.h"
#include "calc/Errors.h"
#include "calc/Normalisation.h"
#include "calc/NumberText.h"
#include "tablefile/CodePage936.h"
#include "tablefile/TableFile.h"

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

// What loading bytes into a window whose table is full and whose master coil is at its start
// values must leave, worked out from the file's layout alone: lines end at LF with every CR
// dropped; the master line's text before its first comma is the weight and the rest the width
// (no comma: both stay), an empty or "0" one gets its start value; each further line is a row
// whose text before the first comma is the width (an empty or "0" one becomes "10") and the
// rest the weight, counted with the weight read leniently and then, in this order, the master
// width, the master weight and the width read strictly. The first count that fails ends the
// load with its error. Only the first five rows are kept.
struct PredictedLoad {
    MemoryTableWindow Window;
    std::string Error;
};

bool Missing(const std::string& text) { return text.empty() || text == "0"; }

PredictedLoad PredictLoad(const std::string& bytes) {
    std::vector<std::string> lines{""};
    for (const char byte : bytes) {
        if (byte == '\n') {
            lines.emplace_back();
        } else if (byte != '\r') {
            lines.back() += byte;
        }
    }
    if (!bytes.empty() && bytes.back() == '\n') {
        lines.pop_back();
    }

    PredictedLoad predicted;
    MemoryTableWindow& window = predicted.Window;
    const std::string master = FromCodePage936(lines[0]);
    if (const std::size_t comma = master.find(','); comma != std::string::npos) {
        window.SetEditWeightText(master.substr(0, comma));
        window.SetEditWidthText(master.substr(comma + 1));
    }
    if (Missing(window.EditWeightText())) {
        window.SetEditWeightText("510");
    }
    if (Missing(window.EditWidthText())) {
        window.SetEditWidthText("305");
    }
    for (std::size_t row = 1; row < lines.size(); ++row) {
        const std::string line = FromCodePage936(lines[row]);
        const std::size_t comma = line.find(',');
        std::string width = comma == std::string::npos ? "" : line.substr(0, comma);
        const std::string weight = comma == std::string::npos ? line : line.substr(comma + 1);
        if (Missing(width)) {
            width = "10";
        }
        const bool kept = row <= 5;
        const int cellRow = static_cast<int>(row);
        if (kept) {
            window.SetRow(cellRow, width, weight);
        }
        std::int32_t count = 0;
        predicted.Error = ErrorOf([&] {
            const Extended weightValue = ParseNumberTextOr(weight, 0);
            const std::int32_t masterWidth = ParseIntText(window.EditWidthText());
            const std::int32_t masterWeight = ParseIntText(window.EditWeightText());
            const Extended widthValue = ParseNumberText(width);
            count = TheoreticalCount(weightValue, masterWidth, widthValue, masterWeight);
        });
        if (!predicted.Error.empty()) {
            break;
        }
        if (kept) {
            window.SetCellText(3, cellRow, std::to_string(count));
        }
    }
    return predicted;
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
        const std::string error = ErrorOf([&] { LoadTableFile(window, folder.Path("t.tbl")); });
        ++(error.empty() ? loaded : failed);
        // Every cell the load writes, and the error it ends with, as the file's layout predicts.
        const PredictedLoad predicted = PredictLoad(bytes);
        EXPECT_EQ(error, predicted.Error) << "file " << i;
        ASSERT_EQ(window, predicted.Window) << "file " << i;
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
