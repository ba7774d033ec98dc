#include "calc/search/SlabEnumerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "calc/number/Extended.h"
#include "calc/search/FloorDivision.h"

// The slab enumerator. Its points are the integer vectors n of the box whose grid total lies
// in the window; they are listed through a unimodular change of basis n = U z (from LLL,
// checked exactly), fixing z one coordinate at a time over intervals that provably hold that
// coordinate of every point. Three facts of the search's map (calc/search/README.md) give the
// intervals:
//
// SLAB-LINEAR: a linear functional's bounds over the box and the window bound gamma_j z_j
//     once the later coordinates are fixed.
// SLAB-QUADRATIC: every point lies within the radius of the slab's centre, which bounds the
//     coordinates level by level.
// SLAB-LINE: with every coordinate but the last fixed, the points are exactly the last
//     coordinates of one integer interval, read off the box and the window in integers.
//
// Every interval is widened for rounding, so no point is lost to it; the last level's is exact.

namespace slivra {
namespace {

using Int128 = __int128;
using Vector = std::array<Extended, 6>;
using IntVector = std::array<std::int64_t, 5>;

constexpr std::int64_t kBasisLimit = std::int64_t{1} << 40;
constexpr Extended kCoordinateLimit = 0x1p62L;
constexpr int kReductionSteps = 4000;
constexpr std::uint64_t kSetupUnits = 64;

struct Unsettled {};

// nearbyint(x) in the calculation's rounding (to nearest, ties to even), without the library
// call where |x| < 2^62: x + 1.5 2^63 lies in [2^63, 2^64), where the extended format holds
// the integers alone, so the sum rounds x's fraction away and the difference is exact.
Extended RoundToInteger(Extended x) {
    if (!(std::fabs(x) < 0x1p62L)) {
        return std::nearbyint(x);
    }
    constexpr Extended kShift = 0x1.8p63L;
    return (x + kShift) - kShift;
}

// acc + a b, giving up where it would pass 2^120 in magnitude. Only a branch that holds no point
// comes near: a point's grid total lies below 2^62.
Int128 AddProduct(Int128 acc, Int128 a, Int128 b) {
    constexpr Int128 kLimit = Int128{1} << 120;
    Int128 product = 0;
    if (__builtin_mul_overflow(a, b, &product) || __builtin_add_overflow(acc, product, &acc) ||
        acc >= kLimit || acc <= -kLimit) {
        throw Unsettled();
    }
    return acc;
}

// Narrows [first, last] to the integers z with least <= base + a z <= most.
void KeepWithin(Int128 base, Int128 a, Int128 least, Int128 most, Int128& first, Int128& last) {
    if (a == 0) {
        if (base < least || base > most) {
            last = first - 1;
        }
        return;
    }
    const Int128 from = a > 0 ? least - base : most - base;
    const Int128 to = a > 0 ? most - base : least - base;
    first = std::max(first, CeilDiv(from, a));
    last = std::min(last, FloorDiv(to, a));
}

// Narrows each row of the slab to the counts that can reach the window with the other rows
// anywhere in theirs, until nothing changes; false where a row is left empty. Exact: every
// point of the slab stays.
bool Narrow(GridSlab& slab) {
    const int k = slab.RowCount;
    for (int round = 0; round < 16; ++round) {
        Int128 least = 0, most = 0;
        for (int r = 0; r < k; ++r) {
            if (slab.Hi[r] < slab.Lo[r]) {
                return false;
            }
            const Int128 a = static_cast<Int128>(slab.Units[r]) * slab.Lo[r];
            const Int128 b = static_cast<Int128>(slab.Units[r]) * slab.Hi[r];
            least += std::min(a, b);
            most += std::max(a, b);
        }
        bool changed = false;
        for (int r = 0; r < k; ++r) {
            const Int128 unit = slab.Units[r];
            if (unit == 0) {
                continue;
            }
            const Int128 a = unit * slab.Lo[r];
            const Int128 b = unit * slab.Hi[r];
            // unit n_r lies within [LowN - (most - own most), HighN - (least - own least)].
            const Int128 from = static_cast<Int128>(slab.LowN) - (most - std::max(a, b));
            const Int128 to = static_cast<Int128>(slab.HighN) - (least - std::min(a, b));
            const Int128 low = unit > 0 ? CeilDiv(from, unit) : CeilDiv(to, unit);
            const Int128 high = unit > 0 ? FloorDiv(to, unit) : FloorDiv(from, unit);
            if (low > slab.Lo[r]) {
                slab.Lo[r] = static_cast<std::int64_t>(std::min<Int128>(low, slab.Hi[r] + 1));
                changed = true;
            }
            if (high < slab.Hi[r]) {
                slab.Hi[r] = static_cast<std::int64_t>(std::max<Int128>(high, slab.Lo[r] - 1));
                changed = true;
            }
            if (slab.Hi[r] < slab.Lo[r]) {
                return false;
            }
        }
        if (!changed) {
            break;
        }
    }
    return true;
}

class Enumeration {
  public:
    Enumeration(const GridSlab& slab, std::uint64_t budget, SearchWatch& watch,
                const std::function<bool(const SlabPoint&)>& visit)
        : m_slab(slab), m_budget(budget), m_watch(watch), m_visit(visit) {}

    SlabOutcome Run();

  private:
    Vector Scaled(const IntVector& u) const;
    void GramSchmidt(int rows);
    bool Reduce();
    bool ReduceStage();
    bool Invert();
    void PrepareLevels();
    bool Enumerate(int j);
    bool TryCoordinate(int j, std::int64_t z, Extended v, Extended tau);
    void PrepareProjections(const std::array<Extended, 5>& reach);
    bool EnumerateLine();
    void Count();

    GridSlab m_slab;
    const std::uint64_t m_budget;
    SearchWatch& m_watch;
    const std::function<bool(const SlabPoint&)>& m_visit;
    std::uint64_t m_nodes = 0;

    int m_dim = 0;               // free rows
    std::array<int, 5> m_row{};  // the slab row of each free coordinate
    std::array<std::int64_t, 5> m_span{};
    std::array<std::int64_t, 5> m_unit{};
    std::int64_t m_lowN = 0, m_highN = 0;  // the window, shifted to the box's low corner
    Extended m_halfWindow = 1;
    int m_stage = 0;  // the window's coordinate is scaled by 2^-m_stage while reducing
    Extended m_stageScale = 1;
    std::array<Extended, 5> m_halfSpan{};

    std::array<IntVector, 5> m_u{};        // basis vector i in counts
    std::array<IntVector, 5> m_v{};        // z_i = m_v[i] . n
    std::array<Int128, 5> m_basisTotal{};  // m . u_i
    std::array<bool, 5> m_settledFrom{};   // m . u_i = 0 for every i below
    std::array<Vector, 5> m_scaled{};      // Scaled(m_u[i]) in the stage being reduced
    std::array<Vector, 5> m_star{};
    std::array<std::array<Extended, 5>, 5> m_mu{};
    std::array<Extended, 5> m_norm{};
    int m_current = 0;  // the first rows of m_star, m_mu and m_norm that are those of m_u now

    // Level j's functional (SLAB-LINEAR): its value on the points lies between Low and High, up to
    // Margin; on basis vector i it is Gamma[i], within Error[i].
    struct Level {
        Extended Low = 0, High = 0, Margin = 0;
        std::array<Extended, 5> Gamma{}, Error{};
        Extended GammaLow = 0, GammaHigh = 0;
        // The projection (SLAB-QUADRATIC): kappa[l] and omega approximate <e_j, b_l> and <e_j, t>,
        // within KappaError[l] and OmegaError; Before bounds the part of the coordinates not fixed.
        std::array<Extended, 5> Kappa{}, KappaError{};
        Extended Omega = 0, OmegaError = 0, Before = 0;
    };
    Extended m_radius2 = 0;               // R'^2 of SLAB-QUADRATIC
    std::array<Extended, 6> m_partial{};  // lower bounds of sum_{i >= j} <e_i, y - t>^2
    std::array<Level, 5> m_levels{};
    std::array<std::int64_t, 5> m_z{};
};

SlabOutcome Enumeration::Run() {
    // Narrowing, reduction and the levels cost about as much as this many nodes.
    m_watch.Tick(kSetupUnits);
    if (!Narrow(m_slab)) {
        return SlabOutcome::Complete;
    }
    // Fixed rows leave the lattice; their part of N moves the window.
    Int128 shift = 0;
    for (int r = 0; r < m_slab.RowCount; ++r) {
        shift += static_cast<Int128>(m_slab.Units[r]) * m_slab.Lo[r];
        if (m_slab.Hi[r] > m_slab.Lo[r]) {
            m_row[m_dim] = r;
            m_span[m_dim] = m_slab.Hi[r] - m_slab.Lo[r];
            m_unit[m_dim] = m_slab.Units[r];
            ++m_dim;
        }
    }
    Int128 least = 0, most = 0;
    for (int l = 0; l < m_dim; ++l) {
        const Int128 reach = static_cast<Int128>(m_unit[l]) * m_span[l];
        (reach < 0 ? least : most) += reach;
    }
    const Int128 lowN = std::max<Int128>(static_cast<Int128>(m_slab.LowN) - shift, least);
    const Int128 highN = std::min<Int128>(static_cast<Int128>(m_slab.HighN) - shift, most);
    if (lowN > highN) {
        return SlabOutcome::Complete;
    }
    m_lowN = static_cast<std::int64_t>(lowN);
    m_highN = static_cast<std::int64_t>(highN);
    if (m_dim == 0) {
        return !m_visit(m_slab.Lo) ? SlabOutcome::Stopped : SlabOutcome::Complete;
    }
    m_halfWindow = static_cast<Extended>(m_highN - m_lowN) / 2 + 0.5L;
    for (int l = 0; l < m_dim; ++l) {
        m_halfSpan[l] = static_cast<Extended>(m_span[l]) / 2 + 0.5L;
        m_u[l] = {};
        m_u[l][l] = 1;
    }
    try {
        if (!Reduce() || !Invert()) {
            return SlabOutcome::Unsettled;
        }
        PrepareLevels();
        // Where the first basis vectors add nothing to N (m . u_i = 0, found in integers), N is
        // settled once the later coordinates are fixed, and a branch outside the window ends.
        bool kernel = true;
        for (int i = 0; i < m_dim; ++i) {
            Int128 total = 0;
            for (int l = 0; l < m_dim; ++l) {
                total += static_cast<Int128>(m_unit[l]) * m_u[i][l];
            }
            m_basisTotal[i] = total;
            m_settledFrom[i] = kernel;
            kernel = kernel && total == 0;
        }
        return Enumerate(m_dim - 1) ? SlabOutcome::Complete : SlabOutcome::Stopped;
    } catch (const Unsettled&) {
        return SlabOutcome::Unsettled;
    }
}

// The basis vector of counts u in the scaled space where the slab is a unit cube.
Vector Enumeration::Scaled(const IntVector& u) const {
    Vector b{};
    Int128 total = 0;
    for (int l = 0; l < m_dim; ++l) {
        b[l] = static_cast<Extended>(u[l]) / m_halfSpan[l];
        total += static_cast<Int128>(m_unit[l]) * u[l];
    }
    b[m_dim] = static_cast<Extended>(total) / m_halfWindow * m_stageScale;
    return b;
}

// Brings the Gram-Schmidt rows below `rows` up to date with m_u. Row i follows from the basis
// vectors up to i alone, so the rows still current are kept: the values are those of computing
// every row afresh.
void Enumeration::GramSchmidt(int rows) {
    const int len = m_dim + 1;
    for (int i = m_current; i < rows; ++i) {
        const Vector& b = m_scaled[i];
        m_star[i] = b;
        for (int j = 0; j < i; ++j) {
            Extended dot = 0;
            for (int t = 0; t < len; ++t) {
                dot += b[t] * m_star[j][t];
            }
            m_mu[i][j] = dot / m_norm[j];
            for (int t = 0; t < len; ++t) {
                m_star[i][t] -= m_mu[i][j] * m_star[j][t];
            }
        }
        Extended norm = 0;
        for (int t = 0; t < len; ++t) {
            norm += m_star[i][t] * m_star[i][t];
        }
        m_norm[i] = norm;
    }
    m_current = std::max(m_current, rows);
}

// LLL with the basis recomputed from the integer U at every step, so that the floating
// vectors never drift from the lattice. The window's coordinate is brought in by stages,
// 2^16 at a time, so that no step of a stage meets a quotient beyond a few digits. Returns
// false where a stage does not settle or U grows past 2^40.
bool Enumeration::Reduce() {
    Extended most = 0;
    for (int l = 0; l < m_dim; ++l) {
        most = std::max(most, std::fabs(static_cast<Extended>(m_unit[l])) / m_halfWindow);
    }
    m_stage = 0;
    while (std::ldexp(most, -m_stage) > 1) {
        m_stage += 16;
    }
    for (;; m_stage -= 16) {
        m_stageScale = std::ldexp(1.0L, -m_stage);
        m_current = 0;
        for (int i = 0; i < m_dim; ++i) {
            m_scaled[i] = Scaled(m_u[i]);
        }
        if (!ReduceStage()) {
            return false;
        }
        if (m_stage == 0) {
            break;
        }
    }
    GramSchmidt(m_dim);
    for (int i = 0; i < m_dim; ++i) {
        if (!(m_norm[i] > 0) || !std::isfinite(m_norm[i])) {
            return false;
        }
    }
    return true;
}

bool Enumeration::ReduceStage() {
    int k = 1;
    for (int step = 0; k < m_dim; ++step) {
        if (step > kReductionSteps) {
            return false;
        }
        m_watch.Tick();
        GramSchmidt(k + 1);
        bool reduced = false;
        for (int j = k - 1; j >= 0; --j) {
            // nearbyint gives 0 exactly where |mu| <= 1/2 (ties to even).
            if (std::fabs(m_mu[k][j]) <= 0.5L) {
                continue;
            }
            const Extended q = RoundToInteger(m_mu[k][j]);
            reduced = true;
            if (!(std::fabs(q) < static_cast<Extended>(kBasisLimit))) {
                return false;
            }
            const auto factor = static_cast<std::int64_t>(q);
            for (int l = 0; l < m_dim; ++l) {
                m_u[k][l] -= factor * m_u[j][l];
                if (std::llabs(m_u[k][l]) >= kBasisLimit) {
                    return false;
                }
            }
            for (int t = 0; t < j; ++t) {
                m_mu[k][t] -= q * m_mu[j][t];
            }
            m_mu[k][j] -= q;
        }
        if (reduced) {
            m_scaled[k] = Scaled(m_u[k]);
            m_current = std::min(m_current, k);
        }
        const Extended mu = m_mu[k][k - 1];
        if (m_norm[k] >= (0.99L - mu * mu) * m_norm[k - 1]) {
            ++k;
        } else {
            std::swap(m_u[k], m_u[k - 1]);
            std::swap(m_scaled[k], m_scaled[k - 1]);
            m_current = std::min(m_current, k - 1);
            k = std::max(k - 1, 1);
        }
    }
    return true;
}

// The determinant of an n x n integer matrix (n <= 5) by fraction-free elimination, or
// std::nullopt where a step would leave 128 bits.
std::optional<Int128> Determinant(std::array<std::array<Int128, 5>, 5> a, int n) {
    Int128 previous = 1;
    int sign = 1;
    for (int k = 0; k < n; ++k) {
        int pivot = k;
        while (pivot < n && a[pivot][k] == 0) {
            ++pivot;
        }
        if (pivot == n) {
            return Int128{0};
        }
        if (pivot != k) {
            std::swap(a[pivot], a[k]);
            sign = -sign;
        }
        for (int i = k + 1; i < n; ++i) {
            for (int j = k + 1; j < n; ++j) {
                Int128 x = 0, y = 0;
                if (__builtin_mul_overflow(a[i][j], a[k][k], &x) ||
                    __builtin_mul_overflow(a[i][k], a[k][j], &y) ||
                    __builtin_sub_overflow(x, y, &x)) {
                    return std::nullopt;
                }
                a[i][j] = x / previous;  // exact: Sylvester's identity
            }
        }
        previous = a[k][k];
    }
    return sign * a[n - 1][n - 1];
}

// V = U^-1 from the cofactors of U, exactly; U is unimodular, so they are V up to sign.
bool Enumeration::Invert() {
    const int d = m_dim;
    std::array<std::array<Int128, 5>, 5> a{};  // a[l][i] = component l of basis vector i
    for (int i = 0; i < d; ++i) {
        for (int l = 0; l < d; ++l) {
            a[l][i] = m_u[i][l];
        }
    }
    const std::optional<Int128> det = Determinant(a, d);
    if (!det || (*det != 1 && *det != -1)) {
        return false;
    }
    for (int l = 0; l < d; ++l) {
        for (int i = 0; i < d; ++i) {
            // The cofactor of a[l][i]: without row l and column i.
            std::array<std::array<Int128, 5>, 5> minor{};
            for (int r = 0, mr = 0; r < d; ++r) {
                if (r == l) {
                    continue;
                }
                for (int c = 0, mc = 0; c < d; ++c) {
                    if (c != i) {
                        minor[mr][mc++] = a[r][c];
                    }
                }
                ++mr;
            }
            const std::optional<Int128> cofactor =
                d == 1 ? std::optional<Int128>{1} : Determinant(minor, d - 1);
            if (!cofactor) {
                return false;
            }
            const Int128 v = ((l + i) % 2 == 0 ? *cofactor : -*cofactor) * *det;
            if (v >= (Int128{1} << 62) || v <= -(Int128{1} << 62)) {
                return false;
            }
            m_v[i][l] = static_cast<std::int64_t>(v);
        }
    }
    return true;
}

void Enumeration::PrepareLevels() {
    const int d = m_dim;
    const Extended windowReach = std::max(std::fabs(static_cast<Extended>(m_lowN)),
                                          std::fabs(static_cast<Extended>(m_highN)));
    // No point has a coordinate z_i beyond sum_l |V_il| H_l.
    std::array<Extended, 5> reach{};
    for (int i = 0; i < d; ++i) {
        for (int l = 0; l < d; ++l) {
            reach[i] +=
                std::fabs(static_cast<Extended>(m_v[i][l])) * static_cast<Extended>(m_span[l]);
        }
        reach[i] *= 1 + 0x1p-56L;
    }
    for (int j = 0; j < d; ++j) {
        Level& level = m_levels[j];
        // The functional b*_j / |b*_j|^2, read as coefficients of the counts and of N.
        const Extended scale = 1 / m_norm[j];
        const Extended alpha = m_star[j][d] * scale / m_halfWindow;
        std::array<Extended, 5> rho{};
        Extended low = 0, high = 0, magnitude = 0;
        for (int l = 0; l < d; ++l) {
            rho[l] = m_star[j][l] * scale / m_halfSpan[l];
            const Extended part = rho[l] * static_cast<Extended>(m_span[l]);
            (part < 0 ? low : high) += part;
            magnitude += std::fabs(part);
        }
        const Extended atLow = alpha * static_cast<Extended>(m_lowN);
        const Extended atHigh = alpha * static_cast<Extended>(m_highN);
        low += std::min(atLow, atHigh);
        high += std::max(atLow, atHigh);
        magnitude += std::fabs(alpha) * windowReach;
        // Its value on each basis vector, gamma_i, within error[i] of the exact one.
        for (int i = 0; i < d; ++i) {
            Extended gamma = 0, size = 0;
            Int128 total = 0;
            for (int l = 0; l < d; ++l) {
                const Extended term = rho[l] * static_cast<Extended>(m_u[i][l]);
                gamma += term;
                size += std::fabs(term);
                total += static_cast<Int128>(m_unit[l]) * m_u[i][l];
            }
            const Extended term = alpha * static_cast<Extended>(total);
            gamma += term;
            size += std::fabs(term);
            level.Gamma[i] = gamma;
            level.Error[i] = size * 0x1p-56L;
        }
        // The coordinates before j are not fixed yet: their part is bounded by their reach.
        Extended before = 0;
        for (int i = 0; i < j; ++i) {
            before += (std::fabs(level.Gamma[i]) + level.Error[i]) * reach[i];
        }
        level.Low = low;
        level.High = high;
        level.Margin = before * (1 + 0x1p-56L) + (magnitude + 1) * 0x1p-56L;
        level.GammaLow = level.Gamma[j] - level.Error[j];
        level.GammaHigh = level.Gamma[j] + level.Error[j];
    }
    PrepareProjections(reach);
}

void Enumeration::PrepareProjections(const std::array<Extended, 5>& reach) {
    const int d = m_dim;
    const int len = d + 1;
    std::array<Vector, 5> basis{};
    for (int i = 0; i < d; ++i) {
        basis[i] = Scaled(m_u[i]);
    }
    // The slab's cube about its centre t, widened by what the rounded basis entries can move
    // a point (each entry is at most two roundings from the exact scaled value).
    Vector centre{}, half{};
    for (int l = 0; l < d; ++l) {
        half[l] = static_cast<Extended>(m_span[l]) / 2 / m_halfSpan[l];
        centre[l] = half[l];
    }
    centre[d] = (static_cast<Extended>(m_lowN) + static_cast<Extended>(m_highN)) / 2 / m_halfWindow;
    half[d] = static_cast<Extended>(m_highN - m_lowN) / 2 / m_halfWindow;
    Extended radius2 = 0;
    for (int t = 0; t < len; ++t) {
        Extended deviation = 0;
        for (int i = 0; i < d; ++i) {
            deviation += reach[i] * std::fabs(basis[i][t]);
        }
        const Extended side =
            half[t] * (1 + 0x1p-60L) + deviation * 0x1p-60L + std::fabs(centre[t]) * 0x1p-60L;
        radius2 += side * side;
    }
    std::array<Vector, 5> unit{};
    std::array<Extended, 5> length{};
    for (int i = 0; i < d; ++i) {
        length[i] = std::sqrt(m_norm[i]);
        for (int t = 0; t < len; ++t) {
            unit[i][t] = m_star[i][t] / length[i];
        }
    }
    const auto dot = [&](const Vector& a, const Vector& b, Extended& size) {
        Extended sum = 0;
        size = 0;
        for (int t = 0; t < len; ++t) {
            sum += a[t] * b[t];
            size += std::fabs(a[t] * b[t]);
        }
        return sum;
    };
    // The unit vectors are orthonormal up to eta: sum_i <e_i, v>^2 <= (1 + eta) |v|^2.
    Extended eta = 0;
    for (int i = 0; i < d; ++i) {
        Extended row = 0;
        for (int l = 0; l < d; ++l) {
            Extended size = 0;
            const Extended g = dot(unit[i], unit[l], size);
            row += std::fabs(g - (i == l ? 1 : 0)) + (size + 1) * 0x1p-56L;
        }
        eta = std::max(eta, row);
    }
    m_radius2 = radius2 * (1 + eta) * (1 + 0x1p-56L);
    for (int j = 0; j < d; ++j) {
        Level& level = m_levels[j];
        level.Before = 0;
        for (int l = 0; l < d; ++l) {
            Extended size = 0;
            const Extended kappa = dot(unit[j], basis[l], size);
            const Extended error = size * 0x1p-56L + std::fabs(kappa) * 0x1p-60L;
            if (l < j) {
                level.Before += (std::fabs(kappa) + error) * reach[l];
            } else {
                level.Kappa[l] = kappa;
                level.KappaError[l] = error;
            }
        }
        Extended size = 0;
        level.Omega = dot(unit[j], centre, size);
        level.OmegaError = size * 0x1p-56L + std::fabs(level.Omega) * 0x1p-60L;
        level.Before *= 1 + 0x1p-56L;
    }
}

// Enumerates z_j (z_{j+1} .. z_d fixed) and the levels below; false once visit stops. By
// SLAB-LINEAR: gamma_j z_j = F - sum_{i != j} gamma_i z_i for the functional's value F on the
// point, which lies between Low and High.
bool Enumeration::Enumerate(int j) {
    if (j == 0) {
        return EnumerateLine();
    }
    const Level& level = m_levels[j];
    // s = sum_{i>j} gamma_i z_i, within `error` of its exact value.
    Extended s = 0, error = 0, size = 0;
    for (int i = j + 1; i < m_dim; ++i) {
        const Extended z = static_cast<Extended>(m_z[i]);
        s += level.Gamma[i] * z;
        error += level.Error[i] * std::fabs(z);
        size += std::fabs(level.Gamma[i] * z);
    }
    const Extended margin =
        level.Margin + error * (1 + 0x1p-56L) + (size + std::fabs(s)) * 0x1p-56L;
    const Extended a = level.Low - s - margin;
    const Extended b = level.High - s + margin;
    if (!(level.GammaLow > 0.5L)) {
        throw Unsettled();
    }
    // z_j = (F - rest) / gamma_j with gamma_j in [GammaLow, GammaHigh].
    const Extended least = a >= 0 ? a / level.GammaHigh : a / level.GammaLow;
    const Extended most = b >= 0 ? b / level.GammaLow : b / level.GammaHigh;
    Extended low = std::ceil(least - std::fabs(least) * 0x1p-60L);
    Extended high = std::floor(most + std::fabs(most) * 0x1p-60L);
    if (!(std::fabs(low) < kCoordinateLimit) || !(std::fabs(high) < kCoordinateLimit)) {
        throw Unsettled();
    }
    // SLAB-QUADRATIC: |<e_j, y - t>| <= sqrt(R'^2 - what the later levels used), so x_j = kappa_jj
    // z_j
    // + v - omega lies within that plus its error tau.
    Extended v = 0, tau = level.OmegaError + level.Before, vSize = std::fabs(level.Omega);
    for (int l = j + 1; l < m_dim; ++l) {
        const Extended z = static_cast<Extended>(m_z[l]);
        v += level.Kappa[l] * z;
        tau += level.KappaError[l] * std::fabs(z);
        vSize += std::fabs(level.Kappa[l] * z);
    }
    const Extended zMost = std::max(std::fabs(low), std::fabs(high));
    tau += level.KappaError[j] * zMost;
    vSize += std::fabs(level.Kappa[j]) * zMost;
    tau += vSize * 0x1p-58L;
    const Extended room = std::max<Extended>(0, m_radius2 - m_partial[j + 1]);
    const Extended reach = std::sqrt(room) * (1 + 0x1p-58L) + tau;
    if (!(level.Kappa[j] > 0.5L * std::sqrt(m_norm[j]))) {
        throw Unsettled();
    }
    const Extended kappaLow = level.Kappa[j] - level.KappaError[j];
    const Extended centre = level.Omega - v;
    const Extended from =
        (centre - reach) / (centre - reach >= 0 ? level.Kappa[j] + level.KappaError[j] : kappaLow);
    const Extended to =
        (centre + reach) / (centre + reach >= 0 ? kappaLow : level.Kappa[j] + level.KappaError[j]);
    low = std::max(low, std::ceil(from - std::fabs(from) * 0x1p-58L));
    high = std::min(high, std::floor(to + std::fabs(to) * 0x1p-58L));
    if (low > high) {
        return true;
    }
    // From the middle outwards, so that a point, where there is one, is met early.
    const auto first = static_cast<std::int64_t>(low);
    const auto last = static_cast<std::int64_t>(high);
    const auto middle =
        std::clamp(static_cast<std::int64_t>(RoundToInteger(centre / level.Kappa[j])), first, last);
    if (!TryCoordinate(j, middle, v, tau)) {
        return false;
    }
    for (std::int64_t step = 1; middle + step <= last || middle - step >= first; ++step) {
        if (middle + step <= last && !TryCoordinate(j, middle + step, v, tau)) {
            return false;
        }
        if (middle - step >= first && !TryCoordinate(j, middle - step, v, tau)) {
            return false;
        }
    }
    return true;
}

// Counts a node; gives up past the budget.
void Enumeration::Count() {
    if (++m_nodes > m_budget) {
        throw Unsettled();
    }
    m_watch.Tick();
}

// Fixes z_j = z (j > 0) and goes on below; false once visit stops.
bool Enumeration::TryCoordinate(int j, std::int64_t z, Extended v, Extended tau) {
    const Level& level = m_levels[j];
    Count();
    m_z[j] = z;
    const Extended x = std::fabs(level.Kappa[j] * static_cast<Extended>(z) + v - level.Omega);
    const Extended part = std::max<Extended>(0, x * (1 - 0x1p-60L) - tau);
    m_partial[j] = (m_partial[j + 1] + part * part) * (1 - 0x1p-60L);
    if (m_partial[j] > m_radius2) {
        return true;
    }
    if (j > 0 && m_settledFrom[j]) {
        // The basis vectors below carry no grid total: N is known, and checked exactly.
        Int128 total = 0;
        for (int i = j; i < m_dim; ++i) {
            total = AddProduct(total, m_basisTotal[i], m_z[i]);
        }
        if (total < m_lowN || total > m_highN) {
            return true;
        }
    }
    return Enumerate(j - 1);
}

// The last level (SLAB-LINE): with z_1 .. z_d fixed, n = base + z_0 u_0 is a point exactly for
// the z_0 of one integer interval, found in integers from the box and the window; each of them is
// visited, from the middle outwards as at the other levels, and costs a node. false once visit
// stops.
bool Enumeration::EnumerateLine() {
    std::array<Int128, 5> base{};
    Int128 total = 0;
    for (int i = 1; i < m_dim; ++i) {
        for (int l = 0; l < m_dim; ++l) {
            base[l] += static_cast<Int128>(m_z[i]) * m_u[i][l];
        }
        total = AddProduct(total, m_basisTotal[i], m_z[i]);
    }
    constexpr Int128 kUnbounded = Int128{1} << 120;
    Int128 first = -kUnbounded, last = kUnbounded;
    for (int l = 0; l < m_dim; ++l) {
        KeepWithin(base[l], m_u[0][l], 0, m_span[l], first, last);
    }
    KeepWithin(total, m_basisTotal[0], m_lowN, m_highN, first, last);
    if (first > last) {
        return true;
    }
    // u_0 is not zero, so some row bounds the interval; its ends are kept in 64 bits.
    if (first <= -(Int128{1} << 62) || last >= (Int128{1} << 62)) {
        throw Unsettled();
    }
    const Level& level = m_levels[0];
    Extended v = 0;
    for (int l = 1; l < m_dim; ++l) {
        v += level.Kappa[l] * static_cast<Extended>(m_z[l]);
    }
    const auto from = static_cast<std::int64_t>(first);
    const auto to = static_cast<std::int64_t>(last);
    // The middle the levels above take, clamped to the interval: the points come in the same
    // order as they would among all the z_0 of the float bounds.
    const Extended nearest = RoundToInteger((level.Omega - v) / level.Kappa[0]);
    std::int64_t middle = from;
    if (nearest > static_cast<Extended>(to)) {
        middle = to;
    } else if (nearest > static_cast<Extended>(from)) {
        middle = static_cast<std::int64_t>(nearest);
    }
    const auto offer = [&](std::int64_t z) {
        Count();
        SlabPoint point = m_slab.Lo;
        for (int l = 0; l < m_dim; ++l) {
            point[m_row[l]] +=
                static_cast<std::int64_t>(base[l] + static_cast<Int128>(z) * m_u[0][l]);
        }
        return m_visit(point);
    };
    if (!offer(middle)) {
        return false;
    }
    for (std::int64_t step = 1; middle + step <= to || middle - step >= from; ++step) {
        if (middle + step <= to && !offer(middle + step)) {
            return false;
        }
        if (middle - step >= from && !offer(middle - step)) {
            return false;
        }
    }
    return true;
}

}  // namespace

SlabOutcome EnumerateSlab(const GridSlab& slab, std::uint64_t budget, SearchWatch& watch,
                          const std::function<bool(const SlabPoint&)>& visit) {
    return Enumeration(slab, budget, watch, visit).Run();
}

}  // namespace slivra
