/*
 * Pins the text produced for numbers: a fixed count of two or four decimals, and plain integers.
 * Most checks are rows of value, pattern and expected text run through one parameterized test. A
 * further test feeds parsed text into the formatter, to show that typed decimals round as they
 * were typed. Values with no finite magnitude must raise instead of giving a text.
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

struct FixedCase {
    Extended Value;
    FixedPattern Pattern;
    std::string Text;
};

// The text after the arrow is the expected one; the value is printed in hexadecimal so that its
// bits can be read exactly.
void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << std::hexfloat << static_cast<double>(c.Value) << " -> " << c.Text;
}

class FixedTextOf : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedTextOf, RoundsHalfAwayFromZeroOnTheDecimalDigits) {
    EXPECT_EQ(FixedText(GetParam().Value, GetParam().Pattern), GetParam().Text);
}

constexpr auto Four = FixedPattern::Four;
constexpr auto Two = FixedPattern::Two;

// Rounding works on 18 significant decimal digits, not on the binary value. The double 2.675 is
// 2.67499999999999982 to 18 digits and gives 2.67, while 9.995L becomes 9.99500000000000000 and
// gives 10.00. A negative value that rounds to zero loses its sign. From 1e18 on, either pattern
// gives up to 15 significant digits with an exponent: 2^60 = 1152921504606846976 becomes
// 1.15292150460685E18.
INSTANTIATE_TEST_SUITE_P(
    Values, FixedTextOf,
    ::testing::Values(
        FixedCase{0.03125L, Four, "0.0313"}, FixedCase{0.125L, Two, "0.13"},
        FixedCase{-0.125L, Two, "-0.13"}, FixedCase{0.015625L, Four, "0.0156"},
        FixedCase{2.675, Two, "2.67"},  // the double nearest 2.675 lies below it
        FixedCase{0.99999904632568359375L, Four, "1.0000"}, FixedCase{9.995L, Two, "10.00"},
        FixedCase{-99.99995L, Four, "-100.0000"}, FixedCase{-0.000030517578125L, Four, "0.0000"},
        FixedCase{-0.00006103515625L, Four, "-0.0001"}, FixedCase{-0.004L, Two, "0.00"},
        FixedCase{0.0L, Four, "0.0000"}, FixedCase{-0.0L, Four, "0.0000"},
        FixedCase{-0.0L, Two, "0.00"}, FixedCase{305, Four, "305.0000"}, FixedCase{5, Two, "5.00"},
        FixedCase{-5, Two, "-5.00"}, FixedCase{0x1p-16445L, Four, "0.0000"},
        FixedCase{1e-30L, Two, "0.00"}, FixedCase{0.5e-4L, Four, "0.0001"},
        FixedCase{0.49e-4L, Four, "0.0000"}, FixedCase{0.9836L, Four, "0.9836"},
        FixedCase{1234567.891L, Two, "1234567.89"},
        FixedCase{999999999999999999.0L, Two, "999999999999999999.00"},
        FixedCase{123456789012345.678L, Four, "123456789012345.6780"},
        // The 18 significant digits come from rounding to an integer with ties to even, and
        // a scaled value that reaches 10^18 loses its last digit.
        FixedCase{100000000000000000.5L, Two, "100000000000000000.00"},
        FixedCase{100000000000000001.5L, Two, "100000000000000002.00"},
        FixedCase{999999999999999998.5L, Four, "999999999999999998.0000"},
        FixedCase{999999999999999999.5L, Four, "1E18"}, FixedCase{1 - 0x1p-64L, Four, "1.0000"},
        FixedCase{-(1 - 0x1p-64L), Two, "-1.00"}, FixedCase{1.5e18L, Two, "1.5E18"},
        FixedCase{-1.5e18L, Four, "-1.5E18"}, FixedCase{1e18L, Two, "1E18"},
        FixedCase{0x1p60L, Two, "1.15292150460685E18"},
        FixedCase{999999999999999999.9L, Two, "1E18"},
        FixedCase{9.999999999999999e22L, Four, "1E23"},
        FixedCase{1.23456789012345e100L, Two, "1.23456789012345E100"},
        FixedCase{std::numeric_limits<Extended>::max(), Two, "1.18973149535723E4932"},
        FixedCase{-std::numeric_limits<Extended>::max(), Four, "-1.18973149535723E4932"}),
    test::NamedBy([](const FixedCase& c) {
        // -0.0L is listed under both patterns, so its number text alone would not tell the two
        // cases apart.
        return test::NumberText(c.Value) + (c.Pattern == Four ? " Four" : " Two");
    }));

// Parsing gives an extended within about 1e-19 of 2.675, so its 18 digits read 2.67500000000000000
// and the half rounds away from zero to 2.68. The same number passed through a double would give
// 2.67.
TEST(FixedTextOfParsed, KeepsTheTypedDigits) {
    EXPECT_EQ(FixedText(ParseNumberText("2.675"), Two), "2.68");
    EXPECT_EQ(FixedText(ParseNumberText("1.005"), Two), "1.01");
    EXPECT_EQ(FixedText(ParseNumberText("0.00005"), Four), "0.0001");
    EXPECT_EQ(FixedText(ParseNumberText("-0.00005"), Four), "-0.0001");
    EXPECT_EQ(FixedText(ParseNumberText("0.99995"), Four), "1.0000");
    EXPECT_EQ(FixedText(ParseNumberText("0.123456789012345678"), Four), "0.1235");
}

TEST(FixedTextNotFinite, IsAnInvalidOperation) {
    EXPECT_THROW(FixedText(std::numeric_limits<Extended>::infinity(), Two), EInvalidOp);
    EXPECT_THROW(FixedText(std::numeric_limits<Extended>::quiet_NaN(), Four), EInvalidOp);
}

TEST(IntTextOf, Integers) {
    EXPECT_EQ(IntText(0), "0");
    EXPECT_EQ(IntText(510), "510");
    EXPECT_EQ(IntText(-7), "-7");
    EXPECT_EQ(IntText(std::numeric_limits<std::int32_t>::max()), "2147483647");
    // The minimum has no positive counterpart in 32 bits, so its digits cannot come from negating
    // it in that type.
    EXPECT_EQ(IntText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

}  // namespace
}  // namespace slivra
