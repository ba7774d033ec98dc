#include "tablefile/TextFileReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "tablefile/InOutErrorCode.h"

namespace slivra {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

TextFileReader::TextFileReader(const std::string& path)
    : m_path(path),
      m_buffer(kBufferSize),
      m_descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (m_descriptor < 0) {
        ThrowInOutError(errno, m_path);
    }
}

TextFileReader::~TextFileReader() {
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

bool TextFileReader::FillBuffer() {
    if (m_endReached) {
        return false;
    }
    ssize_t count;
    do {
        count = ::read(m_descriptor, m_buffer.data(), m_buffer.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        ThrowInOutError(errno, m_path);
    }
    m_position = 0;
    m_filled = static_cast<std::size_t>(count);
    m_endReached = count == 0;
    return !m_endReached;
}

std::string TextFileReader::ReadLine() {
    std::string line;
    while (m_position < m_filled || FillBuffer()) {
        const auto begin = m_buffer.begin() + static_cast<std::ptrdiff_t>(m_position);
        const auto end = m_buffer.begin() + static_cast<std::ptrdiff_t>(m_filled);
        const auto lineFeed = std::find(begin, end, '\n');
        std::copy_if(begin, lineFeed, std::back_inserter(line), [](char c) { return c != '\r'; });
        m_position = static_cast<std::size_t>(lineFeed - m_buffer.begin());
        if (lineFeed != end) {
            ++m_position;
            break;
        }
    }
    return line;
}

bool TextFileReader::AtEnd() { return m_position >= m_filled && !FillBuffer(); }

void TextFileReader::Close() {
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    if (::close(descriptor) != 0) {
        ThrowInOutError(errno, m_path);
    }
}

}  // namespace slivra
