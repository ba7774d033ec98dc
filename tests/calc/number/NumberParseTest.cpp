/*
 * Pins which texts are read as integers or extended numbers, which value they give, and which are
 * refused. Accepted and refused texts sit in separate tables; a refusal must quote the whole text
 * in its message, and the variant with a default must return that default instead. Later tests
 * cover the exponent limit, long digit strings and the decimal separator, a setting shared by
 * parsing and formatting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "calc/number/Errors.h"
#include "calc/number/NumberText.h"
#include "tests/calc/number/NumberTestSupport.h"

namespace slivra {
namespace {

using namespace std::string_literals;

struct IntCase {
    std::string Text;
    std::int32_t Value;
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << '"' << c.Text << "\" -> " << c.Value; }

class ParseIntAccepts : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseIntAccepts, GivesTheValue) {
    EXPECT_EQ(ParseIntText(GetParam().Text), GetParam().Value);
}

// Leading spaces are skipped, then comes an optional sign, then an optional hexadecimal prefix.
// Hexadecimal digits fill a 32-bit pattern, so $FFFFFFFF is -1 and its negation is 1, and negating
// $80000000 wraps back to the minimum. Leading zeros do not count towards any length limit.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseIntAccepts,
    ::testing::Values(IntCase{"510", 510}, IntCase{"  510", 510}, IntCase{"+5", 5},
                      IntCase{"-0", 0}, IntCase{"0510", 510}, IntCase{"007", 7}, IntCase{"$1F", 31},
                      IntCase{"0x1F", 31}, IntCase{"0X1f", 31}, IntCase{"x1F", 31},
                      IntCase{"X1f", 31}, IntCase{"-$10", -16}, IntCase{"+$10", 16},
                      IntCase{"$FFFFFFFF", -1}, IntCase{"-$FFFFFFFF", 1},
                      IntCase{"$7FFFFFFF", 2147483647},
                      IntCase{"$80000000", std::numeric_limits<std::int32_t>::min()},
                      IntCase{"-$80000000", std::numeric_limits<std::int32_t>::min()},
                      IntCase{"$000000000001", 1}, IntCase{"2147483647", 2147483647},
                      IntCase{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                      IntCase{"000000000000002147483647", 2147483647}, IntCase{"0", 0}),
    test::NamedBy([](const IntCase& c) { return c.Text; }));

class ParseIntRefuses : public ::testing::TestWithParam<std::string> {};

TEST_P(ParseIntRefuses, WithTheWholeTextInTheMessage) {
    const std::string text = GetParam();
    EXPECT_EQ(MessageOf<EConvertError>([&] { ParseIntText(text); }),
              "'" + text + "' is not a valid integer value");
}

// Trailing spaces are refused although leading ones are accepted. Decimal texts must fit the
// signed range, so 2147483648 fails while $80000000 is accepted, and $100000000 needs a 33rd bit.
// Without a prefix, 1F is not hexadecimal.
INSTANTIATE_TEST_SUITE_P(Texts, ParseIntRefuses,
                         ::testing::Values("", " ", "   ", "+", "-", "$", "x", "0x", "-0X", "510 ",
                                           " 510 ", "5.0", "\t510", "- 5", "+-5", "--5",
                                           "2147483648", "-2147483649", "99999999999999999999",
                                           "$100000000", "$1G", "0x 1", "1F", "$-1", "5e2", "1,000",
                                           "0b1", "51\b", "０"),
                         test::NamedBy([](const std::string& text) { return text; }));

struct NumberCase {
    std::string Text;
    Extended Value;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << '"' << c.Text << "\" -> " << std::hexfloat << static_cast<double>(c.Value);
}

class ParseNumberAccepts : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumberAccepts, GivesTheValue) {
    const Extended value = ParseNumberText(GetParam().Text);
    EXPECT_EQ(value, GetParam().Value);
    // Negative zero compares equal to zero, so only the sign bit shows that "-0" and "-1E-4999"
    // keep their sign.
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().Value));
    // No row has the value 42, so a fallback to the default would show up as a mismatch.
    EXPECT_EQ(ParseNumberTextOr(GetParam().Text, 42), GetParam().Value);
}

// Spaces are allowed on both sides here. A lone separator counts as zero, and an exponent mark
// without digits adds nothing, so "5E+" is 5. Too small a value becomes a signed zero, while
// 3.6E-4951 rounds to the smallest denormal, 2^-16445.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumberAccepts,
    ::testing::Values(NumberCase{" 7 ", 7}, NumberCase{"1e3", 1000}, NumberCase{".", 0},
                      NumberCase{"-.5", -0.5L}, NumberCase{"5E", 5}, NumberCase{"5.", 5},
                      NumberCase{".5", 0.5L}, NumberCase{"+5", 5}, NumberCase{"-0", -0.0L},
                      NumberCase{"0.1", 0.1L}, NumberCase{"1E+3", 1000},
                      NumberCase{"1500e-3", 1.5L}, NumberCase{"  12.5E1   ", 125},
                      NumberCase{"5E+", 5}, NumberCase{"5e-", 5}, NumberCase{".E7", 0},
                      NumberCase{"1E0000000003", 1000}, NumberCase{"007.25", 7.25L},
                      NumberCase{"1E-4999", 0}, NumberCase{"-1E-4999", -0.0L},
                      NumberCase{"3.6E-4951", 0x1p-16445L}),
    test::NamedBy([](const NumberCase& c) { return c.Text; }));

class ParseNumberRefuses : public ::testing::TestWithParam<std::string> {};

TEST_P(ParseNumberRefuses, WithTheWholeTextInTheMessage) {
    const std::string text = GetParam();
    EXPECT_EQ(MessageOf<EConvertError>([&] { ParseNumberText(text); }),
              "'" + text + "' is not a valid floating point value");
    EXPECT_EQ(ParseNumberTextOr(text, 0), 0);
    // A second, nonzero default shows that the argument is returned and not a fixed zero.
    EXPECT_EQ(ParseNumberTextOr(text, -3.5L), -3.5L);
}

// An exponent needs a digit or separator before it, so "E5" fails where ".E7" is zero. "1E4933"
// and "-1.2E4932" are well formed but exceed the extended maximum near 1.19E4932. "5E-5000" fails
// on its exponent digits, although smaller results such as 1E-4999 quietly become zero.
INSTANTIATE_TEST_SUITE_P(Texts, ParseNumberRefuses,
                         ::testing::Values("", " ", "+", "-", "E5", "e", "-E5", "1,5", "1.2.",
                                           "1.2.3", "1 000", "\t7", "7\t", "- 5", "+-5", "5E5000",
                                           "5E-5000", "1E5 0", "5E 3", "5E++3", "1E1.5", "0x10",
                                           "$10", "12\b", "INF", "NAN", "1E4933", "-1.2E4932",
                                           "５"),
                         test::NamedBy([](const std::string& text) { return text; }));

// A message is a C string, so only the kind is checked for a text with a NUL byte.
TEST(ParseRefuses, TextWithANulByte) {
    // The s suffix keeps the NUL byte in the string; a plain literal would end before it and pass
    // an ordinary "5".
    EXPECT_THROW(ParseIntText("5\0"s), EConvertError);
    EXPECT_THROW(ParseNumberText("5\0"s), EConvertError);
    EXPECT_THROW(ParseNumberText("\0"s), EConvertError);
}

// Reading of the exponent stops at 500 or more: three digits reach it, the fourth refuses.
TEST(ParseNumberExponent, ReadingStopsAtFiveHundred) {
    // EXPECT_NEAR works on doubles, which cannot hold 1e499, so the ratio to the literal is
    // compared with 1.
    EXPECT_NEAR(ParseNumberText("1E499") / 1e499L, 1, 1e-18L);
    EXPECT_NEAR(ParseNumberText("1E500") / 1e500L, 1, 1e-18L);
    EXPECT_EQ(ParseNumberText("1E0499"), ParseNumberText("1E499"));
    EXPECT_EQ(ParseNumberText("0E4999"), 0);
    EXPECT_EQ(ParseNumberText("1E-4999"), 0);
    // The digits 4, 49 and 499 stay below 500, so a fourth may follow and 4999 is read; a fifth is
    // refused. In 5000 the limit is reached at 500, so the last zero is already too much. A zero
    // mantissa does not excuse either.
    EXPECT_THROW(ParseNumberText("0E49999"), EConvertError);
    EXPECT_THROW(ParseNumberText("0E5000"), EConvertError);
    EXPECT_THROW(ParseNumberText("1E4999"), EConvertError);  // beyond the extended range
}

TEST(ParseNumberValue, ManyDigitsScaleByTheirFractionCount) {
    EXPECT_EQ(ParseNumberText("123456789012345678.9"), 123456789012345678.9L);
    EXPECT_EQ(ParseNumberText("0.000000000000000000000000001"), 1e-27L);
    // The last digit is the 601st after the point, so the scale is 589 - 601 = -12. In the next
    // check it is 499 - 6001 = -5502, which underflows to zero.
    EXPECT_EQ(ParseNumberText("0." + std::string(600, '0') + "1E589"), 1e-12L);
    EXPECT_EQ(ParseNumberText("0." + std::string(6000, '0') + "1E499"), 0);
    EXPECT_EQ(ParseNumberText("1" + std::string(20, '0') + "E-20"), 1);
    // An accumulator beyond the extended range refuses the text.
    EXPECT_THROW(ParseNumberText(std::string(5000, '9') + "E-4000"), EConvertError);
}

TEST(ParseNumberOr, BackspaceAppendedGivesTheDefault) {
    EXPECT_EQ(ParseNumberTextOr("12\b", 0), 0);
    EXPECT_EQ(ParseNumberTextOr("12", 0), 12);
}

TEST(ParseWithComma, TheSeparatorIsTheSettingNotThePoint) {
    EXPECT_EQ(DecimalSeparator(), '.');
    // The object needs a name to live until the end of the test; an unnamed temporary would be
    // gone before the first check.
    const test::ScopedDecimalSeparator comma(',');
    EXPECT_EQ(ParseNumberText("1,5"), 1.5L);
    EXPECT_EQ(ParseNumberText(","), 0);
    EXPECT_EQ(ParseNumberText("-,25E1"), -2.5L);
    EXPECT_EQ(MessageOf<EConvertError>([] { ParseNumberText("1.5"); }),
              "'1.5' is not a valid floating point value");
    // Formatting follows the same setting, in the fixed form and in the exponent form alike.
    EXPECT_EQ(FixedText(2.5L, FixedPattern::Two), "2,50");
    EXPECT_EQ(FixedText(1.5e18L, FixedPattern::Two), "1,5E18");
}

}  // namespace
}  // namespace slivra
