#pragma once

#include <QByteArray>
#include <string>

namespace slivra {

// Writes bytes as the whole file at path as a table file is saved (ReplacingTextFile): the
// file is replaced only once all of them are written and durable, so a failure leaves an
// existing file as it was; a replaced file keeps its mode and, where allowed, its owner; a
// target that is no regular file (a FIFO, a device, a folder) is refused and left as it is.
// Throws EInOutError when the file cannot be written (a missing folder 3, no permission or no
// regular file 5, a full disk 101).
void WriteWholeFile(const std::string& path, const QByteArray& bytes);

}  // namespace slivra
