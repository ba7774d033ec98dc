/*
 * Gathers bytes in memory and hands them to the host file in blocks; Close syncs first unless
 * nothing was written since the last Sync.
 */
#include "tablefile/TextFileWriter.h"

namespace slivra {

namespace {

constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

}  // namespace

TextFileWriter::TextFileWriter(const std::string& path)
    : m_path(path), m_file(*HostFile::OpenForWriting(path, HostFile::Creation::Truncate)) {}

TextFileWriter::TextFileWriter(HostFile file, const std::string& path)
    : m_path(path), m_file(std::move(file)) {}

void TextFileWriter::WriteLine(std::string_view line) {
    Write(line);
    Write("\r\n");
}

void TextFileWriter::Write(std::string_view bytes) {
    m_durable = false;
    m_pending.append(bytes);
    if (m_pending.size() >= kBlockSize) {
        Flush();
    }
}

void TextFileWriter::Flush() {
    std::size_t written = 0;
    // A write may take fewer bytes than offered, so the loop goes on from the first byte not yet
    // taken.
    while (written < m_pending.size()) {
        written += m_file.Write(m_pending.data() + written, m_pending.size() - written, m_path);
    }
    m_pending.clear();
}

void TextFileWriter::Sync() {
    Flush();
    m_file.Sync(m_path);
    m_durable = true;
}

void TextFileWriter::Close() {
    if (!m_durable) {
        Sync();
    }
    m_file.Close(m_path);
}

}  // namespace slivra
