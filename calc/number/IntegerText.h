#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace slivra {

// Strict integer parse: leading blanks, one sign, decimal digits or a hexadecimal form
// ("$", "x", "X", "0x", "0X" and up to 32 bits of digits); nothing after the digits.
//   ParseIntText("  510") -> 510     ParseIntText("$FFFFFFFF") -> -1
//   ParseIntText("510 ") throws EConvertError("'510 ' is not a valid integer value")
std::int32_t ParseIntText(std::string_view text);

// Decimal text of an integer.  IntText(-2147483648) -> "-2147483648"
std::string IntText(std::int32_t value);

}  // namespace slivra
