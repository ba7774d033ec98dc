#include "tablefile/ReplacingTextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

#include "calc/Errors.h"
#include "tablefile/InOutErrorCode.h"

namespace slivra {

namespace {

// The file a target names, through any symbolic links; the target itself when it does not
// exist yet.
std::string ResolvedTarget(const std::string& target) {
    char resolved[PATH_MAX];
    struct stat link {};
    if (::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
        ::realpath(target.c_str(), resolved) != nullptr) {
        return resolved;
    }
    return target;
}

// Fails as writing the existing target itself would fail (a read-only file, a file of another
// user), so that replacing it by a rename does not get round its protection.
void CheckTargetWritable(const std::string& target) {
    // O_NONBLOCK: a named pipe without a reader must not hang the check.
    const int descriptor = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor >= 0) {
        ::close(descriptor);
    } else if (errno != ENOENT) {
        ThrowInOutError(errno, target);
    }
}

// A hidden name in the target's folder, short enough for any target name.
std::string TemporaryName(const std::string& target, std::mt19937& random) {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = FolderOf(target) + "/.~";
    for (int i = 0; i < 8; ++i) {
        name += kDigits[random() % (sizeof kDigits - 1)];
    }
    return name + ".tmp";
}

}  // namespace

ReplacingTextFile::ReplacingTextFile(const std::string& target) : m_target(ResolvedTarget(target)) {
    CheckTargetWritable(m_target);
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0;; ++attempt) {
        m_temporary = TemporaryName(m_target, random);
        try {
            m_writer = std::make_unique<TextFileWriter>(m_temporary, TextFileWriter::Creation::New);
            break;
        } catch (const EInOutError& error) {
            if (error.Code() != EEXIST || attempt == 99) {
                throw;
            }
        }
    }
    struct stat existing {};
    if (::stat(m_target.c_str(), &existing) == 0) {
        // The new file takes the old one's permissions; where that is refused it keeps the
        // default ones, which is no reason to fail the save.
        static_cast<void>(::chmod(m_temporary.c_str(), existing.st_mode & 07777));
    }
}

ReplacingTextFile::~ReplacingTextFile() {
    m_writer.reset();
    if (!m_replaced) {
        ::unlink(m_temporary.c_str());
    }
}

void ReplacingTextFile::WriteLine(std::string_view line) { m_writer->WriteLine(line); }

void ReplacingTextFile::Close() {
    m_writer->Close();
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        ThrowInOutError(errno, m_target);
    }
    m_replaced = true;
}

}  // namespace slivra
