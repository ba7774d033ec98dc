#pragma once

#include <cstdint>
#include <vector>

namespace slivra {

// An exact unsigned integer of any size, for the few places where the rounding of the
// extended format must be decided exactly: the correctly rounded powers of ten and the
// comparison of a value with a power of ten.
class BigUnsigned {
  public:
    explicit BigUnsigned(std::uint64_t value);

    void MultiplyBy(std::uint32_t factor);
    void MultiplyByPowerOfFive(int exponent);
    void ShiftLeft(int bits);

    // The number of significant bits; 0 for zero.
    int BitLength() const;
    bool Bit(int index) const;
    // Whether any bit below index is set.
    bool AnyBitBelow(int index) const;
    // The 64 bits from index upward.
    std::uint64_t Bits64(int index) const;

    // -1, 0 or 1 as a is below, equal to or above b.
    friend int Compare(const BigUnsigned& a, const BigUnsigned& b);

  private:
    void Trim();

    std::vector<std::uint32_t> m_limbs;  // least significant first, no leading zero limbs
};

}  // namespace slivra
