#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "calc/number/NumberText.h"

namespace slivra {
namespace {

// A decimal value digits * 10^power, written out in one of the grammar's many forms.
struct DecimalSample {
    std::string Digits;  // the significant digits, the first one not zero
    int Power = 0;
    bool Negative = false;
    std::string Text;
};

DecimalSample RandomSample(std::mt19937_64& random, int maxDigits = 18) {
    auto uniform = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    DecimalSample s;
    const int count = uniform(1, maxDigits);
    s.Digits += static_cast<char>('1' + uniform(0, 8));
    for (int i = 1; i < count; ++i) {
        s.Digits += static_cast<char>('0' + uniform(0, 9));
    }
    s.Power = uniform(-27, 27);
    s.Negative = uniform(0, 1) == 1;

    // Split the digits into integer and fraction digits, with zeros before the fraction's
    // digits when there is no integer digit; the exponent makes up the rest of the power.
    const int integerDigits = uniform(0, count);
    const int leadingZeros = integerDigits == 0 ? uniform(0, 5) : 0;
    const int fractionDigits = count - integerDigits + leadingZeros;
    const int exponent = s.Power + fractionDigits;
    std::string text(uniform(0, 2), ' ');
    if (s.Negative) {
        text += '-';
    } else if (uniform(0, 3) == 0) {
        text += '+';
    }
    text += std::string(uniform(0, 2), '0');
    text += s.Digits.substr(0, integerDigits);
    if (fractionDigits > 0 || uniform(0, 3) == 0) {
        text += '.';
    }
    text += std::string(leadingZeros, '0') + s.Digits.substr(integerDigits);
    if (exponent != 0 || uniform(0, 3) == 0) {
        text += uniform(0, 1) ? 'E' : 'e';
        if (exponent > 0 && uniform(0, 1)) {
            text += '+';
        }
        text += std::to_string(exponent);
    }
    text += std::string(uniform(0, 2), ' ');
    s.Text = text;
    return s;
}

// Adds one to a string of decimal digits; gives whether the carry ran out of the first digit.
bool Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

// The expected text, by positional decimal arithmetic on the sample's own digits: the value
// laid out as integer and fraction digits, rounded half up at the last decimal.
std::string ExpectedFixedText(const DecimalSample& s, int decimals) {
    const int count = static_cast<int>(s.Digits.size());
    const int pointAt = count + s.Power;  // digits before the point, may be <= 0 or > count
    std::string all;                      // integer digits and `decimals + 1` fraction digits
    std::string padded = s.Digits;
    int point = pointAt;
    if (point <= 0) {
        padded.insert(0, std::string(1 - point, '0'));
        point = 1;
    }
    if (static_cast<int>(padded.size()) < point + decimals + 1) {
        padded.append(point + decimals + 1 - padded.size(), '0');
    }
    std::string kept = padded.substr(0, point + decimals);
    const char decider = padded[point + decimals];
    if (decider >= '5' && Increment(kept)) {
        ++point;
    }
    const std::string integer = kept.substr(0, point);
    const std::string fraction = kept.substr(point);
    // Leading zeros of the integer part go, down to one digit.
    std::string integerPart =
        integer.substr(std::min(integer.find_first_not_of('0'), integer.size() - 1));
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    return std::string(s.Negative && !zero ? "-" : "") + integerPart + "." + fraction;
}

// The general form: rounded half up to 15 significant digits, then d.dddE<exponent>.
std::string ExpectedGeneralText(const DecimalSample& s) {
    std::string digits = s.Digits;
    int exponent = static_cast<int>(digits.size()) + s.Power - 1;
    if (digits.size() > 15) {
        const char decider = digits[15];
        digits.resize(15);
        if (decider >= '5' && Increment(digits)) {
            ++exponent;
            digits.resize(15);
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string text = s.Negative ? "-" : "";
    text += digits[0];
    if (digits.size() > 1) {
        text += "." + digits.substr(1);
    }
    return text + "E" + std::to_string(exponent);
}

std::string Expected(const DecimalSample& s, int decimals) {
    const std::string fixed = ExpectedFixedText(s, decimals);
    const std::size_t integerDigits = fixed.find('.') - (s.Negative && fixed[0] == '-' ? 1 : 0);
    return integerDigits > 18 ? ExpectedGeneralText(s) : fixed;
}

TEST(NumberProperty, ParsedTextsAreNearestAndFormatWithTheirOwnDigits) {
    std::mt19937_64 random(20261220);
    for (int i = 0; i < 100000; ++i) {
        const DecimalSample s = RandomSample(random);
        SCOPED_TRACE(s.Text);
        const Extended parsed = ParseNumberText(s.Text);
        const std::string canonical =
            (s.Negative ? "-" : "") + s.Digits + "e" + std::to_string(s.Power);
        ASSERT_EQ(parsed, std::strtold(canonical.c_str(), nullptr));
        ASSERT_EQ(FixedText(parsed, FixedPattern::Four), Expected(s, 4));
        ASSERT_EQ(FixedText(parsed, FixedPattern::Two), Expected(s, 2));
    }
}

// Nineteen digits still fit the accumulator exactly, so the parse stays the nearest value.
TEST(NumberProperty, NineteenDigitTextsParseToTheNearestValue) {
    std::mt19937_64 random(19);
    for (int i = 0; i < 20000; ++i) {
        const DecimalSample s = RandomSample(random, 19);
        const std::string canonical =
            (s.Negative ? "-" : "") + s.Digits + "e" + std::to_string(s.Power);
        ASSERT_EQ(ParseNumberText(s.Text), std::strtold(canonical.c_str(), nullptr)) << s.Text;
    }
}

TEST(NumberProperty, TheExpectedTextsThemselves) {
    // The test's own rounding, on cases worked by hand.
    EXPECT_EQ(Expected({"2675", -3, false, ""}, 2), "2.68");
    EXPECT_EQ(Expected({"99995", -5, true, ""}, 4), "-1.0000");
    EXPECT_EQ(Expected({"3", -5, true, ""}, 4), "0.0000");
    EXPECT_EQ(Expected({"5", -5, true, ""}, 4), "-0.0001");
    EXPECT_EQ(Expected({"305", 0, false, ""}, 4), "305.0000");
    EXPECT_EQ(Expected({"15", 17, false, ""}, 2), "1.5E18");
    EXPECT_EQ(Expected({"999999999999999999", 0, false, ""}, 2), "999999999999999999.00");
    EXPECT_EQ(Expected({"9999999999999999", 10, false, ""}, 2), "1E26");
}

}  // namespace
}  // namespace slivra
