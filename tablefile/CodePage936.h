#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace slivra {

// The table file's encoding: code page 936 (GBK, as Windows writes it), converted to and from
// the program's UTF-8 texts.

// UTF-8 text of code page 936 bytes; every byte sequence that is not valid code page 936
// (a lead byte without its trail byte included) becomes one U+FFFD "�". Never throws.
//   FromCodePage936("\xBF\xED") -> "宽"     FromCodePage936("10\xB0") -> "10�"
std::string FromCodePage936(std::string_view bytes);

// Code page 936 bytes of a UTF-8 text; nullopt when a character has no code in it (or the
// text is not valid UTF-8).
//   ToCodePage936("宽×") -> "\xBF\xED\xA1\xC1"     ToCodePage936("😀") -> nullopt
std::optional<std::string> ToCodePage936(std::string_view text);

}  // namespace slivra
