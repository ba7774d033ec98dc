#pragma once

#include <string>
#include <string_view>

#include "tablefile/HostFile.h"

namespace slivra {

// A text file open for writing, line by line, as bytes; every line gets CR LF.
//   WriteLine("510,305"); WriteLine("20,100"); Close() -> "510,305\r\n20,100\r\n"
// Every failure throws EInOutError with the host's error mapped (InOutErrorCode): creating
// (a missing folder 3, no permission 5), each line written, syncing and closing (a full disk
// 101, a write that takes nothing included). Lines are kept in memory up to a block and
// written in blocks, so a failed write may show at a later line, at Sync or at Close. Sync
// and Close make the contents durable before they return.
class TextFileWriter {
  public:
    // Creates the file, or empties it if it exists.
    explicit TextFileWriter(const std::string& path);
    // Takes over a file open for writing; path names the file in error reports.
    TextFileWriter(HostFile file, const std::string& path);
    // A file still open is closed quietly, without writing what is pending.
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    void WriteLine(std::string_view line);
    // The bytes as they are, with no line end.
    void Write(std::string_view bytes);

    // Writes what is pending and makes the file durable; the file stays open.
    void Sync();

    void Close();

    HostFile& File() { return m_file; }

  private:
    void Flush();

    std::string m_path;
    HostFile m_file;
    std::string m_pending;
    bool m_durable = false;  // nothing written since the last Sync
};

}  // namespace slivra
