/*
 * Parses decimal floating-point text in one pass from left to right. Digits on both sides of the
 * separator build one whole number, and the count of fraction digits is taken off the written
 * exponent, so a single scaling places the point: "1.25E1" gives 125, two fraction digits and
 * exponent 1, hence 125 * 10^-1 = 12.5. The two public functions differ only in what follows a
 * refusal.
 */
#include "calc/number/ParseNumberText.h"

#include <cmath>
#include <optional>

#include "calc/number/DecimalSeparator.h"
#include "calc/number/Errors.h"
#include "calc/number/PowersOfTen.h"

namespace slivra {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<Extended> TryParseNumberText(std::string_view text) {
    // Read once, so a change of the setting cannot affect a parse halfway through.
    const char separator = DecimalSeparator();
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i++] == '-';
    }

    const std::size_t mantissaStart = i;
    Extended accumulator = 0;
    long long fractionDigits = 0;
    for (; i < n && IsDigit(text[i]); ++i) {
        accumulator = accumulator * 10 + (text[i] - '0');
    }
    if (i < n && text[i] == separator) {
        for (++i; i < n && IsDigit(text[i]); ++i, ++fractionDigits) {
            accumulator = accumulator * 10 + (text[i] - '0');
        }
    }
    // The separator alone moves i, so "." passes as zero while "" and "+" are refused.
    if (i == mantissaStart) {
        return std::nullopt;
    }

    long long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i++] == '-';
        }
        // Reading stops once the exponent reaches 500; a further digit is left over and
        // refuses the text below.
        for (; i < n && IsDigit(text[i]) && exponent < 500; ++i) {
            // The largest exponent read is 4999, from 499 and one more digit; "E5000" stops at 500
            // with a zero left over.
            exponent = exponent * 10 + (text[i] - '0');
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    while (i < n && text[i] == ' ') {
        ++i;
    }
    if (i != n) {
        return std::nullopt;
    }

    // An accumulator that left the range means more than 4900 digits: beyond the range too.
    if (!std::isfinite(accumulator)) {
        return std::nullopt;
    }
    Extended value = accumulator;
    if (value != 0) {
        value = ScaleByPowerOfTen(value, exponent - fractionDigits);
    }
    // Overflow is refused, but a result too small for the format has become zero and is accepted.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

Extended ParseNumberText(std::string_view text) {
    if (const auto value = TryParseNumberText(text)) {
        return *value;
    }
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

Extended ParseNumberTextOr(std::string_view text, Extended fallback) {
    return TryParseNumberText(text).value_or(fallback);
}

}  // namespace slivra
