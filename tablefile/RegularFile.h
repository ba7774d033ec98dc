#pragma once

#include <cstddef>
#include <string>

namespace slivra {

// The largest file the table file layer reads: far above any real table (five rows and a
// master line take a few hundred bytes), low enough that a wrong choice of file cannot take
// the program's memory.
constexpr std::size_t kRegularFileSizeLimit = std::size_t{64} * 1024 * 1024;

// The whole contents of the regular file at path, read before the caller changes anything.
// Opens without waiting, so a FIFO or a device never blocks, and refuses what is not a
// regular file.
//   a file holding "510,305\r\n" -> "510,305\r\n"
// Throws EInOutError with InOutErrorCode's code: opening (a missing file 2, a missing folder
// 3, no permission 5), a folder, FIFO, device or socket (5, "File access denied"), a failed
// read (EIO: 1117), and a file larger than kRegularFileSizeLimit (223, "File too large").
std::string ReadRegularFile(const std::string& path);

}  // namespace slivra
