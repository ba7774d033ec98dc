/*
 * Calculates with numbers of any length held as 64-bit limbs, passing carries from limb to limb
 * through 128-bit intermediates. Zero is the empty vector, and no operation may leave a zero limb
 * at the top, because the comparison takes the number with more limbs for the larger one.
 */
#include "plan/BigNatural.h"

#include <algorithm>

namespace slivra::plan {

BigNatural::BigNatural(std::uint64_t value) {
    if (value != 0) {
        m_limbs.push_back(value);
    }
}

BigNatural& BigNatural::operator*=(std::uint64_t factor) {
    unsigned __int128 carry = 0;
    for (std::uint64_t& limb : m_limbs) {
        // This cannot overflow: (2^64 - 1) x (2^64 - 1) plus a carry below 2^64 stays under 2^128.
        const unsigned __int128 product = static_cast<unsigned __int128>(limb) * factor + carry;
        limb = static_cast<std::uint64_t>(product);
        carry = product >> 64;
    }
    if (carry != 0) {
        m_limbs.push_back(static_cast<std::uint64_t>(carry));
    }
    // A factor of 0 turns the limbs to zeros, which must go to give the empty form of zero.
    Trim();
    return *this;
}

BigNatural& BigNatural::operator+=(const BigNatural& other) {
    m_limbs.resize(std::max(m_limbs.size(), other.m_limbs.size()), 0);
    unsigned __int128 carry = 0;
    for (std::size_t i = 0; i < m_limbs.size(); ++i) {
        // Both limbs are read before the result is stored, so adding a number to itself works.
        const unsigned __int128 sum = static_cast<unsigned __int128>(m_limbs[i]) + carry +
                                      (i < other.m_limbs.size() ? other.m_limbs[i] : 0);
        m_limbs[i] = static_cast<std::uint64_t>(sum);
        carry = sum >> 64;
    }
    if (carry != 0) {
        m_limbs.push_back(static_cast<std::uint64_t>(carry));
    }
    return *this;
}

bool operator<(const BigNatural& a, const BigNatural& b) {
    if (a.m_limbs.size() != b.m_limbs.size()) {
        return a.m_limbs.size() < b.m_limbs.size();
    }
    // With equal lengths the highest differing limb decides, hence the reverse iterators.
    return std::lexicographical_compare(a.m_limbs.rbegin(), a.m_limbs.rend(), b.m_limbs.rbegin(),
                                        b.m_limbs.rend());
}

void BigNatural::Trim() {
    while (!m_limbs.empty() && m_limbs.back() == 0) {
        m_limbs.pop_back();
    }
}

}  // namespace slivra::plan
