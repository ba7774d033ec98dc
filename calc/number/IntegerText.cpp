/*
 * Converts between text and signed 32-bit integers. The parser walks the text once, past blanks,
 * sign and prefix, and reports a refusal as an empty optional, which ParseIntText turns into an
 * error quoting the whole text. Hexadecimal digits give a bit pattern, decimal digits a magnitude,
 * so the two are range-checked differently.
 */
#include "calc/number/IntegerText.h"

#include <optional>

#include "calc/number/Errors.h"

namespace slivra {

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// A "0" counts as a prefix only with an x after it; otherwise it is left to be read as a decimal
// digit.
std::size_t HexPrefixLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return 0;
    }
    const char c = text[at];
    if (c == '$' || c == 'x' || c == 'X') {
        return 1;
    }
    if (c == '0' && at + 1 < text.size() && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        return 2;
    }
    return 0;
}

std::optional<std::int32_t> TryParseIntText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i++] == '-';
    }

    const std::size_t prefix = HexPrefixLength(text, i);
    const unsigned base = prefix != 0 ? 16 : 10;
    // Past this the text is refused, so the accumulator never needs more than 64 bits.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : 2147483648u;
    i += prefix;
    const std::size_t digitsStart = i;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = HexDigitValue(text[i]);
        // HexDigitValue accepts letters in either base, so the comparison with base is what
        // refuses "12A".
        if (digit < 0 || static_cast<unsigned>(digit) >= base) {
            return std::nullopt;
        }
        value = value * base + static_cast<unsigned>(digit);
        if (value > limit) {
            return std::nullopt;
        }
    }
    // Refuses a text without digits, such as "", "-", "$" or "0x".
    if (i == digitsStart) {
        return std::nullopt;
    }

    if (base == 16) {
        // The bit pattern is the signed value; "-" negates it with the 32-bit wrap.
        const auto pattern = static_cast<std::uint32_t>(value);
        // Unsigned subtraction wraps by definition: "-$1" gives the pattern 0xFFFFFFFF, which is
        // -1.
        return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
    }
    if (negative) {
        // Negated in 64 bits because 2147483648, which the limit admits, has no positive 32-bit
        // form.
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(value));
    }
    // The limit allows one more than the largest positive value, for the negative case above.
    if (value > 2147483647u) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t ParseIntText(std::string_view text) {
    if (const auto value = TryParseIntText(text)) {
        return *value;
    }
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::string IntText(std::int32_t value) { return std::to_string(value); }

}  // namespace slivra
