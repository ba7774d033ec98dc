/*
 * Formats a number with two or four decimals by working on decimal digits, not on the binary
 * value. The magnitude becomes 18 digits and an exponent, RoundAt cuts these at the last wanted
 * decimal, and FixedForm or GeneralForm lays them out. The sign is kept aside until the rounded
 * digits are known.
 */
#include "calc/number/FixedText.h"

#include <cmath>

#include "calc/number/DecimalExponent.h"
#include "calc/number/DecimalSeparator.h"
#include "calc/number/Errors.h"
#include "calc/number/PowersOfTen.h"

namespace slivra {

namespace {

constexpr int kSignificantDigits = 18;
constexpr int kGeneralFormDigits = 15;

// A magnitude as its significant digits and decimal exponent: the value is 0.d1d2d3... * 10^E.
// No digits means zero.
struct DecimalDigits {
    std::string Digits;
    int Exponent = 0;
};

// The 18 significant digits: the magnitude scaled to 18 integer digits in extended
// arithmetic and rounded to an integer, ties to even.
DecimalDigits SignificantDigits(Extended magnitude) {
    int e = DecimalExponent(magnitude);
    Extended scaled = std::nearbyint(ScaleByPowerOfTen(magnitude, kSignificantDigits - e));
    auto s = static_cast<std::uint64_t>(scaled);
    constexpr std::uint64_t kTenTo18 = 1000000000000000000u;
    // Rounding can reach 10^18, one digit too many: the largest value below 1 does, and becomes
    // 10^17 with the exponent raised from 0 to 1.
    if (s >= kTenTo18) {
        const std::uint64_t rest = s % 10;
        s /= 10;
        if (rest > 5 || (rest == 5 && (s & 1) != 0)) {
            ++s;
        }
        ++e;
    }
    return {std::to_string(s), e};
}

// Rounds half away from zero to the first `position` digits, the carry running leftwards,
// and drops the trailing zeros.
DecimalDigits RoundAt(DecimalDigits d, int position) {
    // Here the value is below a tenth of the last decimal, so it rounds to zero.
    if (position < 0) {
        return {};
    }
    if (position < static_cast<int>(d.Digits.size())) {
        const bool up = d.Digits[position] >= '5';
        d.Digits.resize(position);
        if (up) {
            int i = position - 1;
            for (; i >= 0 && d.Digits[i] == '9'; --i) {
                d.Digits[i] = '0';
            }
            if (i >= 0) {
                ++d.Digits[i];
            } else {
                // All kept digits were nines, or none were kept. With four decimals 9.99996
                // becomes "1" with exponent 2, and 0.00005 becomes "1" with exponent -3.
                d.Digits.assign(1, '1');
                ++d.Exponent;
            }
        }
    }
    while (!d.Digits.empty() && d.Digits.back() == '0') {
        d.Digits.pop_back();
    }
    if (d.Digits.empty()) {
        return {};
    }
    return d;
}

// Needs at least one digit. The exponent drops by one because the point moves behind the first
// digit: "15" with exponent 19 gives "1.5E18".
std::string GeneralForm(const DecimalDigits& d, char separator) {
    std::string text(1, d.Digits[0]);
    if (d.Digits.size() > 1) {
        text += separator;
        text.append(d.Digits, 1);
    }
    text += 'E';
    text += std::to_string(d.Exponent - 1);
    return text;
}

std::string FixedForm(const DecimalDigits& d, int decimals, char separator) {
    const int count = static_cast<int>(d.Digits.size());
    // Positions outside the stored digits read as zero, which restores trimmed zeros and fills the
    // gap after the point: "5" with exponent -1 gives "0.0500".
    const auto digitAt = [&](int i) { return i >= 0 && i < count ? d.Digits[i] : '0'; };
    std::string text;
    if (d.Exponent <= 0) {
        text.push_back('0');
    }
    for (int i = 0; i < d.Exponent; ++i) {
        text += digitAt(i);
    }
    text += separator;
    for (int i = 0; i < decimals; ++i) {
        text += digitAt(d.Exponent + i);
    }
    return text;
}

}  // namespace

std::string FixedText(Extended value, FixedPattern pattern) {
    if (!std::isfinite(value)) {
        throw EInvalidOp();
    }
    const int decimals = pattern == FixedPattern::Four ? 4 : 2;
    const char separator = DecimalSeparator();
    if (value == 0) {
        return FixedForm({}, decimals, separator);
    }

    const DecimalDigits digits = SignificantDigits(std::fabs(value));
    DecimalDigits rounded = RoundAt(digits, digits.Exponent + decimals);
    // A negative value that rounds to zero gets no minus sign.
    std::string text = value < 0 && !rounded.Digits.empty() ? "-" : "";
    // The general form rounds the 18 digits afresh, so it is not rounded twice.
    text += rounded.Exponent > kSignificantDigits
                ? GeneralForm(RoundAt(digits, kGeneralFormDigits), separator)
                : FixedForm(rounded, decimals, separator);
    return text;
}

}  // namespace slivra
