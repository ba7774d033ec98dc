#pragma once

#include <string>

#include "calc/number/Errors.h"

namespace slivra {

// The file error code shown for a host error number (errno), given whether the folder of the
// file exists: a missing file and a missing folder both come back from the host as ENOENT.
//   InOutErrorCode(ENOENT, true) -> 2 "File not found"
//   InOutErrorCode(ENOENT, false) -> 3 "Invalid filename"     ENOTDIR -> 3
//   EMFILE, ENFILE -> 4 "Too many open files"
//   EACCES, EPERM, EROFS, EISDIR, ENXIO -> 5 "File access denied" (a folder, or a socket or
//   device that cannot be opened, is refused access as the file layer refuses a folder)
//   ENOSPC, EDQUOT -> 101 "Disk full"             EFBIG -> 27 "I/O error 27"
// Any other number is the code itself, except where it equals one of the file layer's own
// codes (EIO is 5 on the host): those become 1117, the device error, so that they are shown as
// "I/O error 1117" and not under a message that does not belong to them.
int InOutErrorCode(int hostError, bool folderExists);

// The file error code shown for a Windows error number (GetLastError): the number itself, as
// the platform's own programs show it, with these exceptions:
//   39 ERROR_HANDLE_DISK_FULL, 112 ERROR_DISK_FULL -> 101 "Disk full"
//   100, 101, 106, the numbers of the file layer's own messages for end of file, a full disk
//   and a bad number, -> 1117 "I/O error 1117" (the device error), as on other hosts
//   2 -> 2 "File not found"   3 -> 3 "Invalid filename"   4 -> 4   5 -> 5 "File access denied"
//   32 ERROR_SHARING_VIOLATION -> 32 "I/O error 32"   223 ERROR_FILE_TOO_LARGE -> 223
int WindowsInOutErrorCode(unsigned long windowsError);

// The code of a file too large for the file layer to read: "File too large to be a table file".
constexpr int kFileTooLargeCode = static_cast<int>(InOutCode::FileTooLarge);

// The folder that holds a path: its parent, or "." for a bare name.
//   FolderOf("/tmp/a.tbl") -> "/tmp"     FolderOf("a.tbl") -> "."
std::string FolderOf(const std::string& path);

// Throws EInOutError with InOutErrorCode's code for hostError on the file at path; the folder
// test looks at the file system now.
[[noreturn]] void ThrowInOutError(int hostError, const std::string& path);

// Throws EInOutError(5) "File access denied" for a name that holds no regular file (a folder,
// a FIFO, a device, a socket): the file layer reads and replaces regular files only.
[[noreturn]] void ThrowNotARegularFile();

}  // namespace slivra
