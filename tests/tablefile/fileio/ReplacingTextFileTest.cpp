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

// A process number that no host gives: not a multiple of 4 (Windows), above Linux's limit.
const std::string kGoneProcess = "2147483646";
// The name a save of a process makes while it writes, with the given 8 characters.
std::string SaveName(const std::string& process, const std::string& random) {
    return ".~slivra-" + process + "-" + random + ".tmp";
}

// Only a file that a save of this program made and left can be removed: named by a process
// that has gone, or by this one and not locked. The user's files that merely look like it stay.
// The names differ in more than case, since on Windows names that differ only in case are one.
TEST(ReplacingTextFileOnEveryHostTest, NextSaveRemovesOnlyTemporariesItsSavesLeft) {
    TempFolder folder;
    const std::string own = std::to_string(CurrentProcessId());
    const std::string gone = SaveName(kGoneProcess, "abcd1234");
    const std::string ownLeft = SaveName(own, "0000zzzz");
    const std::set<std::string> kept = {".~abcd1234.tmp",
                                        ".~backup01.tmp",
                                        ".~abc.tmp",
                                        "notes.tmp",
                                        SaveName(kGoneProcess, "ABCD5678"),
                                        SaveName(kGoneProcess, "abc"),
                                        SaveName("", "abcd5678"),
                                        SaveName("12a", "abcd5678"),
                                        "x" + SaveName(kGoneProcess, "x1234567")};
    for (const std::string& name : kept) {
        WriteBytes(folder.Path(name), "the user's");
    }
    WriteBytes(folder.Path(gone), "left over");
    WriteBytes(folder.Path(ownLeft), "left over");
    // One belongs to a save of this process still writing it.
    const std::string writing = SaveName(own, "inuse000");
    std::optional<HostFile> inUse =
        HostFile::OpenForWriting(folder.Path(writing), HostFile::Creation::New);
    ASSERT_TRUE(inUse);
    inUse->LockForSave();
    Save(folder.Path("t.tbl"), "510,305");
    inUse.reset();  // a removal still pending on Windows would take effect now
    std::set<std::string> expected = kept;
    expected.insert({writing, "t.tbl"});
    EXPECT_EQ(folder.Names(), expected);
}

// A table the user saved under a name that looks like a temporary is not removed by its own
// save, not even by one that fails.
TEST(ReplacingTextFileOnEveryHostTest, ATargetNamedLikeATemporaryIsNeverRemoved) {
    for (const std::string& name :
         {std::string(".~backup01.tmp"), SaveName(kGoneProcess, "abcd1234")}) {
        TempFolder folder;
        WriteBytes(folder.Path(name), "old\r\n");
        {
            ReplacingTextFile failed(folder.Path(name));
            failed.WriteLine("510,305");
        }
        EXPECT_EQ(ReadBytes(folder.Path(name)), "old\r\n") << name;
        Save(folder.Path(name), "510,305");
        EXPECT_EQ(ReadBytes(folder.Path(name)), "510,305\r\n") << name;
        EXPECT_EQ(folder.Names(), std::set<std::string>{name});
    }
}

TEST(ReplacingTextFileOnEveryHostTest, WritesBytesAsTheyAre) {
    TempFolder folder;
    ReplacingTextFile file(folder.Path("p.png"));
    file.Write(std::string("\x89PNG\r\n\x1a\n\0", 9));
    file.Write("end");
    file.Close();
    EXPECT_EQ(ReadBytes(folder.Path("p.png")), std::string("\x89PNG\r\n\x1a\n\0end", 12));
}

TEST(ReplacingTextFileOnEveryHostTest, ProcessNumbers) {
    EXPECT_TRUE(ProcessIsRunning(CurrentProcessId()));
    EXPECT_FALSE(ProcessIsRunning(std::stoul(kGoneProcess)));
    EXPECT_FALSE(ProcessIsRunning(0));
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
