#pragma once

#include <cstdint>
#include <vector>

namespace slivra::plan {

// A natural number of any size, for the exact check's comparisons of sums of fractions: only
// what that needs (products with 64-bit factors, sums, order).
//   BigNatural(1) x 2^63 x 4 + BigNatural(1) -> 2^65 + 1, above BigNatural(UINT64_MAX)
class BigNatural {
  public:
    BigNatural() = default;
    explicit BigNatural(std::uint64_t value);

    BigNatural& operator*=(std::uint64_t factor);
    BigNatural& operator+=(const BigNatural& other);
    friend bool operator<(const BigNatural& a, const BigNatural& b);

  private:
    void Trim();
    std::vector<std::uint64_t> m_limbs;  // least significant first, no leading zero limb
};

}  // namespace slivra::plan
