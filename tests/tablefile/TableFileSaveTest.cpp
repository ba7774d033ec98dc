/*
 * Saves a window to a real file and checks the exact bytes, then the ways a save can fail. The
 * format tests go through Saved(), which writes and reads back one file in the fixture's temporary
 * folder. The failure tests put old contents there first and require them to be intact afterwards,
 * with no other name left in the folder. A save therefore has to be all or nothing: the old file
 * or the complete new one.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>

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

// A new window already holds 510 and 305 in its edit boxes, which is where the master line comes
// from in the tests that set none.
class TableFileSaveTest : public testing::Test {
  protected:
    // Uses the same path each time, so a second call in one test also replaces the file of the
    // first. An error from the save ends the test.
    std::string Saved() {
        SaveTableFile(m_window, m_folder.Path("t.tbl"));
        return ReadBytes(m_folder.Path("t.tbl"));
    }

    TempFolder m_folder;
    MemoryTableWindow m_window;
};

TEST_F(TableFileSaveTest, WritesTheMasterLineAndTheRowsWithCrLf) {
    m_window.SetRow(1, "20", "100");
    m_window.SetRow(2, "35", "50");
    EXPECT_EQ(Saved(), "510,305\r\n20,100\r\n35,50\r\n");
}

// The comma is written even with one side empty; without it, loading would take a lone "35" for a
// weight.
TEST_F(TableFileSaveTest, WritesARowWithOneCellWithTheOtherSideEmpty) {
    m_window.SetRow(1, "", "100");
    m_window.SetRow(2, "35", "");
    EXPECT_EQ(Saved(), "510,305\r\n,100\r\n35,\r\n");
}

// Row 2 is empty, so rows 3 and 5 are left out although they hold values. With row 1 emptied too,
// just the master line remains.
TEST_F(TableFileSaveTest, StopsAtTheFirstRowWithBothCellsEmpty) {
    m_window.SetRow(1, "20", "100");
    m_window.SetRow(3, "40", "60");
    m_window.SetRow(5, "50", "70");
    EXPECT_EQ(Saved(), "510,305\r\n20,100\r\n");
    m_window.SetRow(1, "", "");
    EXPECT_EQ(Saved(), "510,305\r\n");
}

// No default is put in when saving: the empty weight and the " 0" go out unchanged. FillDataCells
// also fills the plan columns, and none of their texts may appear.
TEST_F(TableFileSaveTest, WritesTextsAsTheyStandAndNoOtherColumn) {
    m_window.FillDataCells();
    m_window.SetEditWeightText("");
    m_window.SetEditWidthText(" 0");
    m_window.SetRow(2, "0", "1.2.3");
    EXPECT_EQ(Saved(), ", 0\r\n11,21\r\n0,1.2.3\r\n13,23\r\n14,24\r\n15,25\r\n");
}

TEST_F(TableFileSaveTest, WritesChineseTextInCodePage936) {
    m_window.SetEditWeightText("重");
    m_window.SetRow(1, "宽", "＋");
    EXPECT_EQ(Saved(), "\xD6\xD8,305\r\n\xBF\xED,\xA3\xAB\r\n");
}

TEST_F(TableFileSaveTest, ReplacesAnExistingFileAndKeepsItsPermissions) {
    // Longer than the new contents, so that a tail left by overwriting in place would show in the
    // bytes read back.
    WriteBytes(m_folder.Path("t.tbl"), "old contents that are longer than the new ones\r\n");
    ASSERT_EQ(::chmod(m_folder.Path("t.tbl").c_str(), 0640), 0);
    EXPECT_EQ(Saved(), "510,305\r\n");
    EXPECT_EQ(std::filesystem::status(m_folder.Path("t.tbl")).permissions(),
              std::filesystem::perms(0640));
    // The file's name must stand alone: a temporary file left beside it would be listed too.
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"t.tbl"});
}

TEST_F(TableFileSaveTest, WritesThroughASymbolicLink) {
    WriteBytes(m_folder.Path("real.tbl"), "old\r\n");
    // The link's target is relative to the folder of the link. Replacing the link itself would
    // leave a regular file under its name and the old bytes in real.tbl.
    std::filesystem::create_symlink("real.tbl", m_folder.Path("link.tbl"));
    SaveTableFile(m_window, m_folder.Path("link.tbl"));
    EXPECT_TRUE(std::filesystem::is_symlink(m_folder.Path("link.tbl")));
    EXPECT_EQ(ReadBytes(m_folder.Path("real.tbl")), "510,305\r\n");
}

TEST_F(TableFileSaveTest, RefusesATextCodePage936CannotHoldBeforeWritingAnything) {
    WriteBytes(m_folder.Path("t.tbl"), "old\r\n");
    m_window.SetRow(1, "20", "100");
    // The bad text is in the second row, after lines that can be encoded, so the unchanged file
    // shows that nothing is written before all texts are converted.
    m_window.SetRow(2, "35", "50😀");
    EXPECT_EQ(ErrorOf([&] { SaveTableFile(m_window, m_folder.Path("t.tbl")); }),
              "EConvertError: '50😀' cannot be written in a table file");
    EXPECT_EQ(ReadBytes(m_folder.Path("t.tbl")), "old\r\n");
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"t.tbl"});

    m_window.SetEditWidthText("한");
    EXPECT_THROW(SaveTableFile(m_window, m_folder.Path("new.tbl")), EConvertError);
    // For a new name, a refused save must not leave even an empty file.
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path("new.tbl")));
}

TEST_F(TableFileSaveTest, MissingFolderIsInvalidFilename) {
    EXPECT_EQ(ErrorOf([&] { SaveTableFile(m_window, m_folder.Path("none/t.tbl")); }),
              "EInOutError 3: Invalid filename");
    EXPECT_TRUE(m_folder.Names().empty());
}

TEST_F(TableFileSaveTest, ReadOnlyTargetIsAccessDeniedAndStaysAsItWas) {
    if (!test::PermissionBitsCanDeny()) {
        GTEST_SKIP() << test::kNoDenialReason;
    }
    WriteBytes(m_folder.Path("t.tbl"), "old\r\n");
    ASSERT_EQ(::chmod(m_folder.Path("t.tbl").c_str(), 0444), 0);
    // The folder allows creating and replacing files, so replacing the file by a rename would
    // succeed here. The save has to respect the read-only mode of the file itself.
    ASSERT_EQ(::chmod(m_folder.Folder().c_str(), 0777), 0);
    EXPECT_EXIT(test::ExitWithInOutCode([&] { SaveTableFile(m_window, m_folder.Path("t.tbl")); }),
                testing::ExitedWithCode(5), "");
    EXPECT_EQ(ReadBytes(m_folder.Path("t.tbl")), "old\r\n");
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"t.tbl"});
}

TEST_F(TableFileSaveTest, FolderWithoutWriteRightsIsAccessDenied) {
    if (!test::PermissionBitsCanDeny()) {
        GTEST_SKIP() << test::kNoDenialReason;
    }
    WriteBytes(m_folder.Path("t.tbl"), "old\r\n");
    ASSERT_EQ(::chmod(m_folder.Path("t.tbl").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(m_folder.Folder().c_str(), 0555), 0);
    // The file itself is writable, but its replacement cannot be created beside it.
    EXPECT_EXIT(test::ExitWithInOutCode([&] { SaveTableFile(m_window, m_folder.Path("t.tbl")); }),
                testing::ExitedWithCode(5), "");
    // A new name fails in the same way as an existing one.
    EXPECT_EXIT(test::ExitWithInOutCode([&] { SaveTableFile(m_window, m_folder.Path("n.tbl")); }),
                testing::ExitedWithCode(5), "");
    EXPECT_EQ(ReadBytes(m_folder.Path("t.tbl")), "old\r\n");
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"t.tbl"});
}

TEST_F(TableFileSaveTest, WriteFailingMidwayLeavesTheOldFileAndNoPartialFile) {
    WriteBytes(m_folder.Path("t.tbl"), "old\r\n");
    m_window.SetRow(1, std::string(300000, '1'), "100");
    // A file size limit makes the writes fail after the first blocks, as a full disk would.
    const auto saveWithSizeLimit = [&] {
        // By default SIGXFSZ ends the process. When it is ignored, the write returns EFBIG and the
        // save can clean up and report it. Signal and limit are set inside the child process of
        // EXPECT_EXIT, so the other tests keep theirs.
        std::signal(SIGXFSZ, SIG_IGN);
        // 100000 bytes is well below the 300000 digits of the first row, so the file cannot be
        // completed.
        const rlimit limit{100000, 100000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        test::ExitWithInOutCode([&] { SaveTableFile(m_window, m_folder.Path("t.tbl")); },
                                test::Privileges::Current);
    };
    EXPECT_EXIT(saveWithSizeLimit(), testing::ExitedWithCode(EFBIG), "");
    EXPECT_EQ(ReadBytes(m_folder.Path("t.tbl")), "old\r\n");
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"t.tbl"});
}

// The folder must survive as a folder, and the failed save may leave nothing beside it.
TEST_F(TableFileSaveTest, AFolderAsTargetIsAnError) {
    std::filesystem::create_directory(m_folder.Path("t.tbl"));
    EXPECT_EQ(ErrorOf([&] { SaveTableFile(m_window, m_folder.Path("t.tbl")); }),
              "EInOutError 5: File access denied");
    EXPECT_TRUE(std::filesystem::is_directory(m_folder.Path("t.tbl")));
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"t.tbl"});
}

}  // namespace
}  // namespace slivra
