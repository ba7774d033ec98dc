#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "calc/number/Extended.h"
#include "calc/search/SearchBox.h"
#include "calc/search/SearchWatch.h"

namespace slivra {

// The sums of the last rows of a box of counts (rows FirstRow() to the last), every
// combination of them once, sorted: a node whose earlier counts are fixed finds the few
// combinations of its last rows that may fit and may beat the ranking's threshold by
// bisection instead of visiting them.
//   rows 0.5 x 1..2 and 1 x 1..3 -> sums 1.5, 2, 2.5, 3, 3.5, 4 with their combinations
// A sum is the last rows' total formed left to right, as the search forms it from the node
// on, and every combination's total lies within Slack() of its prefix plus its sum.
class SuffixTable {
  public:
    static constexpr std::size_t kSizeLimit = 1 << 18;  // entries, with their keys 10 MiB
    static constexpr std::size_t kListLimit = 48;       // entries a run lists at most

    // The table a search of the box uses, or none: the one with the most rows within
    // kSizeLimit entries and no more than four entries for each node it serves (its building
    // should not cost more than its use), for three rows or more and leaving the first row
    // out; none where the sums could come near the end of the extended range.
    //   rows of 1000, 10 and 10 counts -> the last two rows (100 entries for 1000 nodes)
    //   rows of 100, 100 and 100 counts -> none (10000 entries for only 100 nodes)
    // Never throws.
    static std::optional<SuffixTable> For(const SearchBox& box);

    // The table of rows firstRow to box.RowCount - 1, 1 <= firstRow < box.RowCount, not
    // built yet.
    SuffixTable(const SearchBox& box, int firstRow);

    int FirstRow() const { return m_firstRow; }
    // The entries the table has once built: the combinations of its rows.
    double Size() const { return m_size; }
    // The error bound E of one combination's total against its prefix plus its entry's sum.
    Extended Slack() const { return m_slack; }
    bool IsBuilt() const { return m_built; }

    // Counts one node that needs the table and builds it once enough nodes have: a table of
    // more than 4096 entries costs as much to sort as searching a few nodes for every 32 of
    // its entries in the plain loop. Returns whether the table is built; while it is not,
    // the node is searched without it. Throws EAbort from the watch while building.
    bool Demand(SearchWatch& watch);

    // Builds the table, a unit of the watch per entry and per step of its sort; the sort
    // runs in pieces and merges so that a stop request is seen in between. Throws EAbort
    // from the watch.
    void Build(SearchWatch& watch);

    // What a test of an interval of totals tells: whether a combination with a total in it
    // may fit, and whether it may beat the threshold.
    struct TotalsTest {
        bool Fits;
        bool Beats;
    };

    // A node's question: its prefix total P and how to tell the entries that may change the
    // ranking. Either a window of totals (where set), outside which no combination both fits
    // and beats the threshold, or the test of an interval of totals, monotone along rising
    // totals in the directions given.
    struct Query {
        Extended Prefix = 0;
        struct Window {
            Extended BeatTotal;  // no combination whose total is below this beats
            Extended FitTotal;   // no combination whose total is above this fits
        };
        std::optional<Window> Totals;
        // Along rising totals the fit test turns false (+1), turns true (-1) or stays (0);
        // the beat test turns true (+1), false (-1) or stays (0).
        int FitTurn = 0;
        int BeatTurn = 0;
        std::function<TotalsTest(Extended low, Extended high)> Test;
    };

    // The contiguous run of entries that may fit and may beat the threshold, found by
    // bisection: empty, too long to list (more than kListLimit), or listed by their indices
    // in the literal order (ascending). With a window, the run holds every entry whose key
    // reaches into the window widened by 4 Slack(); otherwise every entry whose interval
    // [P + sum - E, P + sum + E] passes both tests. The table must be built.
    struct Run {
        enum class Kind { Empty, Long, Listed };
        Kind Found = Kind::Empty;
        std::size_t Count = 0;  // listed entries
        std::array<std::uint32_t, kListLimit> Indices{};
    };
    Run FindRun(const Query& query);

    // The counts of the table's rows of the combination with this index, written into
    // counts[FirstRow()] to counts[RowCount - 1]: mixed radix, FirstRow() most significant.
    void CountsOf(std::uint32_t index, std::int32_t* counts) const;

    // The first position whose key is not below (strict) or above (not strict) the double of
    // target, searched outwards from hint: sibling nodes ask for nearby positions. The table
    // must be built.
    std::size_t Gallop(Extended target, bool strict, std::size_t hint) const;

  private:
    struct Entry {
        Extended Sum;
        std::uint32_t Index;
    };

    int m_firstRow;
    int m_rowCount;
    std::array<Extended, 5> m_widths{};
    std::array<std::int64_t, 5> m_lo{}, m_hi{};
    Extended m_slack = 0;
    double m_size = 0;
    double m_visits = 0;  // nodes that asked for the table before it was built
    bool m_built = false;
    std::vector<Entry> m_entries;
    // The sums rounded to doubles, for searching them compactly.
    std::vector<double> m_keys;
    std::size_t m_lowHint = 0, m_highHint = 0;
};

}  // namespace slivra
