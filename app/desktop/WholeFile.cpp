/*
 * Passes the bytes to a ReplacingTextFile in a single Write, then closes it.
 */
#include "app/desktop/WholeFile.h"

#include <string_view>

#include "tablefile/ReplacingTextFile.h"

namespace slivra {

void WriteWholeFile(const std::string& path, const QByteArray& bytes) {
    ReplacingTextFile file(path);
    // The explicit length keeps embedded zero bytes.
    file.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    file.Close();
}

}  // namespace slivra
