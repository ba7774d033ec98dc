/*
 * Pins how extended values become integers: rounding up into 32 bits, truncating into 64 bits, and
 * two helpers on 64-bit integers that halve and keep the low word. Each float conversion has one
 * table of accepted values and one of refused values, chosen to sit on both sides of the range
 * limits. A refusal must be the invalid operation error with its exact message, never a wrapped
 * number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/number/Errors.h"
#include "calc/number/NumberText.h"
#include "tests/calc/number/NumberTestSupport.h"

namespace slivra {
namespace {

constexpr Extended kTwoTo63 = 0x1p63L;
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

struct CeilCase {
    Extended Value;
    std::int32_t Ceiling;
};

void PrintTo(const CeilCase& c, std::ostream* os) {
    *os << test::NumberText(c.Value) << " -> " << c.Ceiling;
}

class CeilToIntOf : public ::testing::TestWithParam<CeilCase> {};

// The sign of the value does not change the direction: -1.5 gives -1 and -0.5 gives 0.
TEST_P(CeilToIntOf, IsTheSmallestIntegerNotBelow) {
    EXPECT_EQ(CeilToInt(GetParam().Value), GetParam().Ceiling);
}

// The range applies to the ceiling, not to the value: -2147483648.5 lies below the 32-bit minimum
// but rounds up onto it, so it is accepted. 1 + 2^-63 is the next extended after 1 and must
// already give 2.
INSTANTIATE_TEST_SUITE_P(
    Values, CeilToIntOf,
    ::testing::Values(CeilCase{3, 3}, CeilCase{3.0000001L, 4}, CeilCase{0.0000001L, 1},
                      CeilCase{-1.5L, -1}, CeilCase{0, 0}, CeilCase{-0.0L, 0}, CeilCase{-0.5L, 0},
                      CeilCase{-3, -3}, CeilCase{0x1p-16445L, 1}, CeilCase{1 + 0x1p-63L, 2},
                      CeilCase{2147483646.5L, 2147483647}, CeilCase{2147483647, 2147483647},
                      CeilCase{-2147483648.0L, std::numeric_limits<std::int32_t>::min()},
                      CeilCase{-2147483648.5L, std::numeric_limits<std::int32_t>::min()}),
    test::NamedBy([](const CeilCase& c) { return test::NumberText(c.Value); }));

class CeilToIntRefuses : public ::testing::TestWithParam<Extended> {};

// GetParam is static, so the lambda reaches the parameter without a capture.
TEST_P(CeilToIntRefuses, OutsideTheInt32Range) {
    EXPECT_EQ(MessageOf<EInvalidOp>([] { CeilToInt(GetParam()); }),
              "Invalid floating point operation");
}

// 2147483647.5 is refused because its ceiling is 2147483648. 4294967296 is 2^32, whose low 32 bits
// are zero, so a conversion that merely cut it to 32 bits would return 0 instead of raising.
INSTANTIATE_TEST_SUITE_P(Values, CeilToIntRefuses,
                         ::testing::Values(2147483647.5L, 2147483648.0L, -2147483649.0L,
                                           -2147483648.9999L + -1, 4294967296.0L, 1e12L, kTwoTo63,
                                           -kTwoTo63 * 2, 1e300L, kInf, -kInf,
                                           std::numeric_limits<Extended>::quiet_NaN(),
                                           // Just below 2^63, where one step up from the
                                           // truncated value leaves the 64-bit range.
                                           kTwoTo63 - 0.5L, kTwoTo63 - 1, -kTwoTo63 + 0.5L),
                         test::NamedBy([](Extended value) { return test::NumberText(value); }));

// Extended values just below 2^63 are 0.5 apart, so the typed number lies midway between two of
// them. The assertion pins that parsing yields the upper one, the largest value below 2^63, before
// the conversion is tried on it.
TEST(CeilToIntRefuses, TheLargestTypedWeightBelowTwoTo63) {
    const Extended weight = ParseNumberText("9223372036854775807.25");
    ASSERT_EQ(weight, kTwoTo63 - 0.5L);
    EXPECT_THROW(CeilToInt(weight), EInvalidOp);
}

struct TruncCase {
    Extended Value;
    std::int64_t Truncated;
};

void PrintTo(const TruncCase& c, std::ostream* os) {
    *os << test::NumberText(c.Value) << " -> " << c.Truncated;
}

class TruncToIntOf : public ::testing::TestWithParam<TruncCase> {};

TEST_P(TruncToIntOf, DiscardsTheFraction) {
    EXPECT_EQ(TruncToInt(GetParam().Value), GetParam().Truncated);
}

// The limits are not symmetric: -2^63 is accepted, while 2^63 appears among the refused values,
// since the 64-bit maximum is 2^63 - 1.
INSTANTIATE_TEST_SUITE_P(
    Values, TruncToIntOf,
    ::testing::Values(TruncCase{2.9L, 2}, TruncCase{-2.9L, -2}, TruncCase{31.5L, 31},
                      TruncCase{-0.9L, 0}, TruncCase{4294967296.5L, 4294967296},
                      TruncCase{kTwoTo63 - 1, std::numeric_limits<std::int64_t>::max()},
                      TruncCase{-kTwoTo63, std::numeric_limits<std::int64_t>::min()}),
    test::NamedBy([](const TruncCase& c) { return test::NumberText(c.Value); }));

class TruncToIntRefuses : public ::testing::TestWithParam<Extended> {};

TEST_P(TruncToIntRefuses, OutsideTheInt64Range) {
    EXPECT_EQ(MessageOf<EInvalidOp>([] { TruncToInt(GetParam()); }),
              "Invalid floating point operation");
}

INSTANTIATE_TEST_SUITE_P(Values, TruncToIntRefuses,
                         ::testing::Values(kTwoTo63, -kTwoTo63 - 2, 1e19L, -1e19L, kInf, -kInf,
                                           std::numeric_limits<Extended>::quiet_NaN()),
                         test::NamedBy([](Extended value) { return test::NumberText(value); }));

// An arithmetic right shift would round down and turn -7 into -4, so it cannot replace this
// division.
TEST(HalveToZero, TruncatesTowardZero) {
    EXPECT_EQ(HalveToZero(7), 3);
    EXPECT_EQ(HalveToZero(-7), -3);
    EXPECT_EQ(HalveToZero(8), 4);
    EXPECT_EQ(HalveToZero(std::numeric_limits<std::int64_t>::min()), -(std::int64_t{1} << 62));
}

// Out-of-range input wraps here instead of raising: 0x1FFFFFFFF keeps 0xFFFFFFFF, which reads as
// -1.
TEST(Low32, KeepsTheLowBitsAsSigned) {
    EXPECT_EQ(Low32(5), 5);
    EXPECT_EQ(Low32(-5), -5);
    EXPECT_EQ(Low32(std::int64_t{1} << 32), 0);
    EXPECT_EQ(Low32(2147483648LL), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Low32(0x1FFFFFFFFLL), -1);
}

}  // namespace
}  // namespace slivra
