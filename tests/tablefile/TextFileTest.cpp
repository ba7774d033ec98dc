/*
 * Exercises the line reader and line writer on real files in a temporary folder, and checks which
 * error code and message each failure gives. The reading tests write raw bytes, read them back as
 * lines and compare; the writing tests go the other way and compare the bytes on disk. Failures
 * that need a lowered limit, a system call filter or fewer rights are set up in the child process
 * of an EXPECT_EXIT, because they cannot be undone there, and the error code comes back as the
 * child's exit status.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "TableFileTestSupport.h"
#include "calc/Errors.h"
#include "tablefile/TextFileReader.h"
#include "tablefile/TextFileWriter.h"

namespace slivra {
namespace {

using test::ErrorOf;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Reads until AtEnd, so a file without bytes gives an empty list, not a list with one empty line.
std::vector<std::string> ReadAllLines(const std::string& path) {
    TextFileReader reader(path);
    std::vector<std::string> lines;
    while (!reader.AtEnd()) {
        lines.push_back(reader.ReadLine());
    }
    EXPECT_EQ(reader.ReadLine(), "");  // reading at the end gives the empty text
    return lines;
}

struct LineCase {
    // Becomes the end of the test's name, so it must be unique in the list and hold only letters
    // and digits.
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LineCase; without it a failure would print the parameter's raw contents.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class TextFileReaderLinesTest : public testing::TestWithParam<LineCase> {};

TEST_P(TextFileReaderLinesTest, SplitsAtLineFeedAndDropsEveryCarriageReturn) {
    TempFolder folder;
    WriteBytes(folder.Path("f.tbl"), GetParam().bytes);
    EXPECT_EQ(ReadAllLines(folder.Path("f.tbl")), GetParam().lines);
}

// The end is judged by bytes, not by visible text: "\r\r\r" still yields one empty line, while an
// empty file yields none. The case with a NUL gives its lengths (5 bytes in, 3 out) because a
// string built from the bare literal would stop at "a".
INSTANTIATE_TEST_SUITE_P(
    Lines, TextFileReaderLinesTest,
    testing::Values(LineCase{"Empty", "", {}},
                    LineCase{"CrLfAfterEveryLine", "510,305\r\n20,100\r\n", {"510,305", "20,100"}},
                    LineCase{"LastLineWithoutBreak", "a\r\nb", {"a", "b"}},
                    LineCase{"LineFeedOnly", "a\nb\n", {"a", "b"}},
                    LineCase{"EmptyLines", "\n\r\n\n", {"", "", ""}},
                    LineCase{"CarriageReturnInsideLine", "1\r2\r\n", {"12"}},
                    LineCase{"CarriageReturnsOnly", "\r\r\r", {""}},
                    LineCase{"CarriageReturnBeforeEnd", "x\r", {"x"}},
                    LineCase{"NulByteKept", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// The first line holds 300000 digits with 74 carriage returns mixed in, the second the same digits
// without them. The returns lie 4100 bytes apart, so their place within a 4096-byte block moves on
// by 4 each time instead of hitting the same offset.
TEST(TextFileReaderTest, ReadsLinesLongerThanItsBuffer) {
    TempFolder folder;
    std::string longLine;
    std::string withReturns;
    for (int i = 0; i < 300000; ++i) {
        const char c = static_cast<char>('0' + i % 10);
        longLine += c;
        withReturns += c;
        if (i % 4099 == 0) {
            withReturns += '\r';
        }
    }
    WriteBytes(folder.Path("f.tbl"), withReturns + "\r\n" + longLine + "\nend");
    EXPECT_EQ(ReadAllLines(folder.Path("f.tbl")),
              (std::vector<std::string>{longLine, longLine, "end"}));
}

TEST(TextFileWriterTest, EndsEveryLineWithCrLf) {
    TempFolder folder;
    const std::string longLine(200000, '7');
    TextFileWriter writer(folder.Path("f.tbl"));
    writer.WriteLine("510,305");
    writer.WriteLine("");
    writer.WriteLine(longLine);
    // The file is compared only after Close, since the writer may still hold lines in memory
    // before it.
    writer.Close();
    EXPECT_EQ(ReadBytes(folder.Path("f.tbl")), "510,305\r\n\r\n" + longLine + "\r\n");
}

TEST(TextFileWriterTest, TruncatesAnExistingFile) {
    TempFolder folder;
    // The old text has 27 bytes and the new one 5, so a writer that only overwrote from the start
    // would leave 22 old bytes behind.
    WriteBytes(folder.Path("f.tbl"), "a much longer old content\r\n");
    TextFileWriter writer(folder.Path("f.tbl"));
    writer.WriteLine("1,2");
    writer.Close();
    EXPECT_EQ(ReadBytes(folder.Path("f.tbl")), "1,2\r\n");
}

TEST(TextFileErrorTest, OpeningTellsMissingFileFromMissingFolder) {
    TempFolder folder;
    WriteBytes(folder.Path("plain"), "x");
    EXPECT_EQ(ErrorOf([&] { TextFileReader reader(folder.Path("none.tbl")); }),
              "EInOutError 2: File not found");
    EXPECT_EQ(ErrorOf([&] { TextFileReader reader(folder.Path("none/a.tbl")); }),
              "EInOutError 3: Invalid filename");
    // Here a regular file stands where a folder is needed; that counts as a bad path (3), like a
    // folder that does not exist, and not as a missing file (2).
    EXPECT_EQ(ErrorOf([&] { TextFileReader reader(folder.Path("plain/a.tbl")); }),
              "EInOutError 3: Invalid filename");
    EXPECT_EQ(ErrorOf([&] { TextFileWriter writer(folder.Path("none/a.tbl")); }),
              "EInOutError 3: Invalid filename");
    EXPECT_EQ(ErrorOf([&] { TextFileWriter writer(folder.Path("plain/a.tbl")); }),
              "EInOutError 3: Invalid filename");
}

// 17 is EEXIST on Linux, passed on under its own number. The second check makes sure that the
// refusal came before the old contents were touched.
TEST(TextFileErrorTest, NewFileRefusesAnExistingName) {
    TempFolder folder;
    WriteBytes(folder.Path("f.tbl"), "old");
    EXPECT_EQ(ErrorOf([&] {
                  TextFileWriter writer(folder.Path("f.tbl"), TextFileWriter::Creation::New);
              }),
              "EInOutError 17: I/O error 17");
    EXPECT_EQ(ReadBytes(folder.Path("f.tbl")), "old");
}

TEST(TextFileErrorTest, FullDiskIsReportedByTheWriteOrTheClose) {
    EXPECT_EQ(ErrorOf([] {
                  // /dev/full opens normally and fails writes with ENOSPC. The short line may stay
                  // in memory until Close, so both calls are inside the checked body.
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
        // The number must be found before the filter is set, and nothing may open a descriptor
        // between here and the writer, or the filter would hit another file.
        const int writerDescriptor = test::NextDescriptors(1).front();
        // 202 tells a filter that could not be set from the codes that ExitWithInOutCode gives.
        if (!test::FailSystemCall(SYS_write, writerDescriptor, 0)) {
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
        // The limit is one above the highest descriptor allowed: with 3, only 0 to 2 may be handed
        // out, and as these are taken the next open fails with EMFILE.
        const rlimit limit{3, 3};  // standard input, output and error are open already
        ::setrlimit(RLIMIT_NOFILE, &limit);
        test::ExitWithInOutCode([&] { TextFileReader reader(folder.Path("f.tbl")); },
                                test::Privileges::Current);
    };
    EXPECT_EXIT(openWithNoDescriptorLeft(), testing::ExitedWithCode(4), "");
}

// Linux lets a folder be opened for reading and fails only at the read, so the constructor itself
// has to refuse it; the body reads nothing.
TEST(TextFileErrorTest, AFolderIsRefusedAtOpening) {
    TempFolder folder;
    EXPECT_EQ(ErrorOf([&] { TextFileReader reader(folder.Folder()); }),
              "EInOutError 5: File access denied");
}

TEST(TextFileErrorTest, NoPermissionIsAccessDenied) {
    if (!test::PermissionBitsCanDeny()) {
        GTEST_SKIP() << test::kNoDenialReason;
    }
    TempFolder folder;
    WriteBytes(folder.Path("locked.tbl"), "510,305\r\n");
    // 0555 still lets the child pass through the folder, so the first two refusals come from the
    // file's own bits and the third from the folder, where no name may be added.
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
