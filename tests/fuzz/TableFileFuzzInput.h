#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "tablefile/RegularFile.h"

namespace slivra::fuzz {

// The table file that one input of the table file load target stands for. A fuzzer grows its
// inputs a few bytes at a time, and never near the sizes where the file layer changes course
// (it reads in 64 KiB chunks and refuses a file over 64 MiB), so an input whose first byte has
// its high bit set is grown to one of those sizes; any other input is the file as it is.
//   first byte 0x80 | size class << 2 | (repeat << 5), the low two bits left to the edit boxes:
//   size classes 0 to 3: 64 KiB - 1, 64 KiB, 64 KiB + 1, 3 chunks + 7 bytes, grown by the
//   input repeated when repeat is set, by its last byte otherwise; classes 4 to 7: the limit
//   - 1, the limit, the limit + 1, the limit + 64 KiB, grown by the last byte (a line feed
//   becomes "x": millions of lines would take the model too long for one run).
//   "\x80" "510,305\r\nx" -> 65535 bytes: the input, then "x" up to the size
inline std::string TableFileOfInput(std::string_view input) {
    constexpr std::size_t kChunk = 64 * 1024;
    constexpr std::size_t kLimit = kRegularFileSizeLimit;
    constexpr std::array<std::size_t, 8> kSizes = {kChunk - 1, kChunk, kChunk + 1, 3 * kChunk + 7,
                                                   kLimit - 1, kLimit, kLimit + 1, kLimit + kChunk};
    std::string file(input);
    if (input.empty() || static_cast<unsigned char>(input[0]) < 0x80) {
        return file;
    }
    const auto control = static_cast<unsigned char>(input[0]);
    const std::size_t sizeClass = (control >> 2) & 7;
    const bool repeat = sizeClass < 4 && (control & 0x20) != 0;
    const std::size_t size = kSizes[sizeClass];
    if (file.size() >= size) {
        return file.substr(0, size);
    }
    if (repeat) {
        while (file.size() < size) {
            file.append(input.substr(0, size - file.size()));
        }
        return file;
    }
    const char pad = input.back() == '\n' ? 'x' : input.back();
    file.append(size - file.size(), pad);
    return file;
}

}  // namespace slivra::fuzz
