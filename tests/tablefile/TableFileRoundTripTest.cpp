// Saving and loading a table file through the code page: the file's bytes, and the table
// that loading gives back. It holds on every host.
#include <gtest/gtest.h>

#include <string>

#include "tablefile/TableFile.h"
#include "tests/support/FileTestSupport.h"
#include "tests/support/MemoryTableWindow.h"

namespace slivra {
namespace {

using test::MemoryTableWindow;
using test::ReadBytes;
using test::TempFolder;

TEST(TableFileRoundTripTest, LoadGivesBackWhatWasSaved) {
    TempFolder folder;
    MemoryTableWindow saved;
    saved.SetEditWeightText("1000");
    saved.SetEditWidthText("500");
    saved.SetRow(1, "20", "100");
    saved.SetRow(2, "", "50");
    saved.SetRow(3, "12.5", "");
    saved.SetRow(4, "30", "一百吨");
    saved.SetRow(5, "7", "1e3");
    SaveTableFile(saved, folder.Path("t.tbl"));
    EXPECT_EQ(ReadBytes(folder.Path("t.tbl")),
              "1000,500\r\n20,100\r\n,50\r\n12.5,\r\n30,\xD2\xBB\xB0\xD9\xB6\xD6\r\n7,1e3\r\n");

    MemoryTableWindow loaded;
    loaded.FillDataCells();
    LoadTableFile(loaded, folder.Path("t.tbl"));
    MemoryTableWindow expected = saved;
    expected.SetRow(2, "10", "50");
    const char* counts[] = {"3", "3", "0", "0", "72"};
    for (int row = 1; row <= 5; ++row) {
        expected.SetCellText(3, row, counts[row - 1]);
    }
    EXPECT_EQ(loaded, expected);

    // Saved again, the loaded table gives the same file but for the width default.
    SaveTableFile(loaded, folder.Path("again.tbl"));
    EXPECT_EQ(ReadBytes(folder.Path("again.tbl")),
              "1000,500\r\n20,100\r\n10,50\r\n12.5,\r\n30,\xD2\xBB\xB0\xD9\xB6\xD6\r\n7,1e3\r\n");
}

}  // namespace
}  // namespace slivra
