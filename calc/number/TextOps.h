#pragma once

#include <string>
#include <string_view>

namespace slivra {

// Texts are UTF-8 strings; positions are 1-based byte positions.

// Position of the first occurrence of part in text; 0 when absent or either text is empty.
//   Find(",", "20,100") -> 3
std::size_t Find(std::string_view part, std::string_view text);

// count bytes from position start (below 1 counts as 1); empty for an empty text, a start
// past the end or a negative count; cut at the end.   SubText("20,100", 4, 99) -> "100"
std::string SubText(std::string_view text, long long start, long long count);

// The number of bytes of the text's last character: 1 for ASCII, 2 to 4 for a multi-byte
// UTF-8 character, 1 for a byte of a broken sequence, 0 for the empty text.
//   LastCharLength("6＋") -> 3
std::size_t LastCharLength(std::string_view text);

// The text without its last character (one UTF-8 character, however many bytes).
//   RemoveLastChar("10×6＋") -> "10×6"     RemoveLastChar("") -> ""
std::string RemoveLastChar(std::string_view text);

// The text without a final CR LF, if it ends in one.
std::string RemoveFinalLineBreak(std::string_view text);

}  // namespace slivra
