#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <vector>

#include "tablefile/HostFile.h"
#include "tablefile/InOutErrorCode.h"

namespace slivra {

namespace {

constexpr int kMostLinksFollowed = 40;

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

// What a symbolic link names, relative to the link's folder where it is not absolute.
std::string LinkContents(const std::string& link) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            ThrowInOutError(errno, link);
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            const std::string named(buffer.data(), static_cast<std::size_t>(length));
            return !named.empty() && named[0] == '/' ? named : FolderOf(link) + "/" + named;
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

HostFile HostFile::OpenRegularForReading(const std::string& path) {
    // O_NONBLOCK: a FIFO without a writer would otherwise block the open for ever; on a
    // regular file the flag changes nothing.
    const int opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened < 0) {
        ThrowInOutError(errno, path);
    }
    HostFile file(opened);
    struct stat status {};
    if (::fstat(opened, &status) != 0) {
        ThrowInOutError(errno, path);
    }
    if (!S_ISREG(status.st_mode)) {
        ThrowNotARegularFile();
    }
    return file;
}

std::optional<HostFile> HostFile::OpenForWriting(const std::string& path, Creation creation) {
    const int common = O_WRONLY | O_CREAT | O_CLOEXEC;
    const int flags = creation == Creation::New ? common | O_EXCL : common | O_TRUNC;
    const int opened = ::open(path.c_str(), flags, 0666);
    if (opened < 0) {
        if (creation == Creation::New && errno == EEXIST) {
            return std::nullopt;
        }
        ThrowInOutError(errno, path);
    }
    return HostFile(opened);
}

std::optional<HostFile> HostFile::CreateUnnamed(const std::string& folder,
                                                const std::string& target) {
    const int opened = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (opened >= 0) {
        return HostFile(opened);
    }
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
        return std::nullopt;
    }
    ThrowInOutError(errno, target);
}

HostFile::HostFile(HostFile&& other) noexcept : m_handle(other.m_handle) { other.m_handle = -1; }

HostFile::~HostFile() {
    if (m_handle >= 0) {
        ::close(Descriptor(m_handle));
    }
}

std::uint64_t HostFile::SizeHint(const std::string& path) const {
    struct stat status {};
    if (::fstat(Descriptor(m_handle), &status) != 0) {
        ThrowInOutError(errno, path);
    }
    return status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

std::size_t HostFile::Read(char* buffer, std::size_t size, const std::string& path) {
    for (;;) {
        const ssize_t count = ::read(Descriptor(m_handle), buffer, size);
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR) {
            ThrowInOutError(errno, path);
        }
    }
}

std::size_t HostFile::Write(const char* data, std::size_t size, const std::string& path) {
    for (;;) {
        const ssize_t count = ::write(Descriptor(m_handle), data, size);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            // A write that takes nothing and reports nothing has run out of room.
            ThrowInOutError(count < 0 ? errno : ENOSPC, path);
        }
        return static_cast<std::size_t>(count);
    }
}

void HostFile::Sync(const std::string& path) {
    // Devices and pipes cannot be synchronised; for them the write itself is the outcome.
    if (::fsync(Descriptor(m_handle)) != 0 && errno != EINVAL && errno != EROFS) {
        ThrowInOutError(errno, path);
    }
}

void HostFile::Close(const std::string& path) {
    const int descriptor = Descriptor(m_handle);
    m_handle = -1;
    if (::close(descriptor) != 0) {
        ThrowInOutError(errno, path);
    }
}

void HostFile::LockForSave() {
    static_cast<void>(::flock(Descriptor(m_handle), LOCK_EX | LOCK_NB));
}

// The owner first, since changing it clears the set-user and set-group bits. A user who may not
// give the file to its old owner (only root may) keeps it as their own, and the save goes on.
void HostFile::TakeOver(const ReplacedFile& replaced) {
    [[maybe_unused]] const int ownerKept =
        ::fchown(Descriptor(m_handle), replaced.Owner, replaced.Group);
    static_cast<void>(::fchmod(Descriptor(m_handle), replaced.Mode & 07777));
}

bool HostFile::LinkAs(const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(m_handle);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
    if (errno != EEXIST) {
        ThrowInOutError(errno, name);
    }
    return false;
}

std::string FinalTarget(const std::string& target) {
    std::string path = target;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        if (links == kMostLinksFollowed) {
            ThrowInOutError(ELOOP, target);
        }
        path = LinkContents(path);
    }
}

std::optional<ReplacedFile> ExistingRegularTarget(const std::string& target) {
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        ThrowNotARegularFile();
    }
    return ReplacedFile{status.st_uid, status.st_gid, status.st_mode};
}

void CheckTargetWritable(const std::string& target) {
    const int descriptor = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        ThrowInOutError(errno, target);
    }
    ::close(descriptor);
}

// A save holds a lock on its new file from creation to rename, so a temporary nobody locks is
// stale; only the saving user's own files are removed.
void RemoveStaleTemporaries(const std::string& folder,
                            const std::function<bool(const std::string&)>& isTemporary) {
    DIR* const listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return;
    }
    const int folderDescriptor = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        if (!isTemporary(entry->d_name)) {
            continue;
        }
        const int descriptor = ::openat(folderDescriptor, entry->d_name,
                                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) {
            continue;
        }
        struct stat status {};
        if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == ::geteuid() && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(folderDescriptor, entry->d_name, 0);
        }
        ::close(descriptor);
    }
    ::closedir(listing);
}

unsigned long CurrentProcessId() { return static_cast<unsigned long>(::getpid()); }

// Process numbers are positive and fit a pid_t; kill with 0, or a negative number, would ask
// about whole groups of processes.
bool ProcessIsRunning(unsigned long id) {
    if (id == 0 || id > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) {
        return false;
    }
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

// The rename happens while the file is open and locked, so no other save takes it for stale.
// A file system that cannot sync a folder says so with EINVAL; that is no failure.
void ReplaceTarget(HostFile& file, const std::string& temporary, const std::string& target) {
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        ThrowInOutError(errno, target);
    }
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        ThrowInOutError(errno, target);
    }
    const int synced = ::fsync(folder);
    const int error = errno;
    ::close(folder);
    if (synced != 0 && error != EINVAL) {
        ThrowInOutError(error, target);
    }
    file.Close(target);
}

void RemoveQuietly(const std::string& path) { ::unlink(path.c_str()); }

}  // namespace slivra
