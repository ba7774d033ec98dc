#include "calc/search/ReachedTotals.h"

#include <algorithm>
#include <numeric>

// DENSE-TOTALS, proved in the search's map (calc/search/README.md): where the offsets D of a
// set from its least total hold every multiple of g from H to M - H, and a row of unit a with
// c + 1 counts, c >= p - 1, is added (g' = gcd(a, g), p = g / g', at least a / g' multiples of
// g from H to M - H), the new offsets hold every multiple of g' from H + a (p - 1) to
// M + a c - H - a (p - 1). The totals below that bound are computed exactly, the rest read off.

namespace slivra {

using Int128 = __int128;

ReachedTotals::Shape ReachedTotals::Next(const Shape& shape, std::int64_t a, std::int64_t c,
                                         bool dense) {
    Shape next;
    next.Span = shape.Span + a * c;
    next.Lattice = std::gcd(shape.Lattice, a);
    const std::int64_t whole = next.Span / 2 + 1;  // every offset of the lower half stored
    Int128 bound = whole;
    if (dense && shape.Lattice == 0) {
        bound = 0;  // a 0..c: every multiple of a
    } else if (dense && 2 * static_cast<Int128>(shape.Dense) <= shape.Span) {
        const std::int64_t g = shape.Lattice;
        const std::int64_t p = g / next.Lattice;
        const std::int64_t multiples =
            (shape.Span - shape.Dense) / g - (shape.Dense + g - 1) / g + 1;
        if (c >= p - 1 && multiples >= a / next.Lattice) {
            bound = shape.Dense + static_cast<Int128>(a) * (p - 1);
        }
    }
    next.Dense = static_cast<std::int64_t>(std::min<Int128>(bound, whole));
    return next;
}

std::int64_t ReachedTotals::StoredOf(const Shape& shape) {
    return std::min(shape.Dense, shape.Span / 2 + 1);
}

bool ReachedTotals::HasOffset(std::int64_t d) const {
    if (d < 0 || d > m_shape.Span) {
        return false;
    }
    const std::int64_t mirrored = std::min(d, m_shape.Span - d);
    if (mirrored < m_shape.Dense) {
        return m_ends[static_cast<std::size_t>(mirrored)] != 0;
    }
    return d % m_shape.Lattice == 0;
}

bool ReachedTotals::Has(std::int64_t total) const { return HasOffset(total - m_least); }

ReachedTotals ReachedTotals::WithRow(std::int64_t a, std::int64_t lo, std::int64_t hi,
                                     bool dense) const {
    ReachedTotals next = *this;
    next.m_least = m_least + a * lo;
    const std::int64_t c = hi - lo;
    next.m_computed = 0;
    if (c == 0) {
        return next;
    }
    next.m_shape = Next(m_shape, a, c, dense);
    const std::int64_t stored = StoredOf(next.m_shape);
    next.m_computed = stored;
    std::vector<std::uint8_t>& ends = next.m_ends;
    ends.assign(static_cast<std::size_t>(stored), 0);
    // Offset d is reached where one of d, d - a, .., d - a c is: a window sliding along each
    // residue modulo a.
    const Int128 reach = static_cast<Int128>(a) * (c + 1);
    for (std::int64_t residue = 0; residue < a && residue < stored; ++residue) {
        int window = 0;
        for (std::int64_t d = residue; d < stored; d += a) {
            window += HasOffset(d) ? 1 : 0;
            if (d >= reach) {
                window -= HasOffset(static_cast<std::int64_t>(d - reach)) ? 1 : 0;
            }
            ends[static_cast<std::size_t>(d)] = window > 0 ? 1 : 0;
        }
    }
    // Where the stored totals end in a run holding every multiple of the lattice, that run
    // belongs to the progression of the middle.
    std::int64_t middle = stored;
    while (middle > 0 && (ends[static_cast<std::size_t>(middle - 1)] != 0 ||
                          (middle - 1) % next.m_shape.Lattice != 0)) {
        --middle;
    }
    next.m_shape.Dense = middle;
    ends.resize(static_cast<std::size_t>(middle));
    ends.shrink_to_fit();
    return next;
}

double ReachedTotals::StoredBound(const std::vector<Row>& rowsLastFirst, bool dense) {
    Shape shape;
    double stored = 0;
    for (const Row& row : rowsLastFirst) {
        if (row.Hi > row.Lo) {
            shape = Next(shape, row.Unit, row.Hi - row.Lo, dense);
        }
        stored += static_cast<double>(StoredOf(shape));
    }
    return stored;
}

double ReachedTotals::CombinationsPerTotal(const std::vector<Row>& rows) {
    double combinations = 1;
    Int128 span = 0;
    std::int64_t lattice = 0;
    for (const Row& row : rows) {
        combinations *= static_cast<double>(row.Hi - row.Lo + 1);
        if (row.Hi > row.Lo) {
            span += static_cast<Int128>(row.Unit) * (row.Hi - row.Lo);
            lattice = std::gcd(lattice, row.Unit);
        }
    }
    const Int128 totals = lattice == 0 ? 1 : span / lattice + 1;
    return combinations / static_cast<double>(totals);
}

}  // namespace slivra
