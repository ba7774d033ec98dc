/*
 * Runs LoadTableFile on real files and compares the whole window and the error text with what is
 * expected. The table of cases covers what the bytes mean: line ends, commas, defaults, counts,
 * and errors that stop the load partway and leave the rows written so far. The fixture tests cover
 * files that cannot be opened, read or accepted; there the window must equal a copy taken before
 * the call. Together they fix the point from which a load may change the table: after the bytes
 * have been read.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "calc/number/Errors.h"
#include "tablefile/TableFile.h"
#include "tests/tablefile/TableFileTestSupport.h"

namespace slivra {
namespace {

using test::ErrorOf;
using test::MemoryTableWindow;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

using Row = std::array<std::string, 3>;  // width, weight, theoretical count

// One file and the window it should leave. Rows lists the expected rows from row 1 on, and rows
// not listed must be empty. A row whose count failed has "" as its third text. An empty Error
// means that the load succeeds. The edit box texts default to 510 and 305 both before and after,
// so a case names them where they differ or where the text before must not be mistaken for the one
// loaded.
struct LoadCase {
    const char* Name;
    std::string Bytes;
    std::vector<Row> Rows;
    std::string Error = "";
    std::string WeightBefore = "510";
    std::string WidthBefore = "305";
    std::string WeightAfter = "510";
    std::string WidthAfter = "305";
};

// Keeps failure output short: the name is printed, not the bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.Name; }

// Builds the expected window from a new one, so every cell the case does not list keeps its
// initial text. Comparing whole windows then also catches a plan column or a lower row that the
// load failed to clear.
MemoryTableWindow Expected(const LoadCase& c) {
    MemoryTableWindow window;
    window.SetEditWeightText(c.WeightAfter);
    window.SetEditWidthText(c.WidthAfter);
    for (std::size_t i = 0; i < c.Rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        for (int col = 1; col <= 3; ++col) {
            // Columns count from 1 and the array from 0, hence the offset.
            window.SetCellText(col, row, c.Rows[i][static_cast<std::size_t>(col) - 1]);
        }
    }
    return window;
}

class TableFileLoadTest : public testing::TestWithParam<LoadCase> {};

// Every case starts from a table full of earlier values, plan columns included: loading
// clears them all, whatever the file holds.
TEST_P(TableFileLoadTest, LoadsRowsAndCountsAndClearsTheRest) {
    const LoadCase& c = GetParam();
    TempFolder folder;
    WriteBytes(folder.Path("t.tbl"), c.Bytes);
    MemoryTableWindow window;
    // Filled first, so that a cell the load does not clear differs from the expected window.
    window.FillDataCells();
    window.SetEditWeightText(c.WeightBefore);
    window.SetEditWidthText(c.WidthBefore);
    // ErrorOf gives "" when nothing is thrown, so one comparison covers both the successful and
    // the failing cases. The window is compared after a failure too, since the rows written before
    // the error must stay.
    EXPECT_EQ(ErrorOf([&] { LoadTableFile(window, folder.Path("t.tbl")); }), c.Error);
    EXPECT_EQ(window, Expected(c));
}

// Its value is 100 in spite of the 200000 leading zeros, so the row must count like "20,100" while
// the cell keeps the full text.
const std::string kLongWeight = std::string(200000, '0') + "100";

// The counts are weight * master width / (width * master weight), rounded up. With 510 and 305,
// "20,100" gives 30500 / 10200 = 2.99, so 3, and "61,1020" gives 311100 / 31110 = 10 exactly, so
// 10 and not 11. A missing width counts as 10: 30500 / 5100 = 5.98, so 6. A weight that is no
// number counts as 0, but a width that is none throws. "00" is not replaced by the default, so it
// divides by zero; with a weight of 0 that becomes an invalid operation instead.
INSTANTIATE_TEST_SUITE_P(
    Files, TableFileLoadTest,
    testing::Values(
        LoadCase{"ThreeLineExample",
                 "510,305\r\n20,100\r\n35,50\r\n",
                 {{"20", "100", "3"}, {"35", "50", "1"}}},
        LoadCase{"RowWithOnlyAWeight", "510,305\r\n,100\r\n", {{"10", "100", "6"}}},
        LoadCase{
            "ExactQuotientGivesNoExtraStrip", "510,305\r\n61,1020\r\n", {{"61", "1020", "10"}}},
        LoadCase{"EmptySecondLine", "510,305\r\n\r\n", {{"10", "", "0"}}},
        LoadCase{"TrailingLineBreak",
                 "510,305\r\n20,100\r\n\r\n",
                 {{"20", "100", "3"}, {"10", "", "0"}}},
        LoadCase{"EmptyFileKeepsEditBoxes", "", {}, "", "600", "400", "600", "400"},
        LoadCase{"EmptyFileDefaultsEditBoxes", "", {}, "", "", "0", "510", "305"},
        LoadCase{"MasterLineWithoutComma",
                 "600\r\n20,100\r\n",
                 {{"20", "100", "8"}},
                 "",
                 "400",
                 "600",
                 "400",
                 "600"},
        LoadCase{"MasterLineSetsBothEditBoxes",
                 "1000,500\r\n20,100\r\n",
                 {{"20", "100", "3"}},
                 "",
                 "1",
                 "1",
                 "1000",
                 "500"},
        LoadCase{"MasterLineDefaults", "0,\r\n,100\r\n", {{"10", "100", "6"}}, "", "1", "1"},
        LoadCase{"MasterLineWithTwoCommas",
                 "600,400,1\r\n20,100\r\n35,50\r\n",
                 {{"20", "100", ""}},
                 "EConvertError: '400,1' is not a valid integer value",
                 "510",
                 "305",
                 "600",
                 "400,1"},
        LoadCase{"MasterWeightIsReadBeforeTheWidth",
                 "abc,305\r\nx,100\r\n",
                 {{"x", "100", ""}},
                 "EConvertError: 'abc' is not a valid integer value",
                 "510",
                 "305",
                 "abc",
                 "305"},
        LoadCase{"RowLineWithTwoCommas", "510,305\r\n20,100,5\r\n", {{"20", "100,5", "0"}}},
        LoadCase{"RowLineWithoutComma", "510,305\r\n100\r\n", {{"10", "100", "6"}}},
        LoadCase{"ZeroWidthTakesTheDefault", "510,305\r\n0,100\r\n", {{"10", "100", "6"}}},
        LoadCase{"WeightIsParsedLeniently", "510,305\r\n20,1.2.3\r\n", {{"20", "1.2.3", "0"}}},
        LoadCase{"NonNumberWidthInTheMiddle",
                 "510,305\r\n20,100\r\n1.2.3,50\r\n35,50\r\n",
                 {{"20", "100", "3"}, {"1.2.3", "50", ""}},
                 "EConvertError: '1.2.3' is not a valid floating point value"},
        LoadCase{"ZeroValuedWidth",
                 "510,305\r\n00,100\r\n",
                 {{"00", "100", ""}},
                 "EZeroDivide: Floating point division by zero"},
        LoadCase{"ZeroOverZero",
                 "510,305\r\n0.0,0\r\n",
                 {{"0.0", "0", ""}},
                 "EInvalidOp: Invalid floating point operation"},
        LoadCase{"CarriageReturnsDropped", "5\r10,3\r05\r\n2\r0,1\r00", {{"20", "100", "3"}}},
        LoadCase{"LineFeedsOnly", "510,305\n20,100\n", {{"20", "100", "3"}}},
        LoadCase{"LastLineEndsInALoneCarriageReturn", "510,305\r\n20,100\r", {{"20", "100", "3"}}},
        LoadCase{"LineLongerThanAnyBuffer",
                 "510,305\r\n20," + kLongWeight + "\r\n",
                 {{"20", kLongWeight, "3"}}},
        LoadCase{"ChineseWeight", "510,305\r\n20,\xD2\xBB\xB0\xD9\r\n", {{"20", "一百", "0"}}},
        LoadCase{"InvalidBytesInTheWidth",
                 "510,305\r\n2\x81"
                 "0,100\r\n",
                 {{"2�0", "100", ""}},
                 "EConvertError: '2�0' is not a valid floating point value"},
        LoadCase{"LeadByteBeforeTheComma",
                 "510,305\r\n20\xB0,100\r\n",
                 {{"20�", "100", ""}},
                 "EConvertError: '20�' is not a valid floating point value"},
        LoadCase{
            "LinesBeyondTheFifthAreNotKept",
            "510,305\r\n1,1\r\n2,2\r\n3,3\r\n4,4\r\n5,5\r\n6,6\r\n7,7\r\n",
            {{"1", "1", "1"}, {"2", "2", "1"}, {"3", "3", "1"}, {"4", "4", "1"}, {"5", "5", "1"}}},
        LoadCase{
            "LineBeyondTheFifthIsStillComputed",
            "510,305\r\n1,1\r\n2,2\r\n3,3\r\n4,4\r\n5,5\r\nx,6\r\n7,7\r\n",
            {{"1", "1", "1"}, {"2", "2", "1"}, {"3", "3", "1"}, {"4", "4", "1"}, {"5", "5", "1"}},
            "EConvertError: 'x' is not a valid floating point value"}),
    [](const testing::TestParamInfo<LoadCase>& info) { return info.param.Name; });

// Starts each test with a full table and with edit box texts other than the start values 510 and
// 305, so that clearing a cell or resetting a box by mistake changes the window.
class TableFileLoadErrorTest : public testing::Test {
  protected:
    void SetUp() override {
        m_window.FillDataCells();
        m_window.SetEditWeightText("600");
        m_window.SetEditWidthText("400");
    }

    TempFolder m_folder;
    MemoryTableWindow m_window;
};

// A missing file and a missing folder have different codes, 2 here and 3 in the next test. Neither
// may clear the table first.
TEST_F(TableFileLoadErrorTest, MissingFileLeavesTableAndEditBoxesAsTheyWere) {
    const MemoryTableWindow before = m_window;
    EXPECT_EQ(ErrorOf([&] { LoadTableFile(m_window, m_folder.Path("none.tbl")); }),
              "EInOutError 2: File not found");
    EXPECT_EQ(m_window, before);
}

TEST_F(TableFileLoadErrorTest, MissingFolderLeavesTableAndEditBoxesAsTheyWere) {
    const MemoryTableWindow before = m_window;
    EXPECT_EQ(ErrorOf([&] { LoadTableFile(m_window, m_folder.Path("none/t.tbl")); }),
              "EInOutError 3: Invalid filename");
    EXPECT_EQ(m_window, before);
}

TEST_F(TableFileLoadErrorTest, UnreadableFileLeavesTableAndEditBoxesAsTheyWere) {
    // Where permission bits do not stop the process, as for root, the file would open and the test
    // could not show a denial.
    if (!test::PermissionBitsCanDeny()) {
        GTEST_SKIP() << test::kNoDenialReason;
    }
    WriteBytes(m_folder.Path("t.tbl"), "1,1\r\n");
    ASSERT_EQ(::chmod(m_folder.Path("t.tbl").c_str(), 0), 0);
    // Mode 0555 lets any user look up names in the folder, so the denial comes from the file's own
    // mode of 0.
    ASSERT_EQ(::chmod(m_folder.Folder().c_str(), 0555), 0);
    const MemoryTableWindow before = m_window;
    // The load runs in the child process of EXPECT_EXIT, so its effect on the window has to be
    // checked there; the parent's window never sees it.
    EXPECT_EXIT(test::ExitWithInOutCode([&] {
                    try {
                        LoadTableFile(m_window, m_folder.Path("t.tbl"));
                    } catch (const EInOutError&) {
                        // The error is passed on if the window is unchanged. Otherwise it is
                        // swallowed here, and its code 5 cannot become the exit code the test
                        // waits for.
                        if (m_window == before) {
                            throw;
                        }
                    }
                }),
                testing::ExitedWithCode(5), "");
}

// What is not a regular file, made in the test's folder. A name the kind cannot be made under
// here gives "" and the reason.
struct OddFile {
    const char* Name;
    std::function<std::string(const TempFolder&, std::string&)> Make;
};

// Leaves the reason alone, so a failure is reported with the text the test set beforehand.
std::string MakeFifo(const TempFolder& folder, std::string&) {
    const std::string path = folder.Path("fifo.tbl");
    return ::mkfifo(path.c_str(), 0666) == 0 ? path : "";
}

// The qualified call goes to the helper in the test namespace, which takes a path and fills in the
// reason, not back to this function.
std::string MakeSocket(const TempFolder& folder, std::string& reason) {
    const std::string path = folder.Path("socket.tbl");
    return test::MakeSocket(path, reason) ? path : "";
}

// A character device like /dev/zero (1, 5), an endless source without a line break.
std::string MakeZeroDevice(const TempFolder& folder, std::string& reason) {
    const std::string path = folder.Path("zero.tbl");
    return test::MakeCharacterDevice(path, 1, 5, reason) ? path : "";
}

void PrintTo(const OddFile& kind, std::ostream* out) { *out << kind.Name; }

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in a second Test base.
class TableFileLoadRefusesTest : public TableFileLoadErrorTest,
                                 public testing::WithParamInterface<OddFile> {};

// A FIFO without a writer would block the opening for ever: the alarm ends such a hang as a
// failure.
TEST_P(TableFileLoadRefusesTest, WhatIsNotARegularFileBeforeTouchingTheTable) {
    // A general reason, which a Make function may replace with a more exact one before it returns
    // "".
    std::string reason = "cannot be made here";
    const std::string path = GetParam().Make(m_folder, reason);
    if (path.empty()) {
        GTEST_SKIP() << reason;
    }
    const MemoryTableWindow before = m_window;
    ::alarm(30);
    // Every kind must give the same error 5, whether opening it would block, fail or succeed.
    EXPECT_EQ(ErrorOf([&] { LoadTableFile(m_window, path); }), "EInOutError 5: File access denied");
    ::alarm(0);
    EXPECT_EQ(m_window, before);
}

// Creating a device node usually needs privileges, so DeviceNode may be skipped. DevZero uses the
// system's own node and needs none, which keeps an endless device covered for ordinary users as
// well.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TableFileLoadRefusesTest,
    testing::Values(OddFile{"Folder",
                            [](const TempFolder& folder, std::string&) { return folder.Folder(); }},
                    OddFile{"FifoWithoutWriter", MakeFifo}, OddFile{"Socket", MakeSocket},
                    OddFile{"DeviceNode", MakeZeroDevice},
                    OddFile{"DevZero", [](const TempFolder&,
                                          std::string&) { return std::string("/dev/zero"); }}),
    [](const testing::TestParamInfo<OddFile>& info) { return info.param.Name; });

TEST_F(TableFileLoadErrorTest, FailedReadLeavesTheTableAsItWas) {
    // A regular file whose read fails: this process's memory read from its address 0, which
    // is never mapped, fails with EIO.
    const MemoryTableWindow before = m_window;
    // This failure comes after the file has been opened, later than those above. An unchanged
    // window shows that the table is not cleared until the reading has succeeded.
    EXPECT_EQ(ErrorOf([&] { LoadTableFile(m_window, "/proc/self/mem"); }),
              "EInOutError 1117: I/O error 1117");
    EXPECT_EQ(m_window, before);
}

TEST_F(TableFileLoadErrorTest, FileOverTheSizeLimitLeavesTheTableAsItWas) {
    // A sparse file of 64 MiB and one byte, with a good table at its start.
    WriteBytes(m_folder.Path("big.tbl"), "510,305\r\n20,100\r\n");
    // Growing a file with truncate adds a hole that reads as zero bytes and needs no data written.
    // One byte over 64 MiB is the smallest size refused. The good table at the start would show up
    // in the window if the load took the beginning of the file and dropped the rest.
    ASSERT_EQ(::truncate(m_folder.Path("big.tbl").c_str(), 64 * 1024 * 1024 + 1), 0);
    const MemoryTableWindow before = m_window;
    EXPECT_EQ(ErrorOf([&] { LoadTableFile(m_window, m_folder.Path("big.tbl")); }),
              "EInOutError 223: File too large to be a table file");
    EXPECT_EQ(m_window, before);
}

}  // namespace
}  // namespace slivra
