#pragma once

#include <cstddef>
#include <string_view>

namespace slivra::plan {

// The length in bytes of the UTF-8 character at `at`, or 0 where the bytes there are not one
// (a stray trail byte, a cut-off sequence, an overlong form, a surrogate, beyond U+10FFFF).
//   Utf8Length("\xE5\x8D\xB7", 0) -> 3    Utf8Length("\xB9\xFA", 0) -> 0
std::size_t Utf8Length(std::string_view text, std::size_t at);

// Whether the whole text is UTF-8.
bool IsUtf8(std::string_view text);

}  // namespace slivra::plan
