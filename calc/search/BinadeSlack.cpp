#include "calc/search/BinadeSlack.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace slivra {
namespace {

using Int128 = __int128;

constexpr Extended kRound = 0x1p-64L;

// max_i |w_i F - m_i| / m_i, rounded up, from the widths' exact values K_i 2^-s (K_i the 64-bit
// significand) and F as integers: w_i F - m_i = (K_i F - m_i 2^s) 2^-s, both terms below 2^126.
// std::nullopt where F is no integer below 2^62 or a term would not fit.
std::optional<Extended> ExactOffsetRatio(const SearchBox& box, const WidthGrid& grid) {
    if (!(grid.Scale >= 1 && grid.Scale < 0x1p62L) || grid.Scale != std::floor(grid.Scale)) {
        return std::nullopt;
    }
    const auto scale = static_cast<Int128>(grid.Scale);
    Extended rho = 0;
    for (int i = 0; i < box.RowCount; ++i) {
        int exponent = 0;
        const Extended fraction = std::frexp(box.Widths[i], &exponent);
        const auto significand = static_cast<Int128>(std::ldexp(fraction, 64));
        const int shift = 64 - exponent;
        const Int128 unit = grid.Units[i];
        if (shift < 0 || shift >= 125 || unit <= 0 || unit >= (Int128{1} << (125 - shift))) {
            return std::nullopt;
        }
        const Int128 scaled = unit << shift;
        const Int128 offset = significand * scale - scaled;
        // Three roundings of 2^-64 each, below the 2^-61 added.
        rho = std::max(rho, static_cast<Extended>(offset < 0 ? -offset : offset) /
                                static_cast<Extended>(scaled) * (1 + 0x1p-61L));
    }
    return rho;
}

}  // namespace

BinadeSlack::BinadeSlack(const SearchBox& box, const WidthGrid& grid, Extended boundedRho)
    : m_k(box.RowCount), m_rho(ExactOffsetRatio(box, grid).value_or(boundedRho)) {
    m_ratio = (kRound * (1 + m_rho) + m_rho) * (1 + kRound) * (1 + 0x1p-56L);
}

Extended BinadeSlack::operator()(Extended q) const {
    if (!(m_rho < 0x1p-20L) || !(q > 0)) {
        return std::numeric_limits<Extended>::infinity();
    }
    // Every exact partial sum lies below the top, 2^b its binade; q errs by at most half a unit
    // in the last place of its own.
    const Extended top = q * (1 + m_rho + 0x1p-50L);
    const Extended rounding = std::ldexp(static_cast<Extended>(m_k - 1), std::ilogb(top) - 64) +
                              std::ldexp(Extended{1}, std::ilogb(q) - 64);
    return (m_ratio * q + rounding) * (1 + 0x1p-60L);
}

}  // namespace slivra
