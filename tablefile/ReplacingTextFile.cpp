#include "tablefile/ReplacingTextFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>
#include <vector>

#include "calc/Errors.h"
#include "tablefile/InOutErrorCode.h"

namespace slivra {

namespace {

constexpr int kMostLinksFollowed = 40;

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

// The name the save writes: the target with its symbolic links followed, also where the last
// one names no file yet.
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

// The existing target's status, nullopt when there is none. Refuses a target that is not a
// regular file, before anything is written, so a device or a FIFO is never replaced.
std::optional<struct stat> ExistingRegularTarget(const std::string& target) {
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        ThrowNotARegularFile();
    }
    return status;
}

// Fails as writing the existing target itself would fail (a read-only file, a file of another
// user), so that replacing it by a rename does not get round its protection.
void CheckTargetWritable(const std::string& target) {
    const int descriptor = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        ThrowInOutError(errno, target);
    }
    ::close(descriptor);
}

// ".~" + 8 of [0-9a-z] + ".tmp": the names of new files that have a name while written.
bool IsTemporaryName(std::string_view name) {
    if (name.size() != 14 || name.substr(0, 2) != ".~" || name.substr(10) != ".tmp") {
        return false;
    }
    for (const char c : name.substr(2, 8)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) {
            return false;
        }
    }
    return true;
}

std::string TemporaryName(const std::string& folder, std::mt19937& random) {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = folder + "/.~";
    for (int i = 0; i < 8; ++i) {
        name += kDigits[random() % (sizeof kDigits - 1)];
    }
    return name + ".tmp";
}

// Removes the temporaries that killed saves left in the folder. A save holds a lock on its
// new file from creation to rename, so a temporary nobody locks is stale; only the saving
// user's own files are removed. Failures are no reason to fail the save and are ignored.
void RemoveStaleTemporaries(const std::string& folder) {
    DIR* const listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return;
    }
    const int folderDescriptor = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        if (!IsTemporaryName(entry->d_name)) {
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

// A new file without a name in the folder, or -1 where the file system cannot make one.
int CreateUnnamedFile(const std::string& folder, const std::string& target) {
    const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
        return descriptor;
    }
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
        return -1;
    }
    ThrowInOutError(errno, target);
}

// Gives the unnamed file a temporary name in the folder and returns that name.
std::string NameUnnamedFile(int descriptor, const std::string& folder, std::mt19937& random) {
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    for (int attempt = 0;; ++attempt) {
        const std::string name = TemporaryName(folder, random);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return name;
        }
        if (errno != EEXIST || attempt == 99) {
            ThrowInOutError(errno, name);
        }
    }
}

// The replaced file's owner, group and mode on the new one; the owner first, since changing
// it clears the set-user and set-group bits. Where that is refused the new file keeps the
// saving user's, which is no reason to fail the save.
void KeepOwnerAndMode(int descriptor, const struct stat& replaced) {
    static_cast<void>(::fchown(descriptor, replaced.st_uid, replaced.st_gid));
    static_cast<void>(::fchmod(descriptor, replaced.st_mode & 07777));
}

// Makes the folder's new entry durable, so that after a power cut the target names the new
// file. A file system that cannot sync a folder says so with EINVAL; that is no failure.
void SyncFolder(const std::string& folder, const std::string& target) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        ThrowInOutError(errno, target);
    }
    const int synced = ::fsync(descriptor);
    const int error = errno;
    ::close(descriptor);
    if (synced != 0 && error != EINVAL) {
        ThrowInOutError(error, target);
    }
}

std::mt19937& Random() {
    static std::mt19937 random(std::random_device{}());
    return random;
}

}  // namespace

ReplacingTextFile::ReplacingTextFile(const std::string& target) : m_target(FinalTarget(target)) {
    const std::optional<struct stat> existing = ExistingRegularTarget(m_target);
    if (existing) {
        CheckTargetWritable(m_target);
    }
    const std::string folder = FolderOf(m_target);
    RemoveStaleTemporaries(folder);
    if (const int unnamed = CreateUnnamedFile(folder, m_target); unnamed >= 0) {
        m_writer = std::make_unique<TextFileWriter>(unnamed, m_target);
    } else {
        for (int attempt = 0;; ++attempt) {
            m_temporary = TemporaryName(folder, Random());
            try {
                m_writer =
                    std::make_unique<TextFileWriter>(m_temporary, TextFileWriter::Creation::New);
                break;
            } catch (const EInOutError& error) {
                if (error.Code() != EEXIST || attempt == 99) {
                    m_temporary.clear();
                    throw;
                }
            }
        }
    }
    // Marks the new file as in use for RemoveStaleTemporaries until it is renamed.
    static_cast<void>(::flock(m_writer->Descriptor(), LOCK_EX | LOCK_NB));
    if (existing) {
        KeepOwnerAndMode(m_writer->Descriptor(), *existing);
    }
}

ReplacingTextFile::~ReplacingTextFile() {
    m_writer.reset();
    if (!m_replaced && !m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
    }
}

void ReplacingTextFile::WriteLine(std::string_view line) { m_writer->WriteLine(line); }

void ReplacingTextFile::Close() {
    m_writer->Sync();
    const std::string folder = FolderOf(m_target);
    if (m_temporary.empty()) {
        m_temporary = NameUnnamedFile(m_writer->Descriptor(), folder, Random());
    }
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        ThrowInOutError(errno, m_target);
    }
    m_replaced = true;
    SyncFolder(folder, m_target);
    m_writer->Close();
}

}  // namespace slivra
