#include "tablefile/TextFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "tablefile/InOutErrorCode.h"

namespace slivra {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

int OpenFlags(TextFileWriter::Creation creation) {
    const int common = O_WRONLY | O_CREAT | O_CLOEXEC;
    return creation == TextFileWriter::Creation::New ? common | O_EXCL : common | O_TRUNC;
}

}  // namespace

TextFileWriter::TextFileWriter(const std::string& path, Creation creation)
    : m_path(path), m_descriptor(::open(path.c_str(), OpenFlags(creation), 0666)) {
    if (m_descriptor < 0) {
        ThrowInOutError(errno, m_path);
    }
}

TextFileWriter::TextFileWriter(int descriptor, const std::string& path)
    : m_path(path), m_descriptor(descriptor) {}

TextFileWriter::~TextFileWriter() {
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

void TextFileWriter::WriteLine(std::string_view line) {
    m_durable = false;
    m_pending.append(line);
    m_pending.append("\r\n");
    if (m_pending.size() >= kBlockSize) {
        Flush();
    }
}

void TextFileWriter::Flush() {
    std::size_t written = 0;
    while (written < m_pending.size()) {
        const ssize_t count =
            ::write(m_descriptor, m_pending.data() + written, m_pending.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            // A write that takes nothing and reports nothing has run out of room.
            ThrowInOutError(count < 0 ? errno : ENOSPC, m_path);
        }
        written += static_cast<std::size_t>(count);
    }
    m_pending.clear();
}

void TextFileWriter::Sync() {
    Flush();
    // Devices and pipes cannot be synchronised; for them the write itself is the outcome.
    if (::fsync(m_descriptor) != 0 && errno != EINVAL && errno != EROFS) {
        ThrowInOutError(errno, m_path);
    }
    m_durable = true;
}

void TextFileWriter::Close() {
    if (!m_durable) {
        Sync();
    }
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    if (::close(descriptor) != 0) {
        ThrowInOutError(errno, m_path);
    }
}

}  // namespace slivra
