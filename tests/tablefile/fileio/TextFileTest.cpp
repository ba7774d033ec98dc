/*
 * Pins down the text format of table files and the errors of opening them. The reader ends a line
 * at a line feed and drops carriage returns, while the writer ends its lines with both. Each side
 * is checked against raw bytes from WriteBytes or ReadBytes, not against the other, so a mistake
 * shared by both would still show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/number/Errors.h"
#include "tablefile/HostFile.h"
#include "tablefile/TextFileReader.h"
#include "tablefile/TextFileWriter.h"
#include "tests/support/FileTestSupport.h"

namespace slivra {
namespace {

using test::ErrorOf;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// AtEnd has to be asked before each read, since an empty text from ReadLine can also be a blank
// line.
std::vector<std::string> ReadAllLines(const std::string& path) {
    TextFileReader reader(path);
    std::vector<std::string> lines;
    while (!reader.AtEnd()) {
        lines.push_back(reader.ReadLine());
    }
    EXPECT_EQ(reader.ReadLine(), "");  // reading at the end gives the empty text
    return lines;
}

// Name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. Bytes is a std::string so that it can carry a NUL.
struct LineCase {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Lines;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LineCase.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.Name; }

class TextFileReaderLinesTest : public testing::TestWithParam<LineCase> {};

TEST_P(TextFileReaderLinesTest, SplitsAtLineFeedAndDropsEveryCarriageReturn) {
    TempFolder folder;
    WriteBytes(folder.Path("f.tbl"), GetParam().Bytes);
    EXPECT_EQ(ReadAllLines(folder.Path("f.tbl")), GetParam().Lines);
}

// Bytes without a line feed still make a line: three carriage returns give one empty line, while
// an empty file gives none. The NUL case passes its length, 5, because a string built from the
// literal alone would stop after "a".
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
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.Name; });

TEST(TextFileReaderTest, ReadsLinesLongerThanItsBuffer) {
    TempFolder folder;
    std::string longLine;
    std::string withReturns;
    for (int i = 0; i < 300000; ++i) {
        const char c = static_cast<char>('0' + i % 10);
        longLine += c;
        withReturns += c;
        // Puts 74 returns into the 300000 digits, at file offsets 4100k + 1 (1, 4101, 8201 and so
        // on), so they fall at shifting places within blocks of 4096 bytes.
        if (i % 4099 == 0) {
            withReturns += '\r';
        }
    }
    // Both long lines must read back alike, one with returns inside and one without; the short
    // "end" shows that nothing is lost after them.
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
    // Closing comes before reading back, so that no text is still held by the writer.
    writer.Close();
    EXPECT_EQ(ReadBytes(folder.Path("f.tbl")), "510,305\r\n\r\n" + longLine + "\r\n");
}

TEST(TextFileWriterTest, TruncatesAnExistingFile) {
    TempFolder folder;
    // The old content has 27 bytes and the new 5, so without truncation 22 old bytes would trail
    // the new line.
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
    // Here the parent exists but is a plain file, which counts as a bad path (3), not as a missing
    // file (2).
    EXPECT_EQ(ErrorOf([&] { TextFileReader reader(folder.Path("plain/a.tbl")); }),
              "EInOutError 3: Invalid filename");
    EXPECT_EQ(ErrorOf([&] { TextFileWriter writer(folder.Path("none/a.tbl")); }),
              "EInOutError 3: Invalid filename");
    EXPECT_EQ(ErrorOf([&] { TextFileWriter writer(folder.Path("plain/a.tbl")); }),
              "EInOutError 3: Invalid filename");
}

TEST(TextFileErrorTest, NewFileRefusesAnExistingName) {
    TempFolder folder;
    WriteBytes(folder.Path("f.tbl"), "old");
    // A taken name is reported by an empty optional, not by an exception.
    EXPECT_FALSE(HostFile::OpenForWriting(folder.Path("f.tbl"), HostFile::Creation::New));
    EXPECT_EQ(ReadBytes(folder.Path("f.tbl")), "old");
    EXPECT_TRUE(HostFile::OpenForWriting(folder.Path("g.tbl"), HostFile::Creation::New));
    EXPECT_EQ(ReadBytes(folder.Path("g.tbl")), "");
}

// POSIX systems can let a folder be opened for reading and fail only at the first read, so the
// constructor alone must raise the error here.
TEST(TextFileErrorTest, AFolderIsRefusedAtOpening) {
    TempFolder folder;
    EXPECT_EQ(ErrorOf([&] { TextFileReader reader(folder.Folder()); }),
              "EInOutError 5: File access denied");
}

}  // namespace
}  // namespace slivra
