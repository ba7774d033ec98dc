/*
 * Checks how a host errno becomes an in-out error code, and which message that code then gives.
 * Every row runs through the same test: the errno and the folder flag go into InOutErrorCode, and
 * its result builds the EInOutError whose text is compared, so the mapping and the messages are
 * tested as a pair.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "calc/number/Errors.h"
#include "tablefile/InOutErrorCode.h"

namespace slivra {
namespace {

struct HostErrorCase {
    const char* Name;
    int HostError;
    // Decides between codes 2 and 3 for ENOENT; ENOTDIR gives 3 even when this is true.
    bool FolderExists;
    int Code;
    const char* Message;
};

void PrintTo(const HostErrorCase& c, std::ostream* os) {
    *os << c.Name << ": errno " << c.HostError << " -> " << c.Code;
}

class InOutErrorCodeTest : public testing::TestWithParam<HostErrorCase> {};

TEST_P(InOutErrorCodeTest, MapsHostErrorToCodeAndMessage) {
    const HostErrorCase& c = GetParam();
    const int code = InOutErrorCode(c.HostError, c.FolderExists);
    EXPECT_EQ(code, c.Code);
    EXPECT_STREQ(EInOutError(code).what(), c.Message);
}

// An errno without a code of its own keeps its number, such as EFBIG, which is 27 on Linux.
// ENETUNREACH must not: it is 101 there and would read as "Disk full", so it becomes 1117.
INSTANTIATE_TEST_SUITE_P(
    HostErrors, InOutErrorCodeTest,
    testing::Values(HostErrorCase{"MissingFile", ENOENT, true, 2, "File not found"},
                    HostErrorCase{"MissingFolder", ENOENT, false, 3, "Invalid filename"},
                    HostErrorCase{"FileOnTheFolderPath", ENOTDIR, true, 3, "Invalid filename"},
                    HostErrorCase{"ProcessOutOfFiles", EMFILE, true, 4, "Too many open files"},
                    HostErrorCase{"SystemOutOfFiles", ENFILE, true, 4, "Too many open files"},
                    HostErrorCase{"NoPermission", EACCES, true, 5, "File access denied"},
                    HostErrorCase{"NotPermitted", EPERM, true, 5, "File access denied"},
                    HostErrorCase{"ReadOnlyFileSystem", EROFS, true, 5, "File access denied"},
                    HostErrorCase{"DiskFull", ENOSPC, true, 101, "Disk full"},
                    HostErrorCase{"QuotaExceeded", EDQUOT, true, 101, "Disk full"},
                    HostErrorCase{"FileTooLarge", EFBIG, true, EFBIG, "I/O error 27"},
                    HostErrorCase{"IsAFolder", EISDIR, true, 5, "File access denied"},
                    HostErrorCase{"SocketOrDevice", ENXIO, true, 5, "File access denied"},
                    HostErrorCase{"NameTooLong", ENAMETOOLONG, true, ENAMETOOLONG, "I/O error 36"},
                    // EIO is 5 on the host: shown as the device error, not as "File access denied".
                    HostErrorCase{"DeviceError", EIO, true, 1117, "I/O error 1117"},
                    HostErrorCase{"NetworkDown", ENETDOWN, true, 1117, "I/O error 1117"},
                    HostErrorCase{"NetworkUnreachable", ENETUNREACH, true, 1117, "I/O error 1117"}),
    [](const testing::TestParamInfo<HostErrorCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace slivra
