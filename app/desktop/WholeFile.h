#pragma once

#include <QByteArray>
#include <string>

namespace slivra {

// Writes bytes as the whole file at path, replacing the file only once all of them are
// written, so a failure leaves an existing file as it was.
// Throws EInOutError when the file cannot be written (a missing folder 3, no permission 5).
void WriteWholeFile(const std::string& path, const QByteArray& bytes);

}  // namespace slivra
