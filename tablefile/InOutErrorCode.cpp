/*
 * Turns host error numbers into the file layer's codes and throws them as EInOutError. The errno
 * path first checks whether the file's folder exists, because ENOENT alone cannot tell a missing
 * file from a missing folder; Windows numbers need no such check.
 */
#include "tablefile/InOutErrorCode.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "calc/number/Errors.h"

namespace slivra {

namespace {

constexpr int kFileNotFound = static_cast<int>(InOutCode::FileNotFound);
constexpr int kPathNotFound = static_cast<int>(InOutCode::InvalidFilename);
constexpr int kTooManyOpenFiles = static_cast<int>(InOutCode::TooManyOpenFiles);
constexpr int kAccessDenied = static_cast<int>(InOutCode::FileAccessDenied);
constexpr int kDiskFull = static_cast<int>(InOutCode::DiskFull);
constexpr int kDeviceError = 1117;  // the host's device error, shown as "I/O error 1117"

}  // namespace

int InOutErrorCode(int hostError, bool folderExists) {
    switch (hostError) {
        case ENOENT:
            return folderExists ? kFileNotFound : kPathNotFound;
        case ENOTDIR:
            return kPathNotFound;
        case EMFILE:
        case ENFILE:
            return kTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ENXIO:
            return kAccessDenied;
        case ENOSPC:
#ifdef EDQUOT  // not in every C library's errno list (MinGW's lacks it)
        case EDQUOT:
#endif
            return kDiskFull;
        default:
            // EFBIG, 27, passes through unchanged, while EIO, 5, would read as access denied and
            // so becomes 1117.
            return IsFileLayerCode(hostError) ? kDeviceError : hostError;
    }
}

int WindowsInOutErrorCode(unsigned long windowsError) {
    constexpr unsigned long kHandleDiskFull = 39;    // ERROR_HANDLE_DISK_FULL
    constexpr unsigned long kWindowsDiskFull = 112;  // ERROR_DISK_FULL
    constexpr unsigned long kLargestCode = 0x7fffffff;
    if (windowsError == kHandleDiskFull || windowsError == kWindowsDiskFull) {
        return kDiskFull;
    }
    // Must come before the cast: a larger number, such as 0x80070005, does not fit a 32-bit int.
    if (windowsError > kLargestCode) {
        return kDeviceError;
    }
    const int code = static_cast<int>(windowsError);
    // Codes up to 5 are exempt because Windows numbers these errors as the file layer does.
    return IsFileLayerCode(code) && code > kAccessDenied && code != kFileTooLargeCode ? kDeviceError
                                                                                      : code;
}

std::string FolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // An empty folder would fail the directory test in ThrowInOutError, so a missing "a.tbl" would
    // give 3 instead of 2.
    return folder.empty() ? std::string(".") : folder.string();
}

void ThrowInOutError(int hostError, const std::string& path) {
    std::error_code ignored;
    // The overload taking an error_code does not throw on a failed lookup; it yields false, so
    // ENOENT then gives 3.
    const bool folderExists = std::filesystem::is_directory(FolderOf(path), ignored);
    throw EInOutError(InOutErrorCode(hostError, folderExists));
}

void ThrowNotARegularFile() { throw EInOutError(kAccessDenied); }

}  // namespace slivra
