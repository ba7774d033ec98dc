#include "tablefile/InOutErrorCode.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "calc/Errors.h"

namespace slivra {

namespace {

constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kDiskFull = 101;
constexpr int kDeviceError = 1117;

bool IsFileLayerCode(int code) {
    return (code >= kFileNotFound && code <= kAccessDenied) || code == 100 || code == kDiskFull ||
           code == 106 || code == kFileTooLargeCode;
}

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
    if (windowsError > kLargestCode) {
        return kDeviceError;
    }
    const int code = static_cast<int>(windowsError);
    return IsFileLayerCode(code) && code > kAccessDenied && code != kFileTooLargeCode ? kDeviceError
                                                                                      : code;
}

std::string FolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

void ThrowInOutError(int hostError, const std::string& path) {
    std::error_code ignored;
    const bool folderExists = std::filesystem::is_directory(FolderOf(path), ignored);
    throw EInOutError(InOutErrorCode(hostError, folderExists));
}

void ThrowNotARegularFile() { throw EInOutError(kAccessDenied); }

}  // namespace slivra
