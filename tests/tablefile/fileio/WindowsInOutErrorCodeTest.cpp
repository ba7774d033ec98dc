/*
 * Checks how Windows error numbers become in-out codes and messages, and how FolderOf cuts a path.
 * The numbers are written out and no Windows header is included. Each case feeds the code it gets
 * into EInOutError, so a number that lands on a code with an unrelated message is caught.
 */
#include <gtest/gtest.h>

#include "calc/number/Errors.h"
#include "tablefile/InOutErrorCode.h"

namespace slivra {
namespace {

// WindowsError is unsigned long because 0xC0000005 does not fit the 32-bit int that Code has.
struct WindowsErrorCase {
    const char* Name;
    unsigned long WindowsError;
    int Code;
    const char* Message;
};
// Adds the number in decimal, so the last case reads "BeyondInt (3221225477)".
void PrintTo(const WindowsErrorCase& c, std::ostream* os) {
    *os << c.Name << " (" << c.WindowsError << ")";
}

class WindowsInOutErrorCodeTest : public testing::TestWithParam<WindowsErrorCase> {};

TEST_P(WindowsInOutErrorCodeTest, MapsTheErrorToCodeAndMessage) {
    const WindowsErrorCase& c = GetParam();
    const int code = WindowsInOutErrorCode(c.WindowsError);
    EXPECT_EQ(code, c.Code);
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(EInOutError(code).what(), c.Message);
}

// Most numbers pass through unchanged, as 32 does. Both disk-full numbers, 39 and 112, fold into
// 101, so Windows' own 101 must not pass through: it would read "Disk full".
INSTANTIATE_TEST_SUITE_P(
    WindowsErrors, WindowsInOutErrorCodeTest,
    testing::Values(WindowsErrorCase{"FileNotFound", 2, 2, "File not found"},
                    WindowsErrorCase{"PathNotFound", 3, 3, "Invalid filename"},
                    WindowsErrorCase{"TooManyOpenFiles", 4, 4, "Too many open files"},
                    WindowsErrorCase{"AccessDenied", 5, 5, "File access denied"},
                    WindowsErrorCase{"SharingViolation", 32, 32, "I/O error 32"},
                    WindowsErrorCase{"HandleDiskFull", 39, 101, "Disk full"},
                    WindowsErrorCase{"DiskFull", 112, 101, "Disk full"},
                    WindowsErrorCase{"InvalidName", 123, 123, "I/O error 123"},
                    WindowsErrorCase{"FileTooLarge", 223, 223, "File too large to be a table file"},
                    WindowsErrorCase{"DeviceError", 1117, 1117, "I/O error 1117"},
                    // Numbers that the file layer's own messages use are shown as the device
                    // error, not under a message that does not belong to them.
                    WindowsErrorCase{"TooManySemaphores", 100, 1117, "I/O error 1117"},
                    WindowsErrorCase{"SemaphoreOwned", 101, 1117, "I/O error 1117"},
                    WindowsErrorCase{"SemaphoreLimit", 106, 1117, "I/O error 1117"},
                    WindowsErrorCase{"BeyondInt", 0xC0000005ul, 1117, "I/O error 1117"}),
    [](const testing::TestParamInfo<WindowsErrorCase>& info) { return info.param.Name; });

// A bare name gives "." and a name at the root keeps its slash, so neither yields an empty path.
TEST(FolderOfTest, GivesTheParentOrTheCurrentFolder) {
    EXPECT_EQ(FolderOf("/tmp/a.tbl"), "/tmp");
    EXPECT_EQ(FolderOf("a.tbl"), ".");
    EXPECT_EQ(FolderOf("sub/a.tbl"), "sub");
    EXPECT_EQ(FolderOf("/a.tbl"), "/");
}

}  // namespace
}  // namespace slivra
