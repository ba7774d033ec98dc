#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "calc/number/Errors.h"
#include "tablefile/HostFile.h"
#include "tablefile/ReplacingTextFile.h"
#include "tests/support/FileTestSupport.h"

namespace slivra {
namespace {

using test::ErrorOf;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

void Save(const std::string& target, const std::string& line) {
    ReplacingTextFile file(target);
    file.WriteLine(line);
    file.Close();
}

TEST(ReplacingTextFileOnEveryHostTest, ReplacesOrCreatesTheTargetAndLeavesNothingElse) {
    TempFolder folder;
    WriteBytes(folder.Path("old.tbl"), "a longer old content\r\n");
    Save(folder.Path("old.tbl"), "510,305");
    Save(folder.Path("new.tbl"), "20,100");
    EXPECT_EQ(ReadBytes(folder.Path("old.tbl")), "510,305\r\n");
    EXPECT_EQ(ReadBytes(folder.Path("new.tbl")), "20,100\r\n");
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"old.tbl", "new.tbl"}));
}

TEST(ReplacingTextFileOnEveryHostTest, DroppedBeforeCloseLeavesTheTargetAsItWas) {
    TempFolder folder;
    WriteBytes(folder.Path("t.tbl"), "old\r\n");
    {
        ReplacingTextFile file(folder.Path("t.tbl"));
        file.WriteLine("510,305");
    }
    EXPECT_EQ(ReadBytes(folder.Path("t.tbl")), "old\r\n");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"t.tbl"});
}

// The names differ in more than case, since on Windows names that differ only in case are one.
TEST(ReplacingTextFileOnEveryHostTest, NextSaveRemovesStaleTemporariesOfItsOwnPatternOnly) {
    TempFolder folder;
    for (const char* name : {".~abcd1234.tmp", ".~ABCD5678.tmp", ".~abc.tmp", "notes.tmp"}) {
        WriteBytes(folder.Path(name), "left over");
    }
    // One belongs to a save still writing it.
    std::optional<HostFile> inUse =
        HostFile::OpenForWriting(folder.Path(".~inuse000.tmp"), HostFile::Creation::New);
    ASSERT_TRUE(inUse);
    inUse->LockForSave();
    Save(folder.Path("t.tbl"), "510,305");
    inUse.reset();  // a removal still pending on Windows would take effect now
    EXPECT_EQ(folder.Names(), (std::set<std::string>{".~inuse000.tmp", ".~ABCD5678.tmp",
                                                     ".~abc.tmp", "notes.tmp", "t.tbl"}));
}

TEST(ReplacingTextFileOnEveryHostTest, RefusesAFolderAsTargetAndATargetInAMissingFolder) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path("sub"));
    EXPECT_EQ(ErrorOf([&] { Save(folder.Path("sub"), "510,305"); }),
              "EInOutError 5: File access denied");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("sub")));
    EXPECT_EQ(ErrorOf([&] { Save(folder.Path("none/t.tbl"), "510,305"); }),
              "EInOutError 3: Invalid filename");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"sub"});
}

}  // namespace
}  // namespace slivra
