#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <string>

#include "calc/number/Errors.h"
#include "tablefile/HostFile.h"
#include "tablefile/InOutErrorCode.h"

namespace slivra {

namespace {

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

std::intptr_t Value(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(handle);
}

[[noreturn]] void ThrowWindowsError(DWORD error) {
    throw EInOutError(WindowsInOutErrorCode(error));
}

[[noreturn]] void ThrowLastError() { ThrowWindowsError(::GetLastError()); }

// The path as the wide-character calls take it. A text that is not UTF-8 fails as the host
// fails it (1113, no mapping for the character).
std::wstring Wide(const std::string& path) {
    if (path.empty()) {
        return std::wstring();
    }
    const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                           static_cast<int>(path.size()), nullptr, 0);
    if (size <= 0) {
        ThrowLastError();
    }
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                          wide.data(), size);
    return wide;
}

// Other programs may read, write and rename the file meanwhile, as they may on POSIX systems.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

// A folder cannot be opened without FILE_FLAG_BACKUP_SEMANTICS, so it fails here with
// ERROR_ACCESS_DENIED, 5, as the platform's own programs report it; a device or a pipe opens
// and is refused by its type.
HostFile HostFile::OpenRegularForReading(const std::string& path) {
    const HANDLE opened = ::CreateFileW(Wide(path).c_str(), GENERIC_READ, kShareAll, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        ThrowLastError();
    }
    HostFile file(Value(opened));
    if (::GetFileType(opened) != FILE_TYPE_DISK) {
        ThrowNotARegularFile();
    }
    return file;
}

std::optional<HostFile> HostFile::OpenForWriting(const std::string& path, Creation creation) {
    const HANDLE opened = ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                        creation == Creation::New ? CREATE_NEW : CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (creation == Creation::New &&
            (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)) {
            return std::nullopt;
        }
        ThrowWindowsError(error);
    }
    return HostFile(Value(opened));
}

std::optional<HostFile> HostFile::CreateUnnamed(const std::string&, const std::string&) {
    return std::nullopt;
}

HostFile::HostFile(HostFile&& other) noexcept : m_handle(other.m_handle) { other.m_handle = -1; }

HostFile::~HostFile() {
    if (m_handle != -1) {
        ::CloseHandle(Handle(m_handle));
    }
}

std::uint64_t HostFile::SizeHint(const std::string&) const {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(Handle(m_handle), &size)) {
        ThrowLastError();
    }
    return size.QuadPart > 0 ? static_cast<std::uint64_t>(size.QuadPart) : 0;
}

std::size_t HostFile::Read(char* buffer, std::size_t size, const std::string&) {
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD count = 0;
    if (!::ReadFile(Handle(m_handle), buffer, wanted, &count, nullptr)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE) {
            return 0;
        }
        ThrowWindowsError(error);
    }
    return count;
}

std::size_t HostFile::Write(const char* data, std::size_t size, const std::string&) {
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD count = 0;
    if (!::WriteFile(Handle(m_handle), data, wanted, &count, nullptr)) {
        ThrowLastError();
    }
    if (count == 0) {
        ThrowWindowsError(ERROR_DISK_FULL);  // a write that takes nothing has run out of room
    }
    return count;
}

// A console or a pipe cannot be flushed to a disk; for them the write itself is the outcome.
void HostFile::Sync(const std::string&) {
    if (!::FlushFileBuffers(Handle(m_handle))) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_INVALID_HANDLE && error != ERROR_INVALID_FUNCTION) {
            ThrowWindowsError(error);
        }
    }
}

void HostFile::Close(const std::string&) {
    const HANDLE handle = Handle(m_handle);
    m_handle = -1;
    if (!::CloseHandle(handle)) {
        ThrowLastError();
    }
}

// Holding the new file open is the lock: RemoveStaleTemporaries only removes what it can open
// with no sharing, which fails while any handle is open.
void HostFile::LockForSave() {}

// A moved file keeps the permissions it was made with, from its folder.
void HostFile::TakeOver(const ReplacedFile&) {}

bool HostFile::LinkAs(const std::string&) { return true; }  // never called: no unnamed files

std::string FinalTarget(const std::string& target) { return target; }

std::optional<ReplacedFile> ExistingRegularTarget(const std::string& target) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(Wide(target).c_str(), GetFileExInfoStandard, &data)) {
        return std::nullopt;
    }
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) {
        ThrowNotARegularFile();
    }
    return ReplacedFile{};
}

void CheckTargetWritable(const std::string& target) {
    const HANDLE opened = ::CreateFileW(Wide(target).c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        ThrowLastError();
    }
    ::CloseHandle(opened);
}

unsigned long CurrentProcessId() { return ::GetCurrentProcessId(); }

bool ProcessIsRunning(unsigned long id) {
    if (id == 0) {
        return false;
    }
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (process == nullptr) {
        // A process of another user that may not be asked about still runs.
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    }
    DWORD exitCode = 0;
    const bool running = ::GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    ::CloseHandle(process);
    return running;
}

// A temporary is stale when it can be opened with no sharing at all: a save still writing it
// holds it open. Opened so, it is removed when closed.
void RemoveStaleTemporaries(const std::string& folder,
                            const std::function<bool(const std::string&)>& isTemporary) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(Wide(folder + "/.~*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::wstring name = found.cFileName;
        // The names sought are ASCII: no other name may pass for one once narrowed.
        const bool ascii =
            std::all_of(name.begin(), name.end(), [](wchar_t c) { return c > 0 && c < 128; });
        const std::string narrow(name.begin(), name.end());
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !ascii || !isTemporary(narrow)) {
            continue;
        }
        const HANDLE stale =
            ::CreateFileW(Wide(folder + "/" + narrow).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                          FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (stale != INVALID_HANDLE_VALUE) {
            ::CloseHandle(stale);
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

// The file is closed first, so the move takes the complete file; if another save takes it for
// stale in that moment, the move fails with "File not found" and the target is as it was. The
// move with MOVEFILE_WRITE_THROUGH returns only once the new name is on the disk.
void ReplaceTarget(HostFile& file, const std::string& temporary, const std::string& target) {
    file.Close(temporary);
    if (!::MoveFileExW(Wide(temporary).c_str(), Wide(target).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ThrowLastError();
    }
}

void RemoveQuietly(const std::string& path) {
    try {
        ::DeleteFileW(Wide(path).c_str());
    } catch (const EInOutError&) {
        // a name that is no UTF-8 names no file that could be removed
    }
}

}  // namespace slivra
