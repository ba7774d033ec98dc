#include "tablefile/RegularFile.h"

#include <algorithm>

#include "calc/number/Errors.h"
#include "tablefile/HostFile.h"
#include "tablefile/InOutErrorCode.h"

namespace slivra {

namespace {

constexpr std::size_t kChunkSize = std::size_t{64} * 1024;

}  // namespace

std::string ReadRegularFile(const std::string& path) {
    HostFile file = HostFile::OpenRegularForReading(path);

    // The size is only a hint: some files (those of /proc, for one) report none, and a file
    // may grow while it is read, so the limit is checked on what is read.
    std::string contents;
    contents.reserve(static_cast<std::size_t>(
                         std::min<std::uint64_t>(file.SizeHint(path), kRegularFileSizeLimit)) +
                     1);
    for (;;) {
        const std::size_t filled = contents.size();
        const std::size_t wanted = std::min(kChunkSize, kRegularFileSizeLimit + 1 - filled);
        contents.resize(filled + wanted);
        const std::size_t count = file.Read(contents.data() + filled, wanted, path);
        contents.resize(filled + count);
        if (count == 0) {
            return contents;
        }
        if (contents.size() > kRegularFileSizeLimit) {
            throw EInOutError(kFileTooLargeCode);
        }
    }
}

}  // namespace slivra
