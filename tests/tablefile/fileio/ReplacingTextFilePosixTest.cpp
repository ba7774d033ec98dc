/*
 * Checks that saving a table replaces the target as a whole or leaves it as it was, and that
 * temporaries of ended saves do not pile up. The tests save through SaveTableFile or drive
 * ReplacingTextFile directly, then look at the folder's names and the target's bytes, mode and
 * owner. Two ways of writing are covered: a file that has no name until it is complete, and a
 * named temporary where the file system cannot make one. System call filters last for the life of
 * a process, so they are set only in children, which report by exit status.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "calc/number/Errors.h"
#include "tablefile/ReplacingTextFile.h"
#include "tablefile/TableFile.h"
#include "tests/tablefile/TableFileTestSupport.h"

namespace slivra {
namespace {

using test::ErrorOf;
using test::MemoryTableWindow;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

const std::string kOld = "old contents\r\n";
// What saving NewTable gives: the first line is there without being set, the second is the row
// that NewTable sets.
const std::string kNew = "510,305\r\n20,100\r\n";

MemoryTableWindow NewTable() {
    MemoryTableWindow window;
    window.SetRow(1, "20", "100");
    return window;
}

// Tries it in the folder itself, because support depends on the file system that holds it. Any
// failure counts as no, and closing the descriptor frees the file, so the probe leaves nothing
// behind.
bool UnnamedFilesWork(const std::string& folder) {
    const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return false;
    }
    ::close(descriptor);
    return true;
}

// Where the file system can make a file without a name, and where it cannot, so that the new
// file has a name while it is written.
enum class NewFiles { AsTheFileSystemAllows, NamedWhileWritten };

std::string NewFilesName(NewFiles newFiles) {
    return newFiles == NewFiles::NamedWhileWritten ? "NamedWhileWritten" : "AsTheFileSystemAllows";
}

void PrintTo(NewFiles newFiles, std::ostream* out) { *out << NewFilesName(newFiles); }

class ReplacingTextFileKillTest : public testing::TestWithParam<NewFiles> {};

// A child saves over and over until it is killed at some point in its work, 30 times on the same
// target. After each kill the target must hold one full version, old or new, never a part or a
// mix.
TEST_P(ReplacingTextFileKillTest, KilledSavesLeaveTheOldOrTheNewFileAndNextSaveCleansUp) {
    const bool named = GetParam() == NewFiles::NamedWhileWritten;
    if (named && !test::SystemCallsCanBeFailed()) {
        GTEST_SKIP() << test::kNoFilterReason;
    }
    TempFolder folder;
    const std::string target = folder.Path("t.tbl");
    WriteBytes(target, kOld);
    // The fixed seed repeats the same delays, 0 to 4000 microseconds, in every run; where in a
    // save the kill lands still varies with the machine.
    std::mt19937 random(15);
    std::uniform_int_distribution<int> delay(0, 4000);
    for (int kill = 0; kill < 30; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Set in the child because the filter cannot be taken off again; the parent's own last
            // save below runs without it.
            if (named && !test::RefuseUnnamedFiles()) {
                std::_Exit(1);
            }
            try {
                // Has no way out but an exception, so a child that ends by itself exits with 1 and
                // fails the WIFSIGNALED check below instead of passing for a killed one.
                for (;;) {
                    SaveTableFile(NewTable(), target);
                }
            } catch (...) {
                std::_Exit(1);
            }
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child failed on its own";
        const std::string contents = ReadBytes(target);
        ASSERT_TRUE(contents == kOld || contents == kNew) << "kill " << kill << ": " << contents;
        // Each save removes what the one before it left: at most one save's file is left.
        ASSERT_LE(folder.Names().size(), 2u) << "kill " << kill;
    }
    // The last kill may have left a temporary; a save that runs to its end must leave the target
    // alone in the folder.
    SaveTableFile(NewTable(), target);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"t.tbl"});
}

INSTANTIATE_TEST_SUITE_P(NewFiles, ReplacingTextFileKillTest,
                         testing::Values(NewFiles::AsTheFileSystemAllows,
                                         NewFiles::NamedWhileWritten),
                         [](const testing::TestParamInfo<NewFiles>& info) {
                             return NewFilesName(info.param);
                         });

TEST(ReplacingTextFileTest, NewFileNamedWhileWrittenWhereNoUnnamedFileCanBeMade) {
    if (!test::SystemCallsCanBeFailed()) {
        GTEST_SKIP() << test::kNoFilterReason;
    }
    TempFolder folder;
    const std::string target = folder.Path("t.tbl");
    WriteBytes(target, kOld);
    // 0640 differs from the 0644 that a new file gets under the common umask of 022, so the check
    // at the end shows that the mode was taken over from the old file.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    // Runs in the child and leaves by _Exit, which runs no destructors, so the parent's folder is
    // not touched by the child's copy of the object. Exit codes: 202 for no filter, 3 for no
    // second name while writing, 4 for a dropped file that left a trace or changed the target.
    const auto saveWithNamedFile = [&] {
        if (!test::RefuseUnnamedFiles()) {
            std::_Exit(202);
        }
        {
            // The inner block ends the object's life before the folder is looked at again: its
            // destructor has to remove the temporary and leave the target as it was.
            ReplacingTextFile file(target);
            file.WriteLine("510,305");
            // Named while written, locked against the next save's clean-up; removed when
            // dropped without Close.
            if (folder.Names().size() != 2) {
                std::_Exit(3);
            }
        }
        if (folder.Names() != std::set<std::string>{"t.tbl"} || ReadBytes(target) != kOld) {
            std::_Exit(4);
        }
        test::ExitWithInOutCode([&] { SaveTableFile(NewTable(), target); },
                                test::Privileges::Current);
    };
    EXPECT_EXIT(saveWithNamedFile(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(target), kNew);
    // The bytes and the mode are checked in the parent, after the child has gone, so they show
    // what is really left on disk.
    EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(folder.Names(), std::set<std::string>{"t.tbl"});
}

TEST(ReplacingTextFileTest, NewFileHasNoNameUntilComplete) {
    TempFolder folder;
    if (!UnnamedFilesWork(folder.Folder())) {
        GTEST_SKIP() << "this file system cannot make a file without a name";
    }
    ReplacingTextFile file(folder.Path("t.tbl"));
    file.WriteLine(std::string(200000, '7'));  // past the first block, so something is written
    EXPECT_TRUE(folder.Names().empty());
    // Close is what gives the finished file its name; until then the folder looks empty, so a
    // process that ends early leaves nothing to clean up.
    file.Close();
    EXPECT_EQ(folder.Names(), std::set<std::string>{"t.tbl"});
}

// A process that has ended, and one still running, each of another number than this one.
TEST(ReplacingTextFileTest, NextSaveRemovesTheTemporariesOfSavesThatEndedOnly) {
    TempFolder folder;
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) {
        std::_Exit(0);
    }
    // The child has to be waited for, since until then it remains as a zombie and its number still
    // belongs to a process.
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const std::string endedName = ".~slivra-" + std::to_string(ended) + "-abcd1234.tmp";
    // The parent of the test process serves as the running saver: its number is in use and is not
    // this process's own.
    const std::string runningName = ".~slivra-" + std::to_string(::getppid()) + "-abcd1234.tmp";
    // Carries the number of the ended process, so only the lock can keep it from being removed.
    const std::string lockedName = ".~slivra-" + std::to_string(ended) + "-inuse000.tmp";
    for (const std::string& name : {endedName, runningName, lockedName}) {
        WriteBytes(folder.Path(name), "left over");
    }
    // One is held by a save still running in another process: it holds its lock.
    const int inUse = ::open(folder.Path(lockedName).c_str(), O_RDONLY | O_CLOEXEC);
    // A flock lock belongs to the open file description, not to the process, so a lock taken here
    // also blocks one tried through a fresh open in the save below. The descriptor must stay open
    // until that save is done.
    ASSERT_EQ(::flock(inUse, LOCK_EX), 0);
    SaveTableFile(NewTable(), folder.Path("t.tbl"));
    ::close(inUse);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{runningName, lockedName, "t.tbl"}));
}

// What is not a regular file, with the test that it is still what it was.
struct OddTarget {
    const char* Name;
    // Makes the target at the first argument; on false the test is skipped with the second as the
    // reason, which keeps its preset text if the maker does not fill it.
    std::function<bool(const std::string&, std::string&)> Make;
    // Gets the result of lstat, so a link put in the target's place would not pass for it.
    std::function<bool(const struct stat&)> IsKind;
};

// O_NONBLOCK is needed because opening a FIFO for reading otherwise waits for a writer, and there
// is none.
bool MakeFifoWithReader(const std::string& path, std::string&) {
    // The reader stays open for the rest of the test, so a writer could open the FIFO.
    return ::mkfifo(path.c_str(), 0666) == 0 && ::open(path.c_str(), O_RDONLY | O_NONBLOCK) >= 0;
}

// Writing to this device succeeds, so the expected error 5 can only come from refusing the kind of
// target.
bool MakeNullDevice(const std::string& path, std::string& reason) {
    return test::MakeCharacterDevice(path, 1, 3, reason);
}

void PrintTo(const OddTarget& kind, std::ostream* out) { *out << kind.Name; }

class ReplacingTextFileRefusesTest : public testing::TestWithParam<OddTarget> {};

// The save is tried by the target's own name and through a link, as following the link must end in
// the same refusal. Exactly two names may remain, so a refused save leaves no temporary either.
TEST_P(ReplacingTextFileRefusesTest, ATargetThatIsNotARegularFileAndLeavesItAsItWas) {
    TempFolder folder;
    const std::string target = folder.Path("t.tbl");
    std::string reason = "cannot be made here";
    if (!GetParam().Make(target, reason)) {
        GTEST_SKIP() << reason;
    }
    std::filesystem::create_symlink("t.tbl", folder.Path("link.tbl"));
    EXPECT_EQ(ErrorOf([&] { SaveTableFile(NewTable(), target); }),
              "EInOutError 5: File access denied");
    EXPECT_EQ(ErrorOf([&] { SaveTableFile(NewTable(), folder.Path("link.tbl")); }),
              "EInOutError 5: File access denied");
    struct stat status {};
    ASSERT_EQ(::lstat(target.c_str(), &status), 0);
    EXPECT_TRUE(GetParam().IsKind(status));
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"t.tbl", "link.tbl"}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReplacingTextFileRefusesTest,
    testing::Values(OddTarget{"FifoWithReader", MakeFifoWithReader,
                              [](const struct stat& s) { return S_ISFIFO(s.st_mode); }},
                    OddTarget{"DeviceNode", MakeNullDevice,
                              [](const struct stat& s) {
                                  // The device number is compared too, so another character device
                                  // under the same name would fail.
                                  return S_ISCHR(s.st_mode) && s.st_rdev == makedev(1, 3);
                              }},
                    OddTarget{"Socket", test::MakeSocket,
                              [](const struct stat& s) { return S_ISSOCK(s.st_mode); }}),
    [](const testing::TestParamInfo<OddTarget>& info) { return info.param.Name; });

// Two links lead to a file that does not exist yet. The second one's text, "real.tbl", counts from
// its own folder, so the result must be sub/real.tbl and not real.tbl beside the first link. Both
// links must still be links afterwards, not replaced by the new file.
TEST(ReplacingTextFileTest, WritesThroughADanglingLinkToTheFileItNames) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path("sub"));
    std::filesystem::create_symlink("sub/middle.tbl", folder.Path("link.tbl"));
    std::filesystem::create_symlink("real.tbl", folder.Path("sub/middle.tbl"));
    SaveTableFile(NewTable(), folder.Path("link.tbl"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("link.tbl")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("sub/middle.tbl")));
    EXPECT_EQ(ReadBytes(folder.Path("sub/real.tbl")), kNew);

    // The link can be followed but the folder it leads into is missing, which gives 3 as for a
    // plain path; the link stays.
    std::filesystem::create_symlink("none/real.tbl", folder.Path("nowhere.tbl"));
    EXPECT_EQ(ErrorOf([&] { SaveTableFile(NewTable(), folder.Path("nowhere.tbl")); }),
              "EInOutError 3: Invalid filename");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("nowhere.tbl")));

    // A link to itself has no end; the system's ELOOP, 40 on Linux, comes through under its own
    // number.
    std::filesystem::create_symlink("loop.tbl", folder.Path("loop.tbl"));
    EXPECT_EQ(ErrorOf([&] { SaveTableFile(NewTable(), folder.Path("loop.tbl")); }),
              "EInOutError 40: I/O error 40");
}

TEST(ReplacingTextFileTest, NewFileGetsReadAndWriteForAllLessTheUmask) {
    TempFolder folder;
    for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{0}}) {
        // The umask belongs to the whole process, so it is put back right after the save, before
        // anything else makes a file.
        const mode_t before = ::umask(mask);
        const std::string target = folder.Path("t" + std::to_string(mask) + ".tbl");
        SaveTableFile(NewTable(), target);
        ::umask(before);
        struct stat status {};
        ASSERT_EQ(::stat(target.c_str(), &status), 0);
        // Umask 022 gives 0644, 027 gives 0640 and 0 gives 0666. The 07777 keeps the set-id and
        // sticky bits in the comparison, so they must be clear.
        EXPECT_EQ(status.st_mode & 07777, 0666 & ~mask) << "umask " << mask;
    }
}

TEST(ReplacingTextFileTest, SuperuserSavingAnotherUsersFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can save a file that keeps another user as owner";
    }
    TempFolder folder;
    const std::string target = folder.Path("t.tbl");
    WriteBytes(target, kOld);
    // Owner and group get different numbers, 65534 and 65535, so mixing them up would show.
    ASSERT_EQ(::chown(target.c_str(), test::kUnprivilegedUser, test::kUnprivilegedUser + 1), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
    SaveTableFile(NewTable(), target);
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, test::kUnprivilegedUser);
    EXPECT_EQ(status.st_gid, test::kUnprivilegedUser + 1);
    EXPECT_EQ(status.st_mode & 07777, 0604);
    EXPECT_EQ(ReadBytes(target), kNew);
}

// A file system of its own, unmounted with the test.
class ScratchMount {
  public:
    explicit ScratchMount(const std::string& path) : m_path(path) {
        std::filesystem::create_directory(path);
        // Mounting needs rights that an ordinary user lacks, so failure is expected in places and
        // is kept as state for the test to skip on.
        m_mounted = ::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=1m") == 0;
        // Read at once, before another call can change errno; it means something only when the
        // mount failed.
        m_error = errno;
    }
    // MNT_DETACH takes the mount out of the tree even if something in it is still in use.
    ~ScratchMount() {
        if (m_mounted) {
            ::umount2(m_path.c_str(), MNT_DETACH);
        }
    }
    // A copy would unmount the same path a second time.
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;
    bool Mounted() const { return m_mounted; }
    std::string Reason() const {
        return "no tmpfs can be mounted here: " + std::string(std::strerror(m_error));
    }

  private:
    std::string m_path;
    bool m_mounted;
    int m_error;
};

// A new file made anywhere but in the target's folder could not be renamed onto a target on a
// file system of its own: the save would fail, or leave the file where it was made.
TEST(ReplacingTextFileTest, NewFileIsMadeInTheTargetsFolder) {
    TempFolder folder;
    // Declared after the folder, so it is destroyed first and the mount is gone before the folder
    // object ends.
    const ScratchMount mount(folder.Path("mnt"));
    if (!mount.Mounted()) {
        GTEST_SKIP() << mount.Reason();
    }
    const std::string target = folder.Path("mnt/t.tbl");
    WriteBytes(target, kOld);
    const std::string working = std::filesystem::current_path();
    // The second save gets a relative path, which must put the new file in mnt and not in the
    // working folder, itself on another file system than the target.
    std::filesystem::current_path(folder.Folder());
    SaveTableFile(NewTable(), target);
    SaveTableFile(NewTable(), "mnt/relative.tbl");
    std::filesystem::current_path(working);
    EXPECT_EQ(ReadBytes(target), kNew);
    EXPECT_EQ(ReadBytes(folder.Path("mnt/relative.tbl")), kNew);
    // Only the mount point may show in the outer folder; a temporary made there by mistake would
    // appear here.
    EXPECT_EQ(folder.Names(), std::set<std::string>{"mnt"});
    std::set<std::string> inMount;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path("mnt"))) {
        inMount.insert(entry.path().filename().string());
    }
    EXPECT_EQ(inMount, (std::set<std::string>{"t.tbl", "relative.tbl"}));
}

TEST(ReplacingTextFileTest, FolderSyncFailingAfterTheRenameIsASaveError) {
    if (!test::SystemCallsCanBeFailed()) {
        GTEST_SKIP() << test::kNoFilterReason;
    }
    TempFolder folder;
    const std::string target = folder.Path("t.tbl");
    WriteBytes(target, kOld);
    // The new file is open while the folder is synced: the new file gets the lowest free
    // descriptor, the folder the next one.
    const auto saveWithFolderSyncFailing = [&] {
        // Two descriptors are asked for and the second is taken, so the sync of the new file
        // itself still works and only that of the folder fails with EIO, which is reported as
        // 1117.
        const int folderDescriptor = test::NextDescriptors(2).back();
        if (!test::FailSystemCall(SYS_fsync, folderDescriptor, EIO)) {
            std::_Exit(202);
        }
        try {
            SaveTableFile(NewTable(), target);
        } catch (const EInOutError& error) {
            // The rename has happened: the error comes from the folder, not from the file.
            std::_Exit(error.Code() == 1117 && ReadBytes(target) == kNew ? 0 : 1);
        }
        // Reached only when the save reports no error at all; 2 tells that from a wrong code or
        // old contents, which give 1.
        std::_Exit(2);
    };
    EXPECT_EXIT(saveWithFolderSyncFailing(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace slivra
