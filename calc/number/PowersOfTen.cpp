#include "calc/number/PowersOfTen.h"

#include <array>
#include <cmath>

#include "calc/number/BigUnsigned.h"

namespace slivra {

namespace {

constexpr int kLargestBlock = 9;  // 10^(512 * 9) is the largest multiple of 512 in range

struct PowerTables {
    std::array<Extended, 32> Units;                  // 10^n,        n < 32
    std::array<Extended, 16> Thirtytwos;             // 10^(32 j),   j < 16
    std::array<Extended, kLargestBlock + 1> Blocks;  // 10^(512 i), i <= 9
};

PowerTables BuildPowerTables() {
    PowerTables tables{};
    for (int n = 0; n < 32; ++n) {
        tables.Units[n] = NearestPowerOfTen(n);
    }
    for (int j = 0; j < 16; ++j) {
        tables.Thirtytwos[j] = NearestPowerOfTen(32 * j);
    }
    for (int i = 0; i <= kLargestBlock; ++i) {
        tables.Blocks[i] = NearestPowerOfTen(512 * i);
    }
    return tables;
}

const PowerTables& Tables() {
    static const PowerTables tables = BuildPowerTables();
    return tables;
}

Extended Apply(Extended value, Extended factor, bool multiply) {
    return multiply ? value * factor : value / factor;
}

}  // namespace

Extended NearestPowerOfTen(int n) {
    // 10^n = 5^n * 2^n: round 5^n to 64 bits, ties to even, then place the binary point.
    BigUnsigned five(1);
    five.MultiplyByPowerOfFive(n);
    const int length = five.BitLength();
    if (length <= 64) {
        return std::ldexp(static_cast<Extended>(five.Bits64(0)), n);
    }
    const int cut = length - 64;
    std::uint64_t significand = five.Bits64(cut);
    const bool half = five.Bit(cut - 1);
    const bool rest = five.AnyBitBelow(cut - 1);
    int shift = cut + n;
    if (half && (rest || (significand & 1) != 0)) {
        if (++significand == 0) {  // carried out of the 64 bits
            significand = std::uint64_t{1} << 63;
            ++shift;
        }
    }
    return std::ldexp(static_cast<Extended>(significand), shift);
}

Extended ScaleByPowerOfTen(Extended value, long long power) {
    const PowerTables& tables = Tables();
    const bool multiply = power > 0;
    const unsigned long long n = multiply ? power : -static_cast<unsigned long long>(power);
    value = Apply(value, tables.Units[n % 32], multiply);
    value = Apply(value, tables.Thirtytwos[(n / 32) % 16], multiply);
    // Only a text of more than a hundred digits reaches a multiple of 512 beyond the range;
    // it is applied in steps of the largest one until the value leaves the range.
    unsigned long long blocks = n / 512;
    for (; blocks > kLargestBlock && value != 0 && std::isfinite(value); blocks -= kLargestBlock) {
        value = Apply(value, tables.Blocks[kLargestBlock], multiply);
    }
    if (blocks > kLargestBlock) {
        return value;
    }
    return Apply(value, tables.Blocks[blocks], multiply);
}

}  // namespace slivra
