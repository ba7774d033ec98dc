/*
 * Drives TextFileReader and TextFileWriter into failures of a POSIX host and checks the
 * EInOutError code that comes out. The full disk is checked in the test process through ErrorOf.
 * The other cases run in the child process of EXPECT_EXIT, whose exit status carries the code, so
 * a lowered limit or a failing system call ends with that child.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "calc/number/Errors.h"
#include "tablefile/TextFileReader.h"
#include "tablefile/TextFileWriter.h"
#include "tests/tablefile/TableFileTestSupport.h"

namespace slivra {
namespace {

using test::ErrorOf;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

TEST(TextFileErrorTest, FullDiskIsReportedByTheWriteOrTheClose) {
    // A writer may hold so short a line back until Close, so both calls stand inside the checked
    // lambda and either may raise the error.
    EXPECT_EQ(ErrorOf([] {
                  TextFileWriter writer("/dev/full");
                  writer.WriteLine("510,305");
                  writer.Close();
              }),
              "EInOutError 101: Disk full");
}

TEST(TextFileErrorTest, AWriteThatTakesNothingIsDiskFull) {
    if (!test::SystemCallsCanBeFailed()) {
        GTEST_SKIP() << test::kNoFilterReason;
    }
    TempFolder folder;
    const auto writeTakingNothing = [&] {
        // The failure is tied to a descriptor number taken before the file is open, so nothing may
        // open another descriptor between here and the writer's constructor.
        const int writerDescriptor = test::NextDescriptors(1).front();
        if (!test::FailSystemCall(SYS_write, writerDescriptor, 0)) {
            // A status other than 101 keeps a failed setup from passing as the expected error.
            std::_Exit(202);
        }
        test::ExitWithInOutCode(
            [&] {
                TextFileWriter writer(folder.Path("f.tbl"));
                writer.WriteLine("510,305");
                writer.Close();
            },
            test::Privileges::Current);
    };
    EXPECT_EXIT(writeTakingNothing(), testing::ExitedWithCode(101), "");
}

TEST(TextFileErrorTest, NoDescriptorLeftIsTooManyOpenFiles) {
    TempFolder folder;
    WriteBytes(folder.Path("f.tbl"), "510,305\r\n");
    const auto openWithNoDescriptorLeft = [&] {
        // A sanitizer checks an object's type once, with a pipe of its own: done here while
        // descriptors are left, the check is not repeated for the error raised below.
        static_cast<void>(EInOutError(4).Code());
        // The limit is one above the highest number allowed: 0 to 2 fit, and the reader would need
        // 3.
        const rlimit limit{3, 3};  // standard input, output and error are open already
        ::setrlimit(RLIMIT_NOFILE, &limit);
        test::ExitWithInOutCode([&] { TextFileReader reader(folder.Path("f.tbl")); },
                                test::Privileges::Current);
    };
    EXPECT_EXIT(openWithNoDescriptorLeft(), testing::ExitedWithCode(4), "");
}

TEST(TextFileErrorTest, NoPermissionIsAccessDenied) {
    if (!test::PermissionBitsCanDeny()) {
        GTEST_SKIP() << test::kNoDenialReason;
    }
    TempFolder folder;
    WriteBytes(folder.Path("locked.tbl"), "510,305\r\n");
    // Mode 0555 still lets the folder be searched but takes no new names, which is what denies
    // new.tbl below; locked.tbl is denied by its own mode 0.
    ASSERT_EQ(::chmod(folder.Folder().c_str(), 0555), 0);
    ASSERT_EQ(::chmod(folder.Path("locked.tbl").c_str(), 0), 0);
    EXPECT_EXIT(test::ExitWithInOutCode([&] { TextFileReader reader(folder.Path("locked.tbl")); }),
                testing::ExitedWithCode(5), "");
    EXPECT_EXIT(test::ExitWithInOutCode([&] { TextFileWriter writer(folder.Path("locked.tbl")); }),
                testing::ExitedWithCode(5), "");
    EXPECT_EXIT(test::ExitWithInOutCode([&] { TextFileWriter writer(folder.Path("new.tbl")); }),
                testing::ExitedWithCode(5), "");
}

}  // namespace
}  // namespace slivra
