#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/Extended.h"

namespace slivra {

// Strict integer parse: leading blanks, one sign, decimal digits or a hexadecimal form
// ("$", "x", "X", "0x", "0X" and up to 32 bits of digits); nothing after the digits.
//   ParseIntText("  510") -> 510     ParseIntText("$FFFFFFFF") -> -1
//   ParseIntText("510 ") throws EConvertError("'510 ' is not a valid integer value")
std::int32_t ParseIntText(std::string_view text);

// Strict number parse with the current decimal separator, computed in extended precision.
//   ParseNumberText(" 7 ") -> 7     ParseNumberText(".") -> 0     ParseNumberText("5E") -> 5
//   ParseNumberText("1.2.3") throws EConvertError("'1.2.3' is not a valid floating point value")
Extended ParseNumberText(std::string_view text);

// Lenient number parse: the default where ParseNumberText refuses the text. Never throws.
//   ParseNumberTextOr("12\b", 0) -> 0
Extended ParseNumberTextOr(std::string_view text, Extended fallback);

// Decimal text of an integer.  IntText(-2147483648) -> "-2147483648"
std::string IntText(std::int32_t value);

// The two fixed-decimal patterns the reports use.
enum class FixedPattern { Four, Two };  // "0.0000" and "0.00"

// Fixed-decimal text, rounded half away from zero on the value's 18 significant digits;
// the general form ("1.5E18") from 10^18 on. Never throws for a finite value; an infinity
// or a NaN, which the checked arithmetic never makes, throws EInvalidOp.
//   FixedText(0.03125L, FixedPattern::Four) -> "0.0313"   FixedText(-0.125L, Two) -> "-0.13"
std::string FixedText(Extended value, FixedPattern pattern);

// The value truncated toward zero. Throws EInvalidOp outside the signed 64-bit range.
//   TruncToInt(-2.9L) -> -2
std::int64_t TruncToInt(Extended value);

// The smallest integer not below the value. Throws EInvalidOp when the result lies outside
// the signed 32-bit range (a wrapped strip count would be a wrong figure).
//   CeilToInt(3.0000001L) -> 4     CeilToInt(-1.5L) -> -1
std::int32_t CeilToInt(Extended value);

// Signed 64-bit halving toward zero.  HalveToZero(-7) -> -3
std::int64_t HalveToZero(std::int64_t sum);

// The low 32 bits of a 64-bit integer, as a signed integer (two's complement).
std::int32_t Low32(std::int64_t value);

}  // namespace slivra
