#include "calc/search/SuffixTable.h"

#include <algorithm>
#include <cmath>

// SUFFIX-TABLE, proved in the search's map (calc/search/README.md): sorted by their rounded
// sums, the last rows' combinations under a node that may fit and may beat theta form one
// contiguous run, bounded by fl(fl(P + q) -+ E) with E = 2^-58 M + 2^-16440. The table has at
// most 262144 entries of 32 bytes and a double key each (10 MiB), and merging its sorted
// pieces may borrow as many again (8 MiB): the search never holds more than about 18 MiB.

namespace slivra {

std::optional<SuffixTable> SuffixTable::For(const SearchBox& box) {
    const int k = box.RowCount;
    Extended magnitude = 0;
    for (int i = 0; i < k; ++i) {
        magnitude += std::fabs(box.Widths[i]) * static_cast<Extended>(box.Hi[i]);
    }
    if (k < 3 || !std::isfinite(magnitude) || !(magnitude < 1e4900L)) {
        return std::nullopt;
    }
    int first = -1;
    double size = 1;
    for (int depth = k - 1; depth >= 1; --depth) {
        size *= static_cast<double>(box.Hi[depth] - box.Lo[depth] + 1);
        double nodes = 1;
        for (int i = 0; i < depth; ++i) {
            nodes *= static_cast<double>(box.Hi[i] - box.Lo[i] + 1);
        }
        if (size > kSizeLimit) {
            break;
        }
        if (depth <= k - 2 && size <= 4 * nodes) {
            first = depth;
        }
    }
    if (first < 0) {
        return std::nullopt;
    }
    return SuffixTable(box, first);
}

SuffixTable::SuffixTable(const SearchBox& box, int firstRow)
    : m_firstRow(firstRow),
      m_rowCount(box.RowCount),
      m_widths(box.Widths),
      m_lo(box.Lo),
      m_hi(box.Hi) {
    Extended magnitude = 0;
    for (int i = 0; i < m_rowCount; ++i) {
        magnitude += std::fabs(m_widths[i]) * static_cast<Extended>(m_hi[i]);
    }
    m_slack = std::ldexp(magnitude, -58) + std::ldexp(1.0L, -16440);
    m_size = 1;
    for (int i = m_rowCount - 1; i >= m_firstRow; --i) {
        m_size *= static_cast<double>(m_hi[i] - m_lo[i] + 1);
    }
}

bool SuffixTable::Demand(SearchWatch& watch) {
    if (!m_built) {
        if (m_size > 4096 && ++m_visits * 32 < m_size) {
            return false;
        }
        Build(watch);
    }
    return true;
}

void SuffixTable::Build(SearchWatch& watch) {
    m_built = true;
    const int first = m_firstRow;
    std::array<std::int64_t, 5> counts = m_lo;
    for (std::uint32_t index = 0;; ++index) {
        Extended sum = m_widths[first] * static_cast<Extended>(counts[first]);
        for (int i = first + 1; i < m_rowCount; ++i) {
            sum += m_widths[i] * static_cast<Extended>(counts[i]);
        }
        m_entries.push_back({sum, index});
        watch.Tick();
        int i = m_rowCount - 1;
        while (i >= first && counts[i] == m_hi[i]) {
            counts[i] = m_lo[i];
            --i;
        }
        if (i < first) {
            break;
        }
        ++counts[i];
    }
    // Sorted in pieces and merged, so that the stop request is seen between them.
    const auto bySum = [](const Entry& a, const Entry& b) { return a.Sum < b.Sum; };
    constexpr std::size_t kPiece = 4096;
    const std::size_t size = m_entries.size();
    for (std::size_t at = 0; at < size; at += kPiece) {
        const auto from = m_entries.begin() + static_cast<std::ptrdiff_t>(at);
        const std::size_t piece = std::min(kPiece, size - at);
        std::sort(from, from + static_cast<std::ptrdiff_t>(piece), bySum);
        watch.Tick(8 * piece);
    }
    for (std::size_t piece = kPiece; piece < size; piece *= 2) {
        for (std::size_t at = 0; at + piece < size; at += 2 * piece) {
            const auto from = m_entries.begin() + static_cast<std::ptrdiff_t>(at);
            const auto middle = from + static_cast<std::ptrdiff_t>(piece);
            const auto last = from + static_cast<std::ptrdiff_t>(std::min(2 * piece, size - at));
            std::inplace_merge(from, middle, last, bySum);
            watch.Tick(static_cast<std::uint64_t>(last - from));
        }
    }
    m_keys.reserve(m_entries.size());
    for (const Entry& entry : m_entries) {
        m_keys.push_back(static_cast<double>(entry.Sum));
    }
}

std::size_t SuffixTable::Gallop(Extended target, bool strict, std::size_t hint) const {
    const double value = static_cast<double>(target);
    const std::size_t size = m_keys.size();
    const auto before = [&](std::size_t i) {
        return strict ? m_keys[i] < value : !(value < m_keys[i]);
    };
    hint = std::min(hint, size);
    std::size_t lo = 0, hi = size, step = 1;  // the answer lies in [lo, hi]
    if (hint < size && before(hint)) {
        lo = hint + 1;
        while (lo + step - 1 < size && before(lo + step - 1)) {
            lo += step;
            step *= 2;
        }
        hi = std::min(size, lo + step - 1);
    } else {
        hi = hint;
        while (hi >= step && !before(hi - step)) {
            hi -= step;
            step *= 2;
        }
        lo = hi >= step ? hi - step + 1 : 0;
    }
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (before(mid)) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return lo;
}

SuffixTable::Run SuffixTable::FindRun(const Query& query) {
    const Extended prefix = query.Prefix;
    const auto test = [&](const Entry& entry) {
        const Extended mid = prefix + entry.Sum;
        return query.Test(mid - m_slack, mid + m_slack);
    };
    Run run;
    auto begin = m_entries.begin(), end = m_entries.end();
    if (query.Totals) {
        // The entries that may reach into [BeatTotal, FitTotal]: an entry above
        // FitTotal - P + 4E has S >= P + q - E > FitTotal, and one below
        // BeatTotal - P - 4E has S < BeatTotal; the roundings of the differences (2^-64 of at
        // most 9 M where an entry can come near them) stay below the 3E left over.
        const Extended margin = 4 * m_slack;
        m_lowHint = Gallop(query.Totals->BeatTotal - prefix - margin, true, m_lowHint);
        m_highHint = Gallop(query.Totals->FitTotal - prefix + margin, false, m_highHint);
        begin = m_entries.begin() + static_cast<std::ptrdiff_t>(m_lowHint);
        end = m_entries.begin() + static_cast<std::ptrdiff_t>(std::max(m_lowHint, m_highHint));
    } else {
        if (query.FitTurn > 0) {
            end = std::partition_point(begin, end, [&](const Entry& e) { return test(e).Fits; });
        } else if (query.FitTurn < 0) {
            begin = std::partition_point(begin, end, [&](const Entry& e) { return !test(e).Fits; });
        }
        if (begin == end) {
            return run;
        }
        if (query.BeatTurn > 0) {
            begin =
                std::partition_point(begin, end, [&](const Entry& e) { return !test(e).Beats; });
        } else if (query.BeatTurn < 0) {
            end = std::partition_point(begin, end, [&](const Entry& e) { return test(e).Beats; });
        }
        if (begin == end) {
            return run;
        }
        if (!test(*begin).Fits || !test(*begin).Beats) {
            return run;  // constant tests
        }
    }
    if (begin == end) {
        return run;
    }
    const auto count = static_cast<std::size_t>(end - begin);
    if (count > kListLimit) {
        run.Found = Run::Kind::Long;
        return run;
    }
    run.Found = Run::Kind::Listed;
    run.Count = count;
    for (std::size_t i = 0; i < count; ++i) {
        run.Indices[i] = begin[static_cast<std::ptrdiff_t>(i)].Index;
    }
    std::sort(run.Indices.begin(), run.Indices.begin() + static_cast<std::ptrdiff_t>(count));
    return run;
}

void SuffixTable::CountsOf(std::uint32_t index, std::int32_t* counts) const {
    for (int row = m_rowCount - 1; row >= m_firstRow; --row) {
        const auto span = static_cast<std::uint32_t>(m_hi[row] - m_lo[row] + 1);
        counts[row] = static_cast<std::int32_t>(m_lo[row] + index % span);
        index /= span;
    }
}

}  // namespace slivra
