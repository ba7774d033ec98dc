#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>
#include <regex>
#include <string>

#include "calc/number/Errors.h"
#include "calc/number/NumberText.h"

namespace slivra {
namespace {

// Random texts: arbitrary bytes, and texts from the grammars' own alphabet, which reach the
// corners of the grammars far more often.
std::string RandomText(std::mt19937_64& random) {
    static const std::string kAlphabet = "  +-0123456789012345678900..eEExX$aAfFG,\t\b";
    auto uniform = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    const int length = uniform(0, uniform(0, 1) ? 8 : 30);
    const bool bytes = uniform(0, 4) == 0;
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += bytes ? static_cast<char>(uniform(0, 255))
                      : kAlphabet[uniform(0, static_cast<int>(kAlphabet.size()) - 1)];
    }
    return text;
}

// What the integer grammar accepts, found another way: a pattern for the form and the
// standard conversion for the range.
bool ReferenceIntAccepts(const std::string& text, std::int32_t& value) {
    static const std::regex kForm(R"( *([+-]?)(?:([0-9]+)|(?:\$|x|X|0x|0X)([0-9A-Fa-f]+)))");
    std::smatch m;
    if (!std::regex_match(text, m, kForm)) {
        return false;
    }
    const bool negative = m[1] == "-";
    if (m[2].matched) {
        const std::string digits = (negative ? "-" : "") + m[2].str();
        std::int64_t wide = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), wide);
        if (error != std::errc() || wide < INT32_MIN || wide > INT32_MAX) {
            return false;
        }
        value = static_cast<std::int32_t>(wide);
        return true;
    }
    std::string digits = m[3].str();
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    if (digits.size() > 8) {
        return false;
    }
    const auto pattern = static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
    value = static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
    return true;
}

// What the number grammar accepts, found another way: a pattern for the form; the exponent's
// digits without their leading zeros are at most three, or four starting below 500; and the
// value must stay inside the extended range.
bool ReferenceNumberAccepts(const std::string& text, Extended& value) {
    static const std::regex kForm(
        R"( *([+-]?(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]*))(?:[eE]([+-]?)([0-9]*))? *)");
    std::smatch m;
    if (!std::regex_match(text, m, kForm)) {
        return false;
    }
    std::string exponent = m[3].str();
    exponent.erase(0, exponent.find_first_not_of('0') == std::string::npos
                          ? exponent.size()
                          : exponent.find_first_not_of('0'));
    if (exponent.size() > 4 || (exponent.size() == 4 && std::stoi(exponent.substr(0, 3)) >= 500)) {
        return false;
    }
    const std::string canonical =
        m[1].str() + "e" + m[2].str() + (exponent.empty() ? "0" : exponent);
    value = std::strtold(canonical.c_str(), nullptr);
    return std::isfinite(value);
}

TEST(NumberRandomBytes, ParsesGiveAValueOrAConvertError) {
    std::mt19937_64 random(7);
    int intAccepted = 0;
    int numberAccepted = 0;
    for (int i = 0; i < 200000; ++i) {
        const std::string text = RandomText(random);
        SCOPED_TRACE(::testing::PrintToString(text));

        std::int32_t expectedInt = 0;
        const bool intExpected = ReferenceIntAccepts(text, expectedInt);
        try {
            const std::int32_t value = ParseIntText(text);
            ASSERT_TRUE(intExpected);
            ASSERT_EQ(value, expectedInt);
            ++intAccepted;
        } catch (const EConvertError& error) {
            ASSERT_FALSE(intExpected);
            if (text.find('\0') == std::string::npos) {  // a message is a C string
                ASSERT_EQ(error.what(), "'" + text + "' is not a valid integer value");
            }
        }

        Extended expected = 0;
        const bool numberExpected = ReferenceNumberAccepts(text, expected);
        try {
            const Extended value = ParseNumberText(text);
            ASSERT_TRUE(numberExpected);
            ASSERT_TRUE(std::isfinite(value));
            // Within a few units in the last place of the nearest value; long texts and far
            // powers are scaled with rounded factors.
            ASSERT_LE(std::fabs(value - expected),
                      std::fabs(expected) * 0x1p-60L + std::numeric_limits<Extended>::denorm_min());
            ASSERT_EQ(ParseNumberTextOr(text, 42), value);
            ++numberAccepted;
        } catch (const EConvertError&) {
            ASSERT_FALSE(numberExpected);
            ASSERT_EQ(ParseNumberTextOr(text, 42), 42);
        }
    }
    // The alphabet makes both grammars accept a fair share; a quiet run would test little.
    EXPECT_GT(intAccepted, 10000);
    EXPECT_GT(numberAccepted, 10000);
}

}  // namespace
}  // namespace slivra
