#include "tablefile/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "calc/Errors.h"
#include "tablefile/InOutErrorCode.h"

namespace slivra {

namespace {

// Closes the descriptor when reading ends, an error included.
class Descriptor {
  public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor() { ::close(m_descriptor); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_descriptor; }

  private:
    int m_descriptor;
};

constexpr std::size_t kChunkSize = 64 * 1024;

}  // namespace

std::string ReadRegularFile(const std::string& path) {
    // O_NONBLOCK: a FIFO without a writer would otherwise block the open for ever; on a
    // regular file the flag changes nothing.
    const int opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened < 0) {
        ThrowInOutError(errno, path);
    }
    const Descriptor file(opened);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        ThrowInOutError(errno, path);
    }
    if (!S_ISREG(status.st_mode)) {
        ThrowNotARegularFile();
    }

    // The size is only a hint: some files (those of /proc, for one) report none, and a file
    // may grow while it is read, so the limit is checked on what is read.
    std::string contents;
    contents.reserve(std::min(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)),
                              kRegularFileSizeLimit) +
                     1);
    for (;;) {
        const std::size_t filled = contents.size();
        const std::size_t wanted = std::min(kChunkSize, kRegularFileSizeLimit + 1 - filled);
        contents.resize(filled + wanted);
        const ssize_t count = ::read(file.Get(), contents.data() + filled, wanted);
        if (count < 0) {
            contents.resize(filled);
            if (errno == EINTR) {
                continue;
            }
            ThrowInOutError(errno, path);
        }
        contents.resize(filled + static_cast<std::size_t>(count));
        if (count == 0) {
            return contents;
        }
        if (contents.size() > kRegularFileSizeLimit) {
            throw EInOutError(kFileTooLargeCode);
        }
    }
}

}  // namespace slivra
