#include "calc/search/CountedTopRanking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "calc/number/NumberText.h"
#include "calc/search/BinadeSlack.h"
#include "calc/search/FloorDivision.h"
#include "calc/search/ReachedTotals.h"
#include "calc/search/SlabEnumerator.h"

// The ranking from the top, counted. The widths lie on a grid (GRID-TOTAL): every
// combination's total S lies between LowTotal(N) and HighTotal(N) of its grid total
// N = sum Units_i n_i; here every unit is positive and N is counted in multiples of the units'
// greatest common divisor, the coarse total t = sum a_i n_i. Each step rests on a fact of the
// search's map (calc/search/README.md), where it is proved; in one line each:
//
// REACH-TABLE: the coarse totals a suffix of the rows reaches are those of the next suffix
//     shifted by each count of its first row, a sliding window per residue, exact in integers.
// COUNT-DOWN: the last (first) combination of a stretch of the literal order with its total in
//     a window takes, row by row, the largest (smallest) count whose rest still reaches it.
// EXACT-TOTALS: where the box reaches no total whose bounds straddle a threshold or the fit
//     limit, "fits and weighs at least the threshold" is "the total lies in [X, Y]".
// LAST-RECORD-BACK: the last new best before a place is the last combination above the double
//     of the highest ratio before it, where that ratio rounds down, and otherwise the first
//     combination of that ratio or the last new best before it.
// ABOVE-BEST: a fitting ratio above the final BestRatio is always a new best, so TEXT-UP holds
//     where no fitting ratio lies between the text's value and the final BestRatio.
// SUM-SLACK: with positive widths and counts, S lies within (gamma_k (1 + rho) + rho + 2^-64)
//     fl(N / F) / (1 - 2^-64) of fl(N / F), rho each width's offset from its grid point
//     relative to the point; the bounds take the lesser of that and the grid's slack.
// SUM-BINADE: S lies within (2^-64 (1 + rho) + rho)(1 + 2^-64) q + (k - 1) 2^(b - 64) +
//     2^(e - 64) of q = fl(N / F), rho the widths' exact offsets, 2^b the binade of the greatest
//     partial sum and 2^e that of q: each addition errs by half a unit in its binade's last place.
// KEPT-TEXT: where the best text rounds down and at least nine fitting combinations above its
//     value come from the first whose ratio's double is the final BestRatio on, the last four
//     of them and the new bests before those that are new bests fill slots 2 to 5.
// SHORT-AND-LONG: rows whose tables would be too large are listed by the slab enumerator, the
//     free short rows as one row of their total, a point a combination where the table marks
//     that total reached.
// COUNTED-WALK: the slots whose texts reach a double L (whose own text rounds down) follow from
//     the combinations above L alone, change by change, each found as the first after the last
//     above the state's threshold and checked with the literal arithmetic; a run of changes
//     that keep every text and the best ratio needs only its last four changes and its last
//     five new bests.

namespace slivra {
namespace {

using Counts = std::array<std::int64_t, 5>;
using Int128 = __int128;

// The suffix tables hold at most this many totals together: 4 bytes each (8 MiB) where every
// row is counted, 1 byte each (16 MiB) where the short rows alone are.
constexpr Int128 kTableLimit = Int128{1} << 21;
constexpr Int128 kShortTableLimit = Int128{1} << 24;
// Short rows whose tables do not fit in full are counted kept dense (DENSE-TOTALS) only where
// their combinations share their totals, this many to a total at least: elsewhere counting
// them wins nothing over listing them, and the slab enumerations it leads to would spend the
// budget on a table that the reading from the top or the pruned search settles at once.
constexpr double kDenseSharing = 2;
// The work of the whole attempt, and of one slab enumeration: past it, the reading gives up.
constexpr std::uint64_t kBudget = 1 << 20;
constexpr std::uint64_t kMixedBudget = 1 << 22;
constexpr std::uint64_t kSlabBudget = 1 << 20;
// COUNTED-WALK: the levels below the best text it tries, and its own budget of work, smaller
// with the slab enumerator, whose every search of a stretch costs a slab of its own.
constexpr int kWalkLevels = 6;
constexpr std::uint64_t kWalkBudget = 1 << 23;
constexpr std::uint64_t kMixedWalkBudget = 1 << 18;

struct Unsettled {};

class CountedTop {
  public:
    // With fullFirst, the short rows of a mixed table are a set whose tables fit in full
    // wherever one does; otherwise the most rows DENSE-TOTALS lets in (PrepareMixed).
    CountedTop(const SearchBox& box, std::int32_t g, const WidthGrid& grid, SearchWatch& watch,
               const SearchPaths& paths, bool fullFirst)
        : m_box(box),
          m_k(box.RowCount),
          m_g(g),
          m_grid(grid),
          m_watch(watch),
          m_paths(paths),
          m_fullFirst(fullFirst) {}

    // Whether the tables fit; builds them.
    bool Prepare();
    std::optional<PlanRanking> Run();
    CountedTopFact Fact() const { return m_fact; }
    // Whether the other preference of the constructor would have split the rows otherwise.
    bool OtherSplitDiffers() const { return m_otherSplitDiffers; }

  private:
    struct Window {
        std::int64_t X, Y;  // coarse totals
    };
    struct Record {
        Counts N;
        double Best;  // BestRatio after it
        std::string Text;
    };

    void Spend(std::uint64_t units = 1);
    bool PrepareMixed();
    void BuildTables();
    bool SetFitTop();
    bool HoldsBox(const Counts& lo, const Counts& hi, const Window& window);
    bool ReachesWhole(const Window& window);
    std::optional<Counts> OutermostMixed(const Counts& p, int i, std::int64_t from, std::int64_t to,
                                         const Window& window, bool last);
    std::optional<std::int64_t> HighestMixed(const std::optional<Counts>& x);
    void Stretch(const std::optional<Counts>& x, int i, Counts& lo, Counts& hi) const;
    bool Reaches(int j, Int128 x, Int128 y) const;
    std::optional<std::int64_t> Greatest(int j, Int128 y) const;
    std::optional<std::int64_t> CountOf(int i, Int128 fixed, std::int64_t from, std::int64_t to,
                                        const Window& window, bool last);
    std::optional<Counts> Outermost(const Counts& p, int i, std::int64_t from, std::int64_t to,
                                    const Window& window, bool last);
    std::optional<Counts> Beside(const std::optional<Counts>& x, const Window& window, bool before);
    std::optional<std::int64_t> HighestBefore(const std::optional<Counts>& x);
    Extended Slack(Extended q) const;
    double LowWeight(std::int64_t t) const;
    double HighWeight(std::int64_t t) const;
    double ExactWeight(std::int64_t t) const;
    Window From(double least);
    Extended RatioOf(double weight) const { return static_cast<Extended>(weight) / m_g; }
    double WeightAt(const Counts& n) const { return WeightOf(m_box, TotalAt(m_box, n.data())); }
    Record RecordAt(const Counts& n) const;
    std::optional<Record> LastRecordBefore(std::optional<Counts> x);
    std::optional<PlanRanking> Decide(const std::vector<Record>& records);
    std::optional<PlanRanking> KeptText(const Record& last, const Window& above);
    std::optional<PlanRanking> Walk(const std::string& bestText);
    std::optional<PlanRanking> WalkAbove(double floor);
    std::int64_t FirstTotal(double least, bool all) const;
    std::optional<Counts> FirstAfter(std::optional<Counts> x, double least);
    std::optional<Counts> LastBefore(std::optional<Counts> y, const std::optional<Counts>& x,
                                     double least, double below);
    bool FirstFiveAreRecords();
    std::optional<double> RunTop(const PlanRanking& run, const SlotValues& values,
                                 Extended theta) const;
    void Offer(PlanRanking& run, SlotValues& values, const Counts& n) const;
    std::string Counted(const Counts& n) const;
    bool Earlier(const Counts& a, const Counts& b) const;

    const SearchBox& m_box;
    const int m_k;
    const Extended m_g;
    const WidthGrid& m_grid;
    SearchWatch& m_watch;
    const SearchPaths m_paths;
    const bool m_fullFirst;
    bool m_otherSplitDiffers = false;
    std::uint64_t m_budgetEnd = 0;  // set once the tables are built
    CountedTopFact m_fact = CountedTopFact::None;
    Counts m_fifth{};  // the fifth combination of the box (FirstFiveAreRecords)

    std::int64_t m_divisor = 1;
    Extended m_slackRatio = 0;             // SUM-SLACK
    std::optional<BinadeSlack> m_binade;   // SUM-BINADE, where its switch is on
    std::array<std::int64_t, 5> m_unit{};  // a_i
    // Suffix j's reached totals lie in [m_least[j], m_most[j]]; m_reached[j][t] counts those up
    // to t (j from 1 to k - 1; suffix k reaches 0 alone).
    std::array<std::int64_t, 6> m_least{}, m_most{};
    std::array<std::vector<std::uint32_t>, 5> m_reached;
    std::int64_t m_lowest = 0, m_highest = 0;  // the box's coarse totals lie between
    std::int64_t m_fitTop = 0;                 // Y of EXACT-TOTALS

    // Mixed rows (SHORT-AND-LONG): the short rows' totals are counted in steps of m_step coarse
    // units; from row f on, the short rows reach the multiples of m_shortGcd[f] steps between
    // m_shortLeast[f] and m_shortMost[f] that m_shortReached[m_tableOf[f]] marks.
    bool m_mixed = false;
    std::array<bool, 5> m_short{};
    std::int64_t m_step = 1;
    std::array<std::int64_t, 5> m_shortUnit{};
    std::array<std::int64_t, 6> m_shortGcd{}, m_shortLeast{}, m_shortMost{};
    std::array<int, 6> m_tableOf{};
    std::vector<ReachedTotals> m_shortReached;
};

// R + a n for n from lo to hi (REACH-TABLE): the totals up to `top` that the rows after reach
// with `next`, shifted by a count of this row. Along each residue modulo a, a window of the
// hi - lo + 1 places t - a hi .. t - a lo of `next` slides with t, its reached places counted.
std::vector<std::uint8_t> AddRow(const std::vector<std::uint8_t>& next, std::int64_t a,
                                 std::int64_t lo, std::int64_t hi, std::size_t top) {
    std::vector<std::uint8_t> reached(top + 1, 0);
    const auto at = [&](Int128 t) -> std::uint32_t {
        return t >= 0 && t < static_cast<Int128>(next.size()) ? next[static_cast<std::size_t>(t)]
                                                              : 0;
    };
    for (std::int64_t residue = 0; residue < a && residue <= static_cast<std::int64_t>(top);
         ++residue) {
        std::uint32_t window = 0;
        for (auto t = static_cast<Int128>(residue); t <= static_cast<Int128>(top); t += a) {
            window += at(t - static_cast<Int128>(a) * lo);
            window -= at(t - static_cast<Int128>(a) * (hi + 1));
            reached[static_cast<std::size_t>(t)] = window > 0 ? 1 : 0;
        }
    }
    return reached;
}

void CountedTop::Spend(std::uint64_t units) {
    m_watch.Tick(units);
    if (m_watch.Units() > m_budgetEnd) {
        throw Unsettled();
    }
}

bool CountedTop::Prepare() {
    const int k = m_k;
    std::int64_t divisor = 0;
    for (int i = 0; i < k; ++i) {
        if (m_grid.Units[i] <= 0) {
            return false;
        }
        divisor = std::gcd(divisor, m_grid.Units[i]);
    }
    m_divisor = divisor;
    // SUM-SLACK: S lies within m_slackRatio fl(N / F) of fl(N / F), rho bounding each width's
    // offset from its grid point relative to the point, gamma the rounding of k products and
    // sums of positive terms.
    constexpr Extended kRound = 0x1p-64L;
    Extended rho = 0;
    for (int i = 0; i < k; ++i) {
        const Extended x = m_box.Widths[i] * m_grid.Scale;
        const auto unit = static_cast<Extended>(m_grid.Units[i]);
        rho = std::max(rho, (std::fabs(x - unit) + std::fabs(x) * kRound * (1 + 0x1p-62L)) / unit);
    }
    const Extended gamma = k * kRound / (1 - k * kRound);
    m_slackRatio = (gamma * (1 + rho) + rho + kRound) / (1 - kRound) * (1 + 0x1p-56L);
    if (m_paths.Uses(Shortcut::SumBinade)) {
        m_binade.emplace(m_box, m_grid, rho);
    }
    Int128 size = 0, most = 0, least = 0;
    for (int i = k - 1; i >= 0; --i) {
        m_unit[i] = m_grid.Units[i] / divisor;
        most += static_cast<Int128>(m_unit[i]) * m_box.Hi[i];
        least += static_cast<Int128>(m_unit[i]) * m_box.Lo[i];
        if (i >= 1) {
            size += most + 1;
        }
        // The grid keeps every total over the box below 2^62 units.
        m_least[i] = static_cast<std::int64_t>(least);
        m_most[i] = static_cast<std::int64_t>(most);
    }
    m_lowest = m_least[0];
    m_highest = m_most[0];
    if (size > kTableLimit) {
        if (!PrepareMixed()) {
            return false;
        }
    } else {
        BuildTables();
    }
    m_budgetEnd = m_watch.Units() + (m_mixed ? kMixedBudget : kBudget);
    return SetFitTop();
}

void CountedTop::BuildTables() {
    const int k = m_k;
    // REACH-TABLE, from the last row back.
    std::vector<std::uint8_t> next(1, 1);  // R_k = {0}
    for (int j = k - 1; j >= 1; --j) {
        const auto top = static_cast<std::size_t>(m_most[j]);
        std::vector<std::uint8_t> here = AddRow(next, m_unit[j], m_box.Lo[j], m_box.Hi[j], top);
        std::vector<std::uint32_t>& reached = m_reached[j];
        reached.assign(top + 1, 0);
        std::uint32_t count = 0;
        for (std::size_t t = 0; t <= top; ++t) {
            count += here[t];
            reached[t] = count;
        }
        // The tables are bounded by kTableLimit; the budget is for the reading itself.
        m_watch.Tick(2 * (top + 1));
        next.swap(here);
    }
}

// The fit side of EXACT-TOTALS, once: the totals whose combinations may fit or not.
bool CountedTop::SetFitTop() {
    // The last total of the box that holds, m_lowest - 1 where none does (holds is monotone).
    const auto lastWith = [&](auto holds) {
        std::int64_t a = m_lowest - 1, b = m_highest;
        while (a < b) {
            const std::int64_t mid = a + (b - a + 1) / 2;
            if (holds(mid)) {
                a = mid;
            } else {
                b = mid - 1;
            }
        }
        return a;
    };
    const double uw = m_box.UsableWeight;
    // Every weight a normal double (LAST-RECORD-BACK tells ratios apart by their weights).
    if (!(LowWeight(m_lowest) >= 1e-290)) {
        return false;
    }
    m_fitTop = lastWith([&](std::int64_t t) { return !(HighWeight(t) > uw); });
    const std::int64_t mayFit = lastWith([&](std::int64_t t) { return !(LowWeight(t) > uw); });
    if (mayFit > m_fitTop && ReachesWhole({m_fitTop + 1, mayFit})) {
        throw Unsettled();
    }
    return true;
}

// SHORT-AND-LONG: the rows split into short rows, whose totals a table counts, and the others,
// listed by the slab enumerator. The short rows are the most rows (two at least) whose tables
// fit, the smallest tables among those, tables in full before tables kept dense; with
// m_fullFirst, any set in full before any kept dense. Neither split settles every table the
// other does (a dense set of more rows may leave a crowded top the rows in full settle, and the
// other way round), so CountedTopRanking tries the other where the first does not settle.
bool CountedTop::PrepareMixed() {
    const int k = m_k;
    const bool dense = m_paths.Uses(Shortcut::DenseTotals);
    struct Split {
        int Count = 0;
        Int128 Size = 0;
        bool Full = false;
        unsigned Set = 0;
    };
    Split mostRows, fullFirst;
    for (unsigned set = 1; set < (1u << k); ++set) {
        std::int64_t step = 0;
        int count = 0;
        for (int i = 0; i < k; ++i) {
            if (set & (1u << i)) {
                step = std::gcd(step, m_grid.Units[i]);
                ++count;
            }
        }
        if (count < 2 || count == k) {
            continue;
        }
        Int128 size = 0, most = 0;
        std::vector<ReachedTotals::Row> rows;
        for (int i = k - 1; i >= 0; --i) {
            if (set & (1u << i)) {
                most += static_cast<Int128>(m_grid.Units[i] / step) * m_box.Hi[i];
                size += most + 1;
                rows.push_back({m_grid.Units[i] / step, m_box.Lo[i], m_box.Hi[i]});
            }
        }
        // Tables that fit in full come first; DENSE-TOTALS lets larger ones in, kept dense.
        const bool full = size <= static_cast<Int128>(m_paths.FullShortTables);
        if (!full && !(dense && ReachedTotals::CombinationsPerTotal(rows) >= kDenseSharing &&
                       ReachedTotals::StoredBound(rows, true) <= kShortTableLimit)) {
            continue;
        }
        // The two orders, the greater key the better; any set beats none (Count 0).
        const Split split{count, size, full, set};
        const auto byRows = [](const Split& s) { return std::tuple(s.Count, s.Full, -s.Size); };
        const auto byFull = [](const Split& s) { return std::tuple(s.Full, s.Count, -s.Size); };
        if (byRows(split) > byRows(mostRows)) {
            mostRows = split;
        }
        if (byFull(split) > byFull(fullFirst)) {
            fullFirst = split;
        }
    }
    if (mostRows.Count == 0) {
        return false;
    }
    const unsigned bestSet = m_fullFirst ? fullFirst.Set : mostRows.Set;
    m_otherSplitDiffers = fullFirst.Set != mostRows.Set;
    m_mixed = true;
    std::int64_t step = 0;
    for (int i = 0; i < k; ++i) {
        m_short[i] = (bestSet & (1u << i)) != 0;
        if (m_short[i]) {
            step = std::gcd(step, m_unit[i]);
        }
    }
    m_step = step;
    // The short rows from row f on, from the last row back; a table for each short row.
    ReachedTotals reached;
    m_shortReached.push_back(reached);
    m_tableOf[k] = 0;
    for (int f = k - 1; f >= 0; --f) {
        m_shortGcd[f] = m_shortGcd[f + 1];
        m_shortLeast[f] = m_shortLeast[f + 1];
        m_shortMost[f] = m_shortMost[f + 1];
        m_tableOf[f] = m_tableOf[f + 1];
        if (!m_short[f]) {
            continue;
        }
        const std::int64_t a = m_unit[f] / step;
        m_shortUnit[f] = a;
        m_shortGcd[f] = std::gcd(m_shortGcd[f], a);
        m_shortLeast[f] += a * m_box.Lo[f];
        m_shortMost[f] += a * m_box.Hi[f];
        reached = reached.WithRow(a, m_box.Lo[f], m_box.Hi[f], dense);
        m_watch.Tick(2 * static_cast<std::uint64_t>(reached.Computed() + 1));
        m_tableOf[f] = static_cast<int>(m_shortReached.size());
        m_shortReached.push_back(reached);
    }
    return true;
}

// Whether a combination of the box lo..hi, a stretch of the literal order (the rows before
// some row fixed, the rows after it free), has its coarse total in the window (SHORT-AND-LONG).
// The free short rows from the first of the free rows on are one row of the slab, their total
// in steps of their greatest common divisor, and a point of the slab is a combination where
// the table marks that total reached.
bool CountedTop::HoldsBox(const Counts& lo, const Counts& hi, const Window& window) {
    Spend();
    if (window.X > window.Y) {
        return false;
    }
    int f = m_k;
    while (f > 0 && lo[f - 1] == m_box.Lo[f - 1] && hi[f - 1] == m_box.Hi[f - 1]) {
        --f;
    }
    GridSlab slab;
    int rows = 0;
    for (int l = 0; l < m_k; ++l) {
        if (l < f || !m_short[l]) {
            slab.Units[rows] = m_unit[l];
            slab.Lo[rows] = lo[l];
            slab.Hi[rows] = hi[l];
            ++rows;
        }
    }
    const std::int64_t gcd = m_shortGcd[f];
    const int counted = gcd > 0 ? rows : -1;
    if (gcd > 0) {
        slab.Units[rows] = m_step * gcd;
        slab.Lo[rows] = m_shortLeast[f] / gcd;
        slab.Hi[rows] = m_shortMost[f] / gcd;
        ++rows;
    }
    slab.RowCount = rows;
    slab.LowN = window.X;
    slab.HighN = window.Y;
    const ReachedTotals& table = m_shortReached[m_tableOf[f]];
    bool any = false;
    const SlabOutcome outcome =
        EnumerateSlab(slab, kSlabBudget, m_watch, [&](const SlabPoint& point) {
            any = counted < 0 || table.Has(point[counted] * gcd);
            return !any;
        });
    if (outcome == SlabOutcome::Unsettled || m_watch.Units() > m_budgetEnd) {
        throw Unsettled();
    }
    return any;
}

// Whether any combination of the box has its coarse total in the window.
bool CountedTop::ReachesWhole(const Window& window) {
    if (m_mixed) {
        return HoldsBox(m_box.Lo, m_box.Hi, window);
    }
    return CountOf(0, 0, m_box.Lo[0], m_box.Hi[0], window, true).has_value();
}

// The stretch of the literal order before x that shares x's first i counts, as a box (the
// whole box where x is empty).
void CountedTop::Stretch(const std::optional<Counts>& x, int i, Counts& lo, Counts& hi) const {
    lo = m_box.Lo;
    hi = m_box.Hi;
    if (!x) {
        return;
    }
    for (int l = 0; l < i; ++l) {
        lo[l] = hi[l] = (*x)[l];
    }
    hi[i] = (*x)[i] - 1;
}

// COUNT-DOWN with mixed rows: row by row, the largest (smallest) count whose part of the
// stretch still holds a combination in the window, found by bisection.
std::optional<Counts> CountedTop::OutermostMixed(const Counts& p, int i, std::int64_t from,
                                                 std::int64_t to, const Window& window, bool last) {
    Counts lo = m_box.Lo, hi = m_box.Hi;
    for (int l = 0; l < i; ++l) {
        lo[l] = hi[l] = p[l];
    }
    lo[i] = from;
    hi[i] = to;
    if (!HoldsBox(lo, hi, window)) {
        return std::nullopt;
    }
    for (int l = i; l < m_k; ++l) {
        std::int64_t a = lo[l], b = hi[l];
        while (a < b) {
            Counts partLo = lo, partHi = hi;
            const std::int64_t mid = last ? a + (b - a + 1) / 2 : a + (b - a) / 2;
            (last ? partLo : partHi)[l] = mid;
            const bool holds = HoldsBox(partLo, partHi, window);
            if (last) {
                (holds ? a : b) = holds ? mid : mid - 1;
            } else {
                (holds ? b : a) = holds ? mid : mid + 1;
            }
        }
        lo[l] = hi[l] = a;
    }
    return lo;
}

// The highest coarse total up to the fit limit before x, with mixed rows: per stretch, found
// by doubling down from the fit limit and then bisection.
std::optional<std::int64_t> CountedTop::HighestMixed(const std::optional<Counts>& x) {
    std::optional<std::int64_t> best;
    for (int i = x ? m_k - 1 : 0; i >= 0; --i) {
        Counts lo, hi;
        Stretch(x, i, lo, hi);
        if (hi[i] < lo[i]) {
            continue;
        }
        const std::int64_t floor = best ? *best + 1 : m_lowest;
        if (!HoldsBox(lo, hi, {floor, m_fitTop})) {
            continue;
        }
        // The window [a, fitTop] holds one and [b + 1, fitTop] none.
        std::int64_t a = floor, b = m_fitTop;
        for (std::int64_t depth = 1; m_fitTop - depth > floor; depth *= 2) {
            if (HoldsBox(lo, hi, {m_fitTop - depth, m_fitTop})) {
                a = m_fitTop - depth;
                b = m_fitTop - depth / 2;
                break;
            }
        }
        while (a < b) {
            const std::int64_t mid = a + (b - a + 1) / 2;
            if (HoldsBox(lo, hi, {mid, m_fitTop})) {
                a = mid;
            } else {
                b = mid - 1;
            }
        }
        best = a;
    }
    return best;
}

// Whether suffix j reaches a coarse total in [x, y] (REACH-TABLE).
bool CountedTop::Reaches(int j, Int128 x, Int128 y) const {
    if (j == m_k) {
        return x <= 0 && 0 <= y;
    }
    x = std::max<Int128>(x, m_least[j]);
    y = std::min<Int128>(y, m_most[j]);
    if (x > y) {
        return false;
    }
    const std::vector<std::uint32_t>& reached = m_reached[j];
    const std::uint32_t below = x > 0 ? reached[static_cast<std::size_t>(x - 1)] : 0;
    return reached[static_cast<std::size_t>(y)] > below;
}

// The greatest coarse total up to y that suffix j reaches.
std::optional<std::int64_t> CountedTop::Greatest(int j, Int128 y) const {
    if (j == m_k) {
        return y >= 0 ? std::optional<std::int64_t>{0} : std::nullopt;
    }
    if (y < m_least[j]) {
        return std::nullopt;
    }
    const auto top = static_cast<std::size_t>(std::min<Int128>(y, m_most[j]));
    const std::vector<std::uint32_t>& reached = m_reached[j];
    // The first place whose count is the count at top is the greatest reached total.
    const auto at = std::lower_bound(reached.begin(), reached.begin() + top + 1, reached[top]);
    return static_cast<std::int64_t>(at - reached.begin());
}

// COUNT-DOWN for one row: the last (first) count of row i from `from` to `to` whose rest can
// reach the window, the rows before i adding up to `fixed`.
std::optional<std::int64_t> CountedTop::CountOf(int i, Int128 fixed, std::int64_t from,
                                                std::int64_t to, const Window& window, bool last) {
    const std::int64_t a = m_unit[i];
    // The window of the rest, [X - fixed - a n, Y - fixed - a n], can meet the rest's range
    // only for these counts.
    const Int128 low = std::max<Int128>(from, CeilDiv(window.X - fixed - m_most[i + 1], a));
    const Int128 high = std::min<Int128>(to, FloorDiv(window.Y - fixed - m_least[i + 1], a));
    for (Int128 n = last ? high : low; last ? n >= low : n <= high; n += last ? -1 : 1) {
        Spend();
        if (Reaches(i + 1, window.X - fixed - a * n, window.Y - fixed - a * n)) {
            return static_cast<std::int64_t>(n);
        }
    }
    return std::nullopt;
}

// COUNT-DOWN: the last (first) combination whose coarse total lies in the window, of the
// stretch with x's counts before row i and row i from `from` to `to`.
std::optional<Counts> CountedTop::Outermost(const Counts& p, int i, std::int64_t from,
                                            std::int64_t to, const Window& window, bool last) {
    if (m_mixed) {
        return OutermostMixed(p, i, from, to, window, last);
    }
    Counts n = p;
    Int128 fixed = 0;
    for (int l = 0; l < i; ++l) {
        fixed += static_cast<Int128>(m_unit[l]) * p[l];
    }
    for (int l = i; l < m_k; ++l) {
        const std::optional<std::int64_t> count =
            CountOf(l, fixed, l == i ? from : m_box.Lo[l], l == i ? to : m_box.Hi[l], window, last);
        if (!count) {
            // At row i the stretch holds none; below it the window was reached by construction.
            return std::nullopt;
        }
        n[l] = *count;
        fixed += static_cast<Int128>(m_unit[l]) * *count;
    }
    return n;
}

// The last combination before x (the end of the order where x is empty), or the first after
// it, whose coarse total lies in the window.
std::optional<Counts> CountedTop::Beside(const std::optional<Counts>& x, const Window& window,
                                         bool before) {
    if (!x) {
        return Outermost(m_box.Lo, 0, m_box.Lo[0], m_box.Hi[0], window, before);
    }
    for (int i = m_k - 1; i >= 0; --i) {
        const std::int64_t from = before ? m_box.Lo[i] : (*x)[i] + 1;
        const std::int64_t to = before ? (*x)[i] - 1 : m_box.Hi[i];
        if (from <= to) {
            if (auto found = Outermost(*x, i, from, to, window, before)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

// The highest coarse total up to the fit limit among the combinations before x (all of them
// where x is empty): over the stretches before x, row by row of the stretch's own row the
// greatest total its rest reaches (REACH-TABLE).
std::optional<std::int64_t> CountedTop::HighestBefore(const std::optional<Counts>& x) {
    if (m_mixed) {
        return HighestMixed(x);
    }
    std::optional<std::int64_t> best;
    for (int i = x ? m_k - 1 : 0; i >= 0; --i) {
        const std::int64_t from = m_box.Lo[i];
        const std::int64_t to = x ? (*x)[i] - 1 : m_box.Hi[i];
        Int128 fixed = 0;
        for (int l = 0; l < i; ++l) {
            fixed += static_cast<Int128>(m_unit[l]) * (*x)[l];
        }
        const std::int64_t a = m_unit[i];
        const Int128 high = std::min<Int128>(to, FloorDiv(m_fitTop - fixed - m_least[i + 1], a));
        for (Int128 n = high; n >= from; --n) {
            Spend();
            // No smaller count can pass what is found: its totals stay below a n + max R.
            if (best && fixed + a * n + m_most[i + 1] <= *best) {
                break;
            }
            const std::optional<std::int64_t> rest = Greatest(i + 1, m_fitTop - fixed - a * n);
            if (!rest) {
                continue;
            }
            const auto total = static_cast<std::int64_t>(fixed + a * n + *rest);
            best = std::max(best.value_or(total), total);
            if (total == m_fitTop) {
                return best;
            }
        }
    }
    return best;
}

// How far S may lie from q = fl(N / F): the least of the grid's slack (GRID-TOTAL), SUM-SLACK's
// and SUM-BINADE's.
Extended CountedTop::Slack(Extended q) const {
    const Extended slack = std::min(m_grid.Slack, m_slackRatio * q);
    return m_binade ? std::min(slack, (*m_binade)(q)) : slack;
}

double CountedTop::LowWeight(std::int64_t t) const {
    const Extended q = static_cast<Extended>(t * m_divisor) / m_grid.Scale;
    return WeightOf(m_box, q - Slack(q));
}

double CountedTop::HighWeight(std::int64_t t) const {
    const Extended q = static_cast<Extended>(t * m_divisor) / m_grid.Scale;
    return WeightOf(m_box, q + Slack(q));
}

// The weight of every combination of coarse total t (EXACT-TOTALS), where they share one.
double CountedTop::ExactWeight(std::int64_t t) const {
    const double low = LowWeight(t);
    if (low != HighWeight(t)) {
        throw Unsettled();
    }
    return low;
}

// The window of EXACT-TOTALS for the combinations that fit and weigh at least `least`; gives
// up where the box reaches a total whose combinations may weigh on both sides of `least`.
CountedTop::Window CountedTop::From(double least) {
    // The first total of the box that holds, m_highest + 1 where none does.
    const auto firstWith = [&](auto holds) {
        std::int64_t a = m_lowest, b = m_highest + 1;
        while (a < b) {
            const std::int64_t mid = a + (b - a) / 2;
            if (holds(mid)) {
                b = mid;
            } else {
                a = mid + 1;
            }
        }
        return a;
    };
    const std::int64_t all = firstWith([&](std::int64_t t) { return !(LowWeight(t) < least); });
    const std::int64_t some = firstWith([&](std::int64_t t) { return !(HighWeight(t) < least); });
    const std::int64_t unsure = std::min(all - 1, m_fitTop);
    if (some <= unsure && ReachesWhole({some, unsure})) {
        throw Unsettled();
    }
    return {all, m_fitTop};
}

CountedTop::Record CountedTop::RecordAt(const Counts& n) const {
    const double best = static_cast<double>(RatioOf(WeightAt(n)));
    return {n, best, FixedText(best, FixedPattern::Four)};
}

// LAST-RECORD-BACK: the last new best before x (in the whole order where x is empty).
std::optional<CountedTop::Record> CountedTop::LastRecordBefore(std::optional<Counts> x) {
    for (;;) {
        const std::optional<std::int64_t> top = HighestBefore(x);
        if (!top) {
            return std::nullopt;
        }
        const double weight = ExactWeight(*top);
        const Extended m = RatioOf(weight);
        const double b = static_cast<double>(m);
        if (m > static_cast<Extended>(b)) {  // step 1
            const std::optional<Counts> last = Beside(x, From(BeatWeight(b, m_g)), true);
            if (!last) {
                throw Unsettled();  // the combination of the highest total is one
            }
            return RecordAt(*last);
        }
        // Step 2: the first combination of ratio m, the highest one before x.
        const std::optional<Counts> first = Beside(std::nullopt, From(weight), false);
        if (!first) {
            throw Unsettled();
        }
        const std::optional<std::int64_t> before = HighestBefore(first);
        const Extended bestBefore =
            before ? static_cast<Extended>(static_cast<double>(RatioOf(ExactWeight(*before)))) : 0;
        if (m > bestBefore) {
            return RecordAt(*first);
        }
        x = first;
    }
}

std::string CountedTop::Counted(const Counts& n) const {
    std::array<std::int32_t, 5> counts{};
    for (int i = 0; i < m_k; ++i) {
        counts[i] = static_cast<std::int32_t>(n[i]);  // every count of the box is below 2^31
    }
    return CountsText(counts.data(), m_k);
}

bool CountedTop::Earlier(const Counts& a, const Counts& b) const {
    return std::lexicographical_compare(a.begin(), a.begin() + m_k, b.begin(), b.begin() + m_k);
}

std::optional<PlanRanking> CountedTop::Run() {
    std::vector<Record> records;  // the last first
    bool found = true;            // every record there is, up to five
    try {
        std::optional<Counts> at;
        while (records.size() < 5) {
            const std::optional<Record> record = LastRecordBefore(at);
            if (!record) {
                break;
            }
            records.push_back(*record);
            at = record->N;
        }
        if (records.size() < 2) {
            return std::nullopt;
        }
        if (std::optional<PlanRanking> ranking = Decide(records)) {
            return ranking;
        }
    } catch (const Unsettled&) {
        // A total those facts need may weigh two doubles, or their budget is spent: the walk
        // checks each combination it meets instead.
        found = false;
    }
    if (!m_paths.Uses(Shortcut::CountedWalk) || (found && records.size() < 5)) {
        return std::nullopt;
    }
    m_budgetEnd = m_watch.Units() + (m_mixed ? kMixedWalkBudget : kWalkBudget);
    if (!records.empty()) {
        return Walk(records.front().Text);
    }
    // The best text from the highest fitting total, whichever of its weights its combinations
    // take: any level whose text rounds down serves the walk.
    const std::optional<std::int64_t> top = HighestBefore(std::nullopt);
    if (!top) {
        return std::nullopt;
    }
    return Walk(FixedText(static_cast<double>(RatioOf(HighWeight(*top))), FixedPattern::Four));
}

// The ranking from the last five new bests (the last first) by TEXT-UP, TEXT-DOWN or KEPT-TEXT.
std::optional<PlanRanking> CountedTop::Decide(const std::vector<Record>& records) {
    const Record& last = records.front();
    const Extended value = ParseNumberText(last.Text);
    // TEXT-UP: five new bests of one text, and every fitting ratio above its value a new best
    // (ABOVE-BEST): no fitting ratio lies in (value, BestRatio].
    if (records.size() == 5 && m_paths.Uses(Shortcut::TextUp)) {
        bool oneText = true;
        for (const Record& record : records) {
            oneText = oneText && record.Text == last.Text;
        }
        const auto noneBetween = [&] {
            const Window above = From(BeatWeight(value, m_g));
            const Window best = From(BeatWeight(last.Best, m_g));
            return !Beside(std::nullopt, {above.X, std::min(best.X - 1, m_fitTop)}, true);
        };
        if (oneText && (static_cast<Extended>(last.Best) <= value || noneBetween())) {
            m_fact = CountedTopFact::TextUp;
            PlanRanking ranking;
            ranking.BestRatio = last.Best;
            for (std::size_t s = 0; s < 5; ++s) {
                ranking.Slots[s] = {records[s].Text, Counted(records[s].N)};
            }
            return ranking;
        }
    }
    // Both facts below need the best text to round down, with the text of its value.
    if (!(value < static_cast<Extended>(last.Best)) ||
        FixedText(value, FixedPattern::Four) != last.Text) {
        return std::nullopt;
    }
    const Window above = From(BeatWeight(value, m_g));
    // TEXT-DOWN: a new best comes before the last, and the last four fitting combinations above
    // the text's value all come after the last new best.
    if (m_paths.Uses(Shortcut::TextDown)) {
        PlanRanking ranking;
        ranking.BestRatio = last.Best;
        ranking.Slots[0] = {last.Text, Counted(last.N)};
        std::optional<Counts> y;
        bool all = true;
        for (std::size_t s = 1; s < 5 && all; ++s) {
            y = Beside(y, above, true);
            all = y && Earlier(last.N, *y);
            if (all) {
                ranking.Slots[s] = {FixedText(RatioOf(WeightAt(*y)), FixedPattern::Four),
                                    Counted(*y)};
            }
        }
        if (all) {
            m_fact = CountedTopFact::TextDown;
            return ranking;
        }
    }
    return KeptText(last, above);
}

// KEPT-TEXT: where at least nine fitting combinations above the best text's value v come from
// f on, f the first whose ratio's double is the final BestRatio B, and a new best comes before
// f, the ranking is the last new best and the items of the last four of them: the combination
// itself, or for a new best the new best before it.
std::optional<PlanRanking> CountedTop::KeptText(const Record& last, const Window& above) {
    const double best = last.Best;
    // The least weight whose ratio's double reaches B, a few doubles from B G.
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const auto reaches = [&](double weight) {
        return static_cast<double>(RatioOf(weight)) >= best;
    };
    double weight = static_cast<double>(static_cast<Extended>(best) * m_g);
    while (reaches(weight)) {
        weight = std::nextafter(weight, -kInfinity);
    }
    while (!reaches(weight)) {
        weight = std::nextafter(weight, kInfinity);
    }
    const std::optional<Counts> first = Beside(std::nullopt, From(weight), false);
    const Extended value = ParseNumberText(last.Text);
    if (!first || !(RatioOf(WeightAt(*first)) > value) || !LastRecordBefore(first)) {
        return std::nullopt;
    }
    std::array<Counts, 4> latest{};
    std::optional<Counts> y;
    for (int i = 0; i < 9; ++i) {
        y = Beside(y, above, true);
        if (!y || Earlier(*y, *first)) {
            return std::nullopt;
        }
        if (i < 4) {
            latest[i] = *y;
        }
    }
    PlanRanking ranking;
    ranking.BestRatio = best;
    ranking.Slots[0] = {last.Text, Counted(last.N)};
    for (int s = 0; s < 4; ++s) {
        const Counts& c = latest[s];
        const Extended ratio = RatioOf(WeightAt(c));
        // From f on a new best is a ratio above B; f itself, the first of the nine, is never
        // one of the last four.
        if (ratio > static_cast<Extended>(best)) {
            const std::optional<Record> before = LastRecordBefore(c);
            if (!before) {
                return std::nullopt;
            }
            ranking.Slots[s + 1] = {before->Text, Counted(before->N)};
        } else {
            ranking.Slots[s + 1] = {FixedText(ratio, FixedPattern::Four), Counted(c)};
        }
    }
    m_fact = CountedTopFact::KeptText;
    return ranking;
}

// COUNTED-WALK from the levels just below the best text down: the first level whose walk ends
// with every slot's text reaching it gives the ranking.
std::optional<PlanRanking> CountedTop::Walk(const std::string& bestText) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const Extended value = ParseNumberText(bestText);
    for (int level = 0; level < kWalkLevels; ++level) {
        // The greatest double below the midpoint under the level's text: its text rounds down.
        const Extended midpoint = value - 0.00005L - 0.0001L * level;
        if (!(midpoint > 0)) {
            return std::nullopt;
        }
        double floor = static_cast<double>(midpoint);
        while (!(floor < midpoint)) {
            floor = std::nextafter(floor, -kInfinity);
        }
        if (!(ParseNumberText(FixedText(floor, FixedPattern::Four)) < floor)) {
            return std::nullopt;
        }
        if (std::optional<PlanRanking> ranking = WalkAbove(floor)) {
            m_fact = CountedTopFact::Walk;
            return ranking;
        }
    }
    return std::nullopt;
}

void CountedTop::Offer(PlanRanking& run, SlotValues& values, const Counts& n) const {
    std::array<std::int32_t, 5> counts{};
    for (int i = 0; i < m_k; ++i) {
        counts[i] = static_cast<std::int32_t>(n[i]);  // every count of the box is below 2^31
    }
    RankCandidate(run, values, RatioOf(WeightAt(n)), counts.data(), m_k);
}

// The weight from which a run of changes that keep every text and B ends (COUNTED-WALK,
// step 5), for a state whose slots all reach the level and whose threshold is theta; nothing
// where no change keeps them.
std::optional<double> CountedTop::RunTop(const PlanRanking& run, const SlotValues& values,
                                         Extended theta) const {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double best = run.BestRatio;
    const std::string& text = run.Slots[4].RatioText;
    int from = 4;  // the first slot of slot 5's text
    while (from > 0 && run.Slots[from - 1].RatioText == text) {
        --from;
    }
    // The greatest double of the text: every ratio up to it from the text's value has it.
    const Extended value = values.Values[4];
    double top = static_cast<double>(value + 0.00005L);
    while (FixedText(top, FixedPattern::Four) != text) {
        top = std::nextafter(top, -kInfinity);
    }
    if (from == 0 && FixedText(best, FixedPattern::Four) == text) {
        // New bests that keep B, and where B lies above the text's value, slot-2 changes: the
        // first weight whose ratio's double passes B ends the run.
        double weight = static_cast<double>(static_cast<Extended>(best) * m_g);
        while (static_cast<double>(RatioOf(weight)) > best) {
            weight = std::nextafter(weight, -kInfinity);
        }
        while (!(static_cast<double>(RatioOf(weight)) > best)) {
            weight = std::nextafter(weight, kInfinity);
        }
        return weight;
    }
    if (from == 0 || !(theta < static_cast<Extended>(best))) {
        return std::nullopt;
    }
    // Slot changes at `from`, below B, below the slot above and within the text.
    Extended bound = std::min(static_cast<Extended>(best), static_cast<Extended>(top));
    if (from >= 2) {
        bound = std::min(bound, values.Values[from - 1]);
    }
    if (!(bound > theta)) {
        return std::nullopt;
    }
    return BeatWeight(bound, m_g);
}

// COUNTED-WALK over the combinations above `floor`: the ranking where every slot's text
// reaches it at the end.
std::optional<PlanRanking> CountedTop::WalkAbove(double floor) {
    const std::optional<Counts> first = FirstAfter(std::nullopt, BeatWeight(floor, m_g));
    if (!first) {
        return std::nullopt;
    }
    // Four new bests before the first: every slot is filled when it comes (step 2).
    if (!FirstFiveAreRecords() || !Earlier(m_fifth, *first)) {
        std::optional<Counts> at = first;
        for (int i = 0; i < 4; ++i) {
            const std::optional<Record> record = LastRecordBefore(at);
            if (!record) {
                return std::nullopt;
            }
            at = record->N;
        }
    }
    // The slots below the level are held as text "0" without counts (step 3).
    PlanRanking run;
    SlotValues values;
    for (PlanSlot& slot : run.Slots) {
        slot = {"0", ""};
    }
    Offer(run, values, *first);
    Counts x = *first;
    for (;;) {
        Spend();
        // A slot whose text's value lies below the level may change with combinations below it.
        const bool low = values.Values[4] < floor;
        const Extended theta =
            low ? static_cast<Extended>(floor)
                : std::min(static_cast<Extended>(run.BestRatio), values.Values[4]);
        const double changes = BeatWeight(theta, m_g);
        const std::optional<double> top = low ? std::nullopt : RunTop(run, values, theta);
        if (!top) {
            const std::optional<Counts> next = FirstAfter(x, changes);
            if (!next) {
                break;
            }
            Offer(run, values, *next);
            x = *next;
            continue;
        }
        // A run that keeps every text and B (steps 5 and 6): from its end back, its last four
        // changes and its last five new bests, offered in the literal order.
        const std::optional<Counts> end = FirstAfter(x, *top);
        std::vector<Counts> offered;
        const auto collect = [&](double least, int count) {
            std::optional<Counts> y = end;
            for (int i = 0; i < count; ++i) {
                y = LastBefore(y, x, least, *top);
                if (!y) {
                    return;
                }
                offered.push_back(*y);
            }
        };
        collect(changes, 4);
        collect(BeatWeight(run.BestRatio, m_g), 5);
        std::sort(offered.begin(), offered.end(),
                  [&](const Counts& a, const Counts& b) { return Earlier(a, b); });
        offered.erase(std::unique(offered.begin(), offered.end()), offered.end());
        for (const Counts& n : offered) {
            Offer(run, values, n);
        }
        if (!end) {
            break;
        }
        Offer(run, values, *end);
        x = *end;
    }
    if (values.Values[4] < floor) {
        return std::nullopt;
    }
    return run;
}

// The first coarse total from which a combination may weigh `least` or more (every one, where
// `all`): below it, every combination weighs less (some combination does, GRID-TOTAL).
std::int64_t CountedTop::FirstTotal(double least, bool all) const {
    std::int64_t a = m_lowest, b = m_highest + 1;
    while (a < b) {
        const std::int64_t mid = a + (b - a) / 2;
        if (!((all ? LowWeight(mid) : HighWeight(mid)) < least)) {
            b = mid;
        } else {
            a = mid + 1;
        }
    }
    return a;
}

// The first combination after x (from the start where x is empty) that fits and weighs at least
// `least`: the combinations whose totals may, found by counting, each checked with the literal
// arithmetic (COUNTED-WALK, step 4).
std::optional<Counts> CountedTop::FirstAfter(std::optional<Counts> x, double least) {
    const Window window{FirstTotal(least, false), m_fitTop};
    for (;;) {
        x = Beside(x, window, false);
        if (!x || !(WeightAt(*x) < least)) {
            return x;
        }
    }
}

// The last combination before y (the end where y is empty) and after x that fits and weighs at
// least `least` and less than `below`, checked the same way.
std::optional<Counts> CountedTop::LastBefore(std::optional<Counts> y,
                                             const std::optional<Counts>& x, double least,
                                             double below) {
    const Window window{FirstTotal(least, false), std::min(FirstTotal(below, true) - 1, m_fitTop)};
    for (;;) {
        y = Beside(y, window, true);
        if (!y || (x && !Earlier(*x, *y))) {
            return std::nullopt;
        }
        const double weight = WeightAt(*y);
        if (!(weight < least) && weight < below) {
            return y;
        }
    }
}

// Whether the first five combinations of the box, the last row's first five counts, fit and are
// new bests one after another; m_fifth is the fifth.
bool CountedTop::FirstFiveAreRecords() {
    const int row = m_k - 1;
    if (m_box.Hi[row] - m_box.Lo[row] < 4) {
        return false;
    }
    Counts n = m_box.Lo;
    double best = 0;
    for (int t = 0; t < 5; ++t) {
        n[row] = m_box.Lo[row] + t;
        const double weight = WeightAt(n);
        const Extended ratio = RatioOf(weight);
        if (weight > m_box.UsableWeight || !(ratio > best)) {
            return false;
        }
        best = static_cast<double>(ratio);
    }
    m_fifth = n;
    return true;
}

}  // namespace

std::optional<PlanRanking> CountedTopRanking(const SearchBox& box, std::int32_t masterWeight,
                                             SearchWatch& watch, const SearchPaths& paths,
                                             CountedTopFact& fact) {
    fact = CountedTopFact::None;
    if (masterWeight <= 0 || !(box.WeightPerWidth > 0) || !(box.UsableWeight >= 1e-290)) {
        return std::nullopt;
    }
    const std::optional<WidthGrid> grid = FindWidthGrid(box);
    if (!grid) {
        return std::nullopt;
    }
    for (const bool fullFirst : {true, false}) {
        CountedTop search(box, masterWeight, *grid, watch, paths, fullFirst);
        try {
            if (!search.Prepare()) {
                return std::nullopt;
            }
            std::optional<PlanRanking> ranking = search.Run();
            if (ranking) {
                fact = search.Fact();
                return ranking;
            }
        } catch (const Unsettled&) {
        }
        if (!search.OtherSplitDiffers()) {
            break;
        }
    }
    return std::nullopt;
}

std::optional<PlanRanking> CountedTopRanking(const SearchBox& box, std::int32_t masterWeight,
                                             SearchWatch& watch, const SearchPaths& paths) {
    CountedTopFact fact = CountedTopFact::None;
    return CountedTopRanking(box, masterWeight, watch, paths, fact);
}

}  // namespace slivra
