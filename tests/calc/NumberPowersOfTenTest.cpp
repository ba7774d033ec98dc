#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "calc/DecimalExponent.h"
#include "calc/Errors.h"
#include "calc/PowersOfTen.h"

namespace slivra {
namespace {

// The C library's conversion rounds correctly in the current rounding mode, which makes it an
// independent source for the powers of ten and for the side on which each one was rounded.
Extended LibraryPowerOfTen(int n, int roundingMode = FE_TONEAREST) {
    const int saved = std::fegetround();
    std::fesetround(roundingMode);
    const Extended value = std::strtold(("1e" + std::to_string(n)).c_str(), nullptr);
    std::fesetround(saved);
    return value;
}

TEST(PowersOfTen, AreTheCorrectlyRoundedValues) {
    for (int n = 0; n < 32; ++n) EXPECT_EQ(NearestPowerOfTen(n), LibraryPowerOfTen(n)) << n;
    for (int n = 0; n < 512; n += 32) EXPECT_EQ(NearestPowerOfTen(n), LibraryPowerOfTen(n)) << n;
    for (int n = 0; n <= 4608; n += 512) EXPECT_EQ(NearestPowerOfTen(n), LibraryPowerOfTen(n)) << n;
    for (int n = 32; n <= 4932; n += 7) EXPECT_EQ(NearestPowerOfTen(n), LibraryPowerOfTen(n)) << n;
    EXPECT_EQ(NearestPowerOfTen(4932), LibraryPowerOfTen(4932));
}

TEST(PowersOfTen, ScalingUsesTheThreeFactorsInOrder) {
    // 10^1000 = 10^8 * 10^480 * 10^512, each factor rounded, the products rounded in turn.
    const Extended expected =
        Extended{3} * NearestPowerOfTen(8) * NearestPowerOfTen(480) * NearestPowerOfTen(512);
    EXPECT_EQ(ScaleByPowerOfTen(3, 1000), expected);
    const Extended divided =
        Extended{3} / NearestPowerOfTen(8) / NearestPowerOfTen(480) / NearestPowerOfTen(512);
    EXPECT_EQ(ScaleByPowerOfTen(3, -1000), divided);
    EXPECT_EQ(ScaleByPowerOfTen(15, -1), 1.5L);
    EXPECT_EQ(ScaleByPowerOfTen(7, 0), 7);
    EXPECT_TRUE(std::isinf(ScaleByPowerOfTen(1, 5000)));
    EXPECT_EQ(ScaleByPowerOfTen(1, -5000), 0);
    // Beyond the largest multiple of 512 the value keeps scaling instead of stopping short.
    EXPECT_TRUE(std::isinf(ScaleByPowerOfTen(1e-4900L, 100000)));
    EXPECT_EQ(ScaleByPowerOfTen(1e4900L, -100000), 0);
    EXPECT_NEAR(ScaleByPowerOfTen(1e4900L, -5200) / 1e-300L, 1, 1e-17L);
}

// Around every power of ten: the rounded power and its neighbours get the right exponent,
// whichever side of the true power the rounding fell on.
TEST(DecimalExponentOf, IsExactAtEveryPowerOfTen) {
    for (int k = -4951; k <= 4932; ++k) {
        if (k % 11 != 0 && std::abs(k) > 40 && std::abs(k) < 4900) continue;  // keep it quick
        const Extended below = LibraryPowerOfTen(k, FE_DOWNWARD);
        const Extended above = LibraryPowerOfTen(k, FE_UPWARD);
        SCOPED_TRACE(k);
        if (below == above) {  // 10^k itself is exact
            EXPECT_EQ(DecimalExponent(below), k + 1);
            EXPECT_EQ(CompareWithPowerOfTen(below, k), 0);
        } else {
            if (below > 0) {
                EXPECT_EQ(DecimalExponent(below), k);
                EXPECT_EQ(CompareWithPowerOfTen(below, k), -1);
            }
            EXPECT_EQ(DecimalExponent(above), k + 1);
            EXPECT_EQ(CompareWithPowerOfTen(above, k), 1);
        }
        if (below > 0) {
            const Extended under = std::nextafter(below, Extended{0});
            if (under > 0) {
                EXPECT_EQ(DecimalExponent(under), k);
            }
        }
        EXPECT_EQ(DecimalExponent(std::nextafter(above, std::numeric_limits<Extended>::max())),
                  k + 1);
    }
}

TEST(DecimalExponentOf, TheEndsOfTheRange) {
    EXPECT_EQ(DecimalExponent(std::numeric_limits<Extended>::max()), 4933);
    EXPECT_EQ(DecimalExponent(std::numeric_limits<Extended>::denorm_min()), -4950);
    EXPECT_EQ(DecimalExponent(std::numeric_limits<Extended>::min()), -4931);
    EXPECT_EQ(DecimalExponent(1), 1);
    EXPECT_EQ(DecimalExponent(0.05L), -1);
    EXPECT_EQ(DecimalExponent(999.9L), 3);
}

TEST(DecimalExponentOf, RefusesWhatHasNone) {
    constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
    for (const Extended magnitude :
         {0.0L, -0.0L, -1.0L, kInf, -kInf, std::numeric_limits<Extended>::quiet_NaN()}) {
        EXPECT_THROW(DecimalExponent(magnitude), EInvalidOp) << magnitude;
        EXPECT_THROW(CompareWithPowerOfTen(magnitude, 0), EInvalidOp) << magnitude;
    }
}

}  // namespace
}  // namespace slivra
