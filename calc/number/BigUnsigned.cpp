/*
 * Exact unsigned integers of any size, held as 32-bit limbs, the least significant first. A value
 * starts from 64 bits, is scaled by factors, powers of five and shifts, and is then compared or
 * read bit by bit. No change leaves a zero limb at the top, so zero is the empty vector; the bit
 * length and the comparison rely on this.
 */
#include "calc/number/BigUnsigned.h"

#include <bit>

namespace slivra {

BigUnsigned::BigUnsigned(std::uint64_t value)
    : m_limbs{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)} {
    Trim();
}

void BigUnsigned::Trim() {
    while (!m_limbs.empty() && m_limbs.back() == 0) {
        m_limbs.pop_back();
    }
}

void BigUnsigned::MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : m_limbs) {
        // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is below 2^64.
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        m_limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    // Needed for factor 0, which turns each limb to zero.
    Trim();
}

void BigUnsigned::MultiplyByPowerOfFive(int exponent) {
    constexpr std::uint32_t kFiveTo13 = 1220703125;  // the largest power of five in 32 bits
    // 5^30 becomes two factors of 5^13 and a rest of 5^4 = 625.
    for (; exponent >= 13; exponent -= 13) {
        MultiplyBy(kFiveTo13);
    }
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) {
        rest *= 5;
    }
    MultiplyBy(rest);
}

void BigUnsigned::ShiftLeft(int bits) {
    if (m_limbs.empty() || bits <= 0) {
        return;
    }
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    // A shift by whole limbs skips this, since limb >> 32 would be undefined.
    if (part != 0) {
        std::uint32_t carry = 0;
        for (auto& limb : m_limbs) {
            const std::uint32_t next = limb >> (32 - part);
            limb = (limb << part) | carry;
            carry = next;
        }
        if (carry != 0) {
            m_limbs.push_back(carry);
        }
    }
    // A shift by 70 has moved the bits by 6 and now gets two zero limbs below.
    m_limbs.insert(m_limbs.begin(), whole, 0);
}

int BigUnsigned::BitLength() const {
    if (m_limbs.empty()) {
        return 0;
    }
    return static_cast<int>(m_limbs.size() - 1) * 32 + std::bit_width(m_limbs.back());
}

bool BigUnsigned::Bit(int index) const {
    if (index < 0) {
        return false;
    }
    const auto limb = static_cast<std::size_t>(index / 32);
    return limb < m_limbs.size() && ((m_limbs[limb] >> (index % 32)) & 1) != 0;
}

bool BigUnsigned::AnyBitBelow(int index) const {
    if (index <= 0) {
        return false;
    }
    const auto whole = static_cast<std::size_t>(index / 32);
    for (std::size_t i = 0; i < whole && i < m_limbs.size(); ++i) {
        if (m_limbs[i] != 0) {
            return true;
        }
    }
    const int part = index % 32;
    return part != 0 && whole < m_limbs.size() &&
           (m_limbs[whole] & ((std::uint32_t{1} << part) - 1)) != 0;
}

// Bits outside the number read as 0, so a negative index shifts left: the value 5 at index -3
// gives 40.
std::uint64_t BigUnsigned::Bits64(int index) const {
    std::uint64_t bits = 0;
    for (int i = 63; i >= 0; --i) {
        bits = (bits << 1) | (Bit(index + i) ? 1 : 0);
    }
    return bits;
}

int Compare(const BigUnsigned& a, const BigUnsigned& b) {
    // With no zero limb at the top, more limbs mean a larger value.
    if (a.m_limbs.size() != b.m_limbs.size()) {
        return a.m_limbs.size() < b.m_limbs.size() ? -1 : 1;
    }
    for (std::size_t i = a.m_limbs.size(); i-- > 0;) {
        if (a.m_limbs[i] != b.m_limbs[i]) {
            return a.m_limbs[i] < b.m_limbs[i] ? -1 : 1;
        }
    }
    return 0;
}

}  // namespace slivra
