#pragma once

#include <cstdint>
#include <vector>

namespace slivra {

// The totals sum a_i n_i that a few rows of positive integer units a_i reach, each count n_i in
// its row's range lo_i..hi_i: the short rows' tables of the counted reading from the top.
// The set is symmetric about the middle of its range (n_i -> lo_i + hi_i - n_i), so only its
// lower half is stored; and once the counts are large, every multiple of the rows' greatest
// common divisor is reached except near the ends (DENSE-TOTALS, calc/search/README.md), so
// only the totals near the low end are stored, the middle read as a progression.
//   rows 2 x 0..10^7 and 5 x 0..4 10^6 -> the multiples of 1 from 0 to 4 10^7 but 1 and 3 (and
//   their mirrors), four stored totals
class ReachedTotals {
  public:
    // The set of no rows: the total 0 alone.
    ReachedTotals() = default;

    // This set with a row of unit a > 0 and counts lo..hi (0 <= lo <= hi) added. With dense,
    // the middle is kept as a progression where DENSE-TOTALS proves it one; otherwise every
    // total of the lower half is stored. The totals must stay below 2^62.
    ReachedTotals WithRow(std::int64_t a, std::int64_t lo, std::int64_t hi, bool dense) const;

    bool Has(std::int64_t total) const;
    std::int64_t Least() const { return m_least; }
    std::int64_t Most() const { return m_least + m_shape.Span; }
    // The totals stored, one byte each.
    std::int64_t Stored() const { return static_cast<std::int64_t>(m_ends.size()); }
    // The totals computed when the set was made, before those of a progression were dropped:
    // its work, and the bytes it held at most.
    std::int64_t Computed() const { return m_computed; }

    // The totals the sets of these rows (added from the last back, as WithRow would be called)
    // compute together at most, without building them: the bound for choosing which rows fit.
    struct Row {
        std::int64_t Unit, Lo, Hi;
    };
    static double StoredBound(const std::vector<Row>& rowsLastFirst, bool dense);
    // How many combinations of these rows there are for each total their set may hold (the
    // multiples of their lattice from the least total to the greatest): counting them rather
    // than listing them wins only where this is well above 1.
    static double CombinationsPerTotal(const std::vector<Row>& rows);

  private:
    // What decides the stored part: the span M of the offsets from the least total, their
    // lattice g (0 for the set {0}), and the bound H below which an offset d' = min(d, M - d)
    // is read from the stored totals; from H to M - H every multiple of g is reached.
    struct Shape {
        std::int64_t Span = 0, Lattice = 0, Dense = 1;
    };
    static Shape Next(const Shape& shape, std::int64_t a, std::int64_t c, bool dense);
    static std::int64_t StoredOf(const Shape& shape);
    bool HasOffset(std::int64_t d) const;

    std::int64_t m_least = 0;
    Shape m_shape;
    std::vector<std::uint8_t> m_ends{1};  // offsets 0 .. Dense - 1 (at most M / 2)
    std::int64_t m_computed = 1;
};

}  // namespace slivra
