#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string>

#include "calc/number/DecimalExponent.h"
#include "calc/number/Errors.h"
#include "calc/number/PowersOfTen.h"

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
    for (int n = 0; n < 32; ++n) {
        EXPECT_EQ(NearestPowerOfTen(n), LibraryPowerOfTen(n)) << n;
    }
    for (int n = 0; n < 512; n += 32) {
        EXPECT_EQ(NearestPowerOfTen(n), LibraryPowerOfTen(n)) << n;
    }
    for (int n = 0; n <= 4608; n += 512) {
        EXPECT_EQ(NearestPowerOfTen(n), LibraryPowerOfTen(n)) << n;
    }
    for (int n = 32; n <= 4932; n += 7) {
        EXPECT_EQ(NearestPowerOfTen(n), LibraryPowerOfTen(n)) << n;
    }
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

// Whether the C library's conversion rounds in the current rounding mode: glibc's does; MinGW's
// rounds to nearest in every mode. 0.1 is not exact, so its two directed roundings differ.
bool LibraryRoundsInEveryMode() {
    return LibraryPowerOfTen(-1, FE_DOWNWARD) != LibraryPowerOfTen(-1, FE_UPWARD);
}

// Around every power of ten: the rounded power and its neighbours get the right exponent,
// whichever side of the true power the rounding fell on. The neighbours of the nearest value
// lie strictly on either side of 10^k, so they need no rounding mode; the side of the nearest
// value itself is checked against the library's directed roundings where it has them, and
// otherwise only for the powers that are exact (10^k = 5^k * 2^k, with 5^k below 2^64).
TEST(DecimalExponentOf, IsExactAtEveryPowerOfTen) {
    const bool directedRoundings = LibraryRoundsInEveryMode();
    if (!directedRoundings) {
        std::cout
            << "The C library rounds to nearest in every mode: the side of each rounded power "
               "is checked for the exact powers only.\n";
    }
    for (int k = -4951; k <= 4932; ++k) {
        if (k % 11 != 0 && std::abs(k) > 40 && std::abs(k) < 4900) {
            continue;  // keep it quick
        }
        SCOPED_TRACE(k);
        const Extended nearest = LibraryPowerOfTen(k);
        const Extended over = std::nextafter(nearest, std::numeric_limits<Extended>::max());
        EXPECT_EQ(DecimalExponent(over), k + 1);
        EXPECT_EQ(CompareWithPowerOfTen(over, k), 1);
        if (nearest == 0) {
            continue;  // 10^k is below half the smallest denormal
        }
        const Extended under = std::nextafter(nearest, Extended{0});
        if (under > 0) {
            EXPECT_EQ(DecimalExponent(under), k);
            EXPECT_EQ(CompareWithPowerOfTen(under, k), -1);
        }
        const int side = CompareWithPowerOfTen(nearest, k);
        EXPECT_EQ(DecimalExponent(nearest), side < 0 ? k : k + 1);
        if (k >= 0 && k <= 27) {
            EXPECT_EQ(side, 0);
        }
        if (directedRoundings) {
            const Extended below = LibraryPowerOfTen(k, FE_DOWNWARD);
            const Extended above = LibraryPowerOfTen(k, FE_UPWARD);
            EXPECT_EQ(side, below == above ? 0 : nearest == below ? -1 : 1);
        }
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
