#include "calc/number/DecimalExponent.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "calc/number/BigUnsigned.h"
#include "calc/number/Errors.h"
#include "calc/number/PowersOfTen.h"

namespace slivra {

namespace {

// magnitude = significand * 2^exponent exactly, against 10^k = 5^k * 2^k, with the
// powers of five moved to whichever side keeps both integers.
int CompareExactly(Extended magnitude, int k) {
    int exponent = 0;
    const Extended fraction = std::frexp(magnitude, &exponent);
    BigUnsigned left(static_cast<std::uint64_t>(std::ldexp(fraction, 64)));
    exponent -= 64;
    BigUnsigned right(1);
    if (k >= 0) {
        right.MultiplyByPowerOfFive(k);
    } else {
        left.MultiplyByPowerOfFive(-k);
    }
    const long long shift = static_cast<long long>(exponent) - k;
    if (shift >= 0) {
        left.ShiftLeft(static_cast<int>(shift));
    } else {
        right.ShiftLeft(static_cast<int>(-shift));
    }
    return Compare(left, right);
}

void RequirePositiveFinite(Extended magnitude) {
    if (!(magnitude > 0 && std::isfinite(magnitude))) {
        throw EInvalidOp();
    }
}

}  // namespace

int CompareWithPowerOfTen(Extended magnitude, int k) {
    RequirePositiveFinite(magnitude);
    // The scaled ratio is within a few units in the 64th bit of the true one, so only a
    // magnitude very close to the power needs the exact comparison. A denormal magnitude
    // would lose that accuracy in the first factor.
    if (magnitude >= std::numeric_limits<Extended>::min()) {
        constexpr Extended kMargin = 0x1p-58L;
        const Extended ratio = ScaleByPowerOfTen(magnitude, -static_cast<long long>(k));
        if (ratio > 1 + kMargin) {
            return 1;
        }
        if (ratio < 1 - kMargin) {
            return -1;
        }
    }
    return CompareExactly(magnitude, k);
}

int DecimalExponent(Extended magnitude) {
    // Zero has no decimal exponent: the search below would step down for ever.
    RequirePositiveFinite(magnitude);
    int binary = 0;
    std::frexp(magnitude, &binary);  // 2^(binary-1) <= magnitude < 2^binary
    constexpr Extended kLog10Of2 = 0.301029995663981195213738894724493027L;
    int e = static_cast<int>(std::floor((binary - 1) * kLog10Of2)) + 1;
    while (CompareWithPowerOfTen(magnitude, e - 1) < 0) {
        --e;
    }
    while (CompareWithPowerOfTen(magnitude, e) >= 0) {
        ++e;
    }
    return e;
}

}  // namespace slivra
