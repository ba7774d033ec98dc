#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "calc/Arithmetic.h"
#include "calc/Errors.h"
#include "calc/NumberText.h"
#include "calc/PlanSearch.h"
#include "calc/PrunedPlanSearch.h"
#include "calc/SearchBox.h"
#include "calc/SearchWatch.h"

// The pruned plan search. It visits the combinations in the literal search's order, but
// skips every run of combinations that provably leaves the ranking as it is, and replays
// only the last few of a run of combinations that provably repeat one change. Each skip
// rests on one of the facts below, all exact statements about the floating-point values.
//
// (M) Monotonicity. Rounding to nearest is monotone: x <= y implies fl(x) <= fl(y), in the
//     extended format and in the double format alike, overflow included (to the largest
//     value or infinity). Hence fl(w * n) is non-decreasing in n for w > 0, non-increasing
//     for w < 0 and constant for w = 0; fl(a + b) is non-decreasing in a and in b; so the
//     total S, formed left to right, is monotone in every count n_i, in the direction of
//     the sign of w_i, whatever the other counts are. CandidateWeight = double(fl(S * WPW))
//     is monotone in S in the direction of the sign of WPW, and the ratio fl(CW / G) is
//     monotone in CW in the direction of the sign of G. Over a box of counts (every row
//     between two bounds) S is therefore smallest at the corner that takes each row's
//     bound in the direction against its width's sign, largest at the opposite corner,
//     and CW, the fit and the ratio are bounded by their values at these two corners.
//
// (T) Threshold. Slot 1 always holds the text of BestRatio (only the new-best rule writes
//     it, with both at once). A combination changes the ranking if and only if it fits
//     and its ratio R exceeds theta = min(BestRatio, the values of the filled slots 2 to
//     5): R > BestRatio makes it the new best, and otherwise it is taken by the first
//     filled slot among 2 to 5 whose value is below R, which exists exactly when R > theta.
//     A run of combinations none of which fits with R > theta is skipped with the state,
//     and so theta, unchanged; skipping never needs theta to be monotone over time. The
//     bound tests compare weights instead of ratios: by (M) R > theta exactly when CW lies
//     on the far side of the first double whose ratio exceeds theta.
//
// (R) Replays. What a combination does to the ranking depends only on its ratio, on
//     BestRatio and on the slot texts (their emptiness and their values), never on the
//     counts the slots hold. Call a change a replay at slot s when it inserts there and
//     leaves BestRatio and all five texts as they were. Then a later combination with the
//     same ratio is again a replay at s, and a sequence of m replays at s leaves in slots
//     s to 5 the last min(m, 6 - s) of them, newest first: the earlier ones are pushed out.
//     So of a run of replays only the last 6 - s need to be offered; they are found by
//     searching the run backwards. Whether every change a run can make is a replay at one
//     slot is read off its bound U and the state: at slot 1 when all five texts are equal,
//     theta = BestRatio and double(U) = BestRatio (every ratio in (theta, U] is then a new
//     best that rounds to BestRatio); at slot s > 1 when U <= BestRatio, slots s to 5 hold
//     one text t of value theta, the slots above are not below U, and FixedText gives t for
//     theta and for U, and so by (F) for every ratio between.
//
// (F) Four-decimal texts. For positive values FixedText is monotone: its first step
//     rounds the value to 18 significant digits, monotone within one decade (a product by
//     a fixed power of ten, then rounding), and a power of ten is never a midpoint of the
//     four-decimal grid, so both sides of a decade boundary give the same text; its second
//     step rounds the digits half away from zero, which is monotone. Hence if FixedText(a)
//     and FixedText(b) are the same text t, every value between a and b also gives t.
//
// (C) Chains. In a loop whose ratio rises with its count, let t be its last fitting count.
//     Whatever the counts before t - 4 did, BestRatio after them is at most
//     max(BestRatio now, double(R(t - 5))) by (M). If R(t - 4) exceeds that and each of
//     R(t - 3) .. R(t) exceeds the double of the one before, t - 4 .. t are five new bests
//     in a row and the ranking after the loop holds exactly them; the counts after t do
//     not fit. So the loop can jump to t - 4.
//
// (L) Suffix table. For a node whose last r rows are free, the combination's total is
//     S = fl(..fl(P + fl(w n)) ..) with P the node's prefix total. Every exact product and
//     partial sum of the search is at most M = sum |w_i| * (largest count of row i) in
//     magnitude, and one rounding to nearest errs by at most 2^-64 of its result (plus
//     2^-16446 below the normal range). A table entry q, the last rows' sum rounded at each of
//     its at most 9 steps, and the bounds fl(fl(P + q) -+ E), take at most 20 roundings
//     together with S's own, so with E = 2^-58 M + 2^-16440 the true S of the entry's
//     combination lies between them. Sorted by q, both bounds are monotone in q (M), so the
//     entries that may fit and may beat theta form one contiguous run, found by bisection:
//     an empty run skips the node, a short one is offered in the literal order, and the
//     others go to the plain loop. The run is taken for the theta of its search: should
//     theta fall below it on the way (an empty slot filled with a lower text), the plain loop
//     takes over from there. The table has at most 262144 entries of 32 bytes and a double
//     key each (10 MiB), and no more than four for each node it serves; merging its sorted
//     pieces may borrow a buffer of as many entries again (8 MiB), so the search never holds
//     more than about 18 MiB; nothing else grows with the counts.
//
// (D) Lattice: the weight cap of SearchBox.h, proved in SearchBox.cpp. No fitting combination
//     weighs more than the cap, which replaces UsableWeight in the bounds.
//
// (U) One text. While all five slots hold one text t of value v, a ratio R > theta is
//     either above BestRatio, a new best formatted from double(R), or at most BestRatio and
//     so above theta = v, taken by slot 2 and formatted from R. When that text is t again
//     (known without formatting where the value lies between two that gave t, (F)), the
//     change leaves every text as it is and only moves counts and BestRatio: it is made
//     here, and the counts texts of the slots it fills are written when the ranking is
//     next handed to RankCandidate or returned.
//
// (K) Mixed runs that keep the texts. Let all five slots hold one text t whose value v is
//     theta and below B = BestRatio (G > 0), and let the bound U of a run of combinations
//     lie above B with double(U) = B. A ratio R in (B, U] is a new best whose double is B
//     (by (M) B <= double(R) <= double(U)), formatted to t; a ratio in (v, B] is taken by
//     slot 2, whose value v is below it, and formatted to t by (F) from FixedText(v) = t
//     = FixedText(B). So every change of the run keeps BestRatio and all five texts, and
//     which rule takes a combination is fixed: the first when R > B, the second otherwise.
//     Write the state as slot 1 and the list below it: a new best x puts the old slot 1 on
//     the front of the list and x in slot 1, a slot-2 change y puts y on the front. After
//     the run, slot 1 holds its last new best and slots 2 to 5 the items of its last four
//     changes, where a new best's item is the new best before it. The last four changes
//     and the last five new bests therefore hold every plan the ranking ends with, and
//     offering only them, in the literal order, from the state before the run gives the
//     same ranking: their last four changes are the run's, and each new best among those
//     finds its predecessor among them. Both sets are found by searching the run backwards
//     (with theta, and with B as the threshold), within a fixed budget of work: a search
//     that runs out (new bests far back, or none to show absent but by a long proof)
//     offers nothing, and the run is searched as before.
//
// Overflow: the literal search stores every combination's CandidateWeight and raises
// EOverflow at the first one out of the double range (and an extended product or sum out
// of range raises it too). By (M), with overflow rounding to infinity, every |partial sum|
// and |CW| over all combinations is largest at the two corners of the full box, so the
// literal search raises if and only if a corner does: the corners are computed first with
// the checked operations, and from then on no operation of the search can overflow, so
// plain extended arithmetic gives the values the checked operations give. A master weight
// of 0 or a quantity that is not finite goes to the literal search, whose first fault is
// the one to raise.

namespace slivra {
namespace {

using Position = std::int64_t;  // a count, or one past 2147483647 without overflow

int SignOf(Extended value) { return (value > 0) - (value < 0); }

class FastSearch {
  public:
    FastSearch(const PlanSearchInput& input, const SearchControl& control, std::uint64_t budget,
               double reported)
        : m_input(input), m_control(control), m_k(input.RowCount),
          m_watch(
              control,
              [this] { return LiteralPosition(m_n.data(), m_lo.data(), m_hi.data(), m_k); },
              budget, reported) {}

    PlanRanking Run();
    SearchCost Cost() const { return {m_watch.Units(), m_offers}; }
    double Reported() const { return m_watch.Reported(); }

  private:
    struct Probe {
        bool Fits;     // some combination of the subtree may fit
        bool Beats;    // its bound exceeds theta
        double Least;  // the subtree's CandidateWeights lie between these two
        double Most;
    };
    using Counts = std::array<std::int32_t, 5>;

    Extended Extend(Extended prefix, int row, Position count) const {
        const Extended term = m_w[row] * static_cast<Extended>(count);
        return row == 0 ? term : prefix + term;
    }
    Extended Corner(Extended total, int fromRow, const Position* counts) const {
        for (int i = fromRow; i < m_k; ++i) {
            total = Extend(total, i, counts[i]);
        }
        return total;
    }
    double Weight(Extended total) const { return static_cast<double>(total * m_wpw); }
    Extended Ratio(double weight) const { return static_cast<Extended>(weight) / m_g; }

    bool CheckCornersAndClip();
    void CapWeight();
    Probe ProbeChild(int depth, Extended prefix, Position n) const;
    Probe ProbeTotals(Extended low, Extended high) const;
    Extended BoundOf(const Probe& probe) const;
    void BuildTable();
    bool SearchTableNode(Extended prefix);
    std::size_t Gallop(Extended target, bool strict, std::size_t hint) const;
    void Resume(int depth, Extended prefix, const Counts& counts);
    Position FirstPromising(int depth, Extended prefix, Position start, Position end,
                            int step) const;
    void SearchRow(int depth, Extended prefix, Position from);
    Position OfferLeaf(Extended prefix, Position n, Extended total);
    Position ChainStart(Extended prefix, Position from) const;
    bool TryReplayRun(int depth, Extended prefix, Position from);
    int ReplaySlot(Extended bound) const;
    bool KeepsTextsMixed(Extended bound) const;
    bool ReplayMixedRun(int depth, Extended prefix, Position from);
    double BeatWeightFor(Extended threshold) const;
    void CollectLast(int depth, Extended prefix, Position from, Position to, int needed,
                     std::array<Counts, 5>& found, int& count);
    struct Change {
        int Slot;   // the slot that took the combination, 0 to 4
        bool Kept;  // BestRatio and all five texts stayed as they were: a replay (R)
    };
    Change Offer(Extended ratio);
    bool FormatsToUniformText(Extended value);
    void WriteCountsTexts();
    void UpdateThreshold();

    const PlanSearchInput& m_input;
    const SearchControl& m_control;
    const int m_k;
    // Counts the work: a probe is one unit, a table entry one, an offer four.
    mutable SearchWatch m_watch;
    SearchBox m_box;
    std::uint64_t m_offers = 0;  // combinations offered to the ranking
    // Where a backward collection gives up (K), and per row when a mixed run is tried again.
    static constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();
    static constexpr std::uint64_t kCollectBudget = 20000;
    std::uint64_t m_collectLimit = kNoLimit;
    std::array<std::uint64_t, 6> m_mixedRetryAt{};
    std::array<Extended, 5> m_w{};
    Extended m_wpw = 0;
    double m_uw = 0;
    double m_cap = 0;  // no fitting combination weighs more (D)
    Extended m_g = 1;
    int m_gSign = 1;
    std::array<int, 5> m_weightDir{};                       // direction of CW in each row's count
    std::array<Position, 5> m_lo{}, m_hi{};                 // counts outside never fit
    std::array<Position, 5> m_lowCorner{}, m_highCorner{};  // the corners of S, per row

    PlanRanking m_ranking;
    Counts m_n{};

    // The suffix table (L): rows m_tableDepth to k - 1, built when first needed.
    struct TableEntry {
        Extended Sum;
        std::uint32_t Index;  // mixed radix, the row m_tableDepth most significant
    };
    static constexpr std::size_t kTableLimit = 1 << 18;  // entries, with keys 10 MiB
    static constexpr int kListLimit = 48;
    int m_tableDepth = -1;
    bool m_tableBuilt = false;
    double m_tableSize = 0;    // entries
    double m_tableVisits = 0;  // nodes that straddled the fit limit before it was built
    std::vector<TableEntry> m_table;
    // The table's sums rounded to doubles, for searching them compactly: by (M) a sum at
    // least (at most) a value rounds to a double at least (at most) the value's double, so
    // the positions found from these hold every entry the sums themselves would give.
    std::vector<double> m_sums;
    std::size_t m_lowHint = 0, m_highHint = 0;
    Extended m_slack = 0;
    // Where WPW > 0, G > 0 and the weights are normal doubles, the totals past which no
    // combination fits, and below which none beats theta: S > UW / WPW (1 + 2^-50) gives
    // S * WPW above UW by more than its two roundings can take back, and likewise below.
    bool m_sumWindow = false;
    Extended m_sumFit = 0;
    Extended m_sumBeat = 0;
    Extended m_theta = 0;
    // The weight where the ratio passes theta: the least double whose ratio exceeds theta
    // where G > 0, the greatest where G < 0. By (M) a weight's ratio exceeds theta exactly
    // when the weight is on that side of it, so the bound tests need no division.
    double m_beatWeight = 0;
    SlotValues m_slotValues;  // the slot texts' values, beside the texts
    const std::array<Extended, 5>& m_values = m_slotValues.Values;
    Extended m_thresholdOf = -1;  // the theta m_beatWeight belongs to
    // While all five slots hold one text, a change that keeps it is made here and not by
    // RankCandidate, and the counts texts of the slots it fills are written later.
    bool m_uniform = false;
    std::string m_uniformText;
    Extended m_textLow = 1, m_textHigh = 0;  // values that format to m_uniformText (F)
    std::array<Counts, 5> m_slotCounts{};
    std::array<bool, 5> m_countsPending{};
    int m_filled = 0;
    bool m_replaySeen = false;
    std::uint64_t m_version = 0;  // counts the changes of BestRatio or a text
    // Per row, when and where a try last failed; one entry more than rows, which the
    // compiler cannot tell the recursion never reaches.
    std::array<std::pair<std::uint64_t, Extended>, 6> m_failedTry{};
};

PlanRanking FastSearch::Run() {
    if (m_k <= 0) {
        return m_ranking;
    }
    for (int i = 0; i < m_k; ++i) {
        if (m_input.Counts[i] < 1) {
            return m_ranking;
        }
    }
    // With G = 0 the first fitting combination raises its division fault, and a width or
    // coil quantity that is not a finite number (the calculation never passes one) raises
    // at the first combination: which fault comes first is the literal search's to find.
    bool finite = std::isfinite(m_input.UsableWeight) && std::isfinite(m_input.WeightPerWidth);
    for (int i = 0; i < m_k; ++i) {
        finite = finite && std::isfinite(m_input.Widths[i]);
    }
    if (m_input.MasterWeight == 0 || !finite) {
        return LiteralPlanSearch(m_input, m_control);
    }
    if (!CheckCornersAndClip()) {
        return m_ranking;
    }
    // The table with the most rows that fits its size limit and is not larger than four
    // entries for each node it serves (its building should not cost more than its use),
    // for three rows or more; two rows are searched by bisection alone.
    Extended magnitude = 0;
    for (int i = 0; i < m_k; ++i) {
        magnitude += std::fabs(m_w[i]) * static_cast<Extended>(m_hi[i]);
    }
    if (m_k >= 3 && std::isfinite(magnitude) && magnitude < 1e4900L) {
        double size = 1;
        for (int depth = m_k - 1; depth >= 1; --depth) {
            size *= static_cast<double>(m_hi[depth] - m_lo[depth] + 1);
            double nodes = 1;
            for (int i = 0; i < depth; ++i) {
                nodes *= static_cast<double>(m_hi[i] - m_lo[i] + 1);
            }
            if (size > kTableLimit) {
                break;
            }
            if (depth <= m_k - 2 && size <= 4 * nodes) {
                m_tableDepth = depth;
                m_tableSize = size;
            }
        }
        m_slack = std::ldexp(magnitude, -58) + std::ldexp(1.0L, -16440);
    }
    CapWeight();
    constexpr double kNormal = 1e-290;
    m_sumWindow = m_tableDepth >= 0 && m_wpw > 0 && m_gSign > 0 && std::fabs(m_uw) >= kNormal;
    if (m_sumWindow) {
        const Extended fit = m_uw / m_wpw;
        m_sumFit = fit + std::ldexp(std::fabs(fit), -50);
    }
    UpdateThreshold();
    SearchRow(0, 0, m_lo[0]);
    WriteCountsTexts();
    return m_ranking;
}

// Raises what the literal search raises and narrows the rows (SearchBox.h); returns false
// when no combination fits at all.
bool FastSearch::CheckCornersAndClip() {
    const std::optional<SearchBox> box = ClipSearchBox(m_input);
    if (!box) {
        return false;
    }
    m_box = *box;
    for (int i = 0; i < m_k; ++i) {
        m_w[i] = box->Widths[i];
        m_lo[i] = box->Lo[i];
        m_hi[i] = box->Hi[i];
        m_lowCorner[i] = box->LowCorner[i];
        m_highCorner[i] = box->HighCorner[i];
    }
    m_wpw = m_input.WeightPerWidth;
    m_uw = m_input.UsableWeight;
    m_g = m_input.MasterWeight;
    m_gSign = m_input.MasterWeight > 0 ? 1 : -1;
    const int wpwSign = SignOf(m_wpw);
    for (int i = 0; i < m_k; ++i) {
        m_weightDir[i] = SignOf(m_w[i]) * wpwSign;
    }
    return true;
}

// The weight cap of the lattice (D), where the widths lie on one.
void FastSearch::CapWeight() { m_cap = m_gSign < 0 ? m_uw : LatticeWeightCap(m_box); }

// Bounds for the subtree below count n of row `depth` (for the last row, the combination
// itself), from its two corners by (M) and (T).
FastSearch::Probe FastSearch::ProbeChild(int depth, Extended prefix, Position n) const {
    const Extended total = Extend(prefix, depth, n);
    const Extended low = Corner(total, depth + 1, m_lowCorner.data());
    return ProbeTotals(low, depth + 1 == m_k ? low : Corner(total, depth + 1, m_highCorner.data()));
}

// Bounds for the combinations whose totals lie between `low` and `high`.
FastSearch::Probe FastSearch::ProbeTotals(Extended low, Extended high) const {
    m_watch.Tick();
    const double a = Weight(low), b = Weight(high);
    const double least = std::min(a, b), most = std::max(a, b);
    const bool beats =
        m_gSign > 0 ? !(std::min(most, m_cap) < m_beatWeight) : !(least > m_beatWeight);
    return {!(least > m_uw), beats, least, most};
}

// No fitting combination of the probed subtree has a higher ratio than this.
Extended FastSearch::BoundOf(const Probe& probe) const {
    return m_gSign > 0 ? Ratio(std::min(probe.Most, m_cap)) : Ratio(probe.Least);
}

// The first count from `start` towards `end` (step +1 or -1, both inclusive) whose subtree
// may hold a change, or 0. By (M) both tests of a probe are monotone in the count: the fit
// test turns false where CW rises, the bound test turns true where the ratio rises.
Position FastSearch::FirstPromising(int depth, Extended prefix, Position start, Position end,
                                    int step) const {
    if ((end - start) * step < 0) {
        return 0;
    }
    const Probe first = ProbeChild(depth, prefix, start);
    if (first.Fits && first.Beats) {
        return start;
    }
    const int fitsTrend = -m_weightDir[depth] * step;
    const int beatsTrend = m_weightDir[depth] * m_gSign * step;
    if ((!first.Fits && fitsTrend <= 0) || (!first.Beats && beatsTrend <= 0)) {
        return 0;
    }
    // The tests that fail here turn true further on and then stay true: find where, then
    // check that the others still hold there (once false they stay false).
    const auto failingHold = [&](const Probe& p) {
        return (first.Fits || p.Fits) && (first.Beats || p.Beats);
    };
    Position a = 0, b = (end - start) * step;
    if (!failingHold(ProbeChild(depth, prefix, end))) {
        return 0;
    }
    while (b - a > 1) {
        const Position mid = a + (b - a) / 2;
        (failingHold(ProbeChild(depth, prefix, start + mid * step)) ? b : a) = mid;
    }
    const Position n = start + b * step;
    const Probe p = ProbeChild(depth, prefix, n);
    return p.Fits && p.Beats ? n : 0;
}

// The combinations of the subtree at row `depth` with the counts of that row from `from`
// on, in the literal order, skipping what (T) allows.
void FastSearch::SearchRow(int depth, Extended prefix, Position from) {
    if (depth == m_tableDepth && from == m_lo[depth] && SearchTableNode(prefix)) {
        return;
    }
    const Position end = m_hi[depth];
    Position cur = from;
    while (cur <= end) {
        if (m_replaySeen && !(m_failedTry[depth] == std::pair{m_version, prefix}) &&
            TryReplayRun(depth, prefix, cur)) {
            return;
        }
        const Position n = FirstPromising(depth, prefix, cur, end, 1);
        if (n == 0) {
            return;
        }
        m_n[depth] = static_cast<std::int32_t>(n);
        const Extended total = Extend(prefix, depth, n);
        if (depth + 1 < m_k) {
            SearchRow(depth + 1, total, m_lo[depth + 1]);
            cur = n + 1;
        } else {
            cur = OfferLeaf(prefix, n, total);
        }
    }
}

// Offers the combination with last count n (it fits and beats theta) and returns the next
// count to look at: past the run of equal weights it starts when it was a replay (R), or
// the start of the closing chain of new bests (C).
Position FastSearch::OfferLeaf(Extended prefix, Position n, Extended total) {
    const int row = m_k - 1;
    const double weight = Weight(total);
    const Extended ratio = Ratio(weight);
    const auto [slot, replay] = Offer(ratio);
    UpdateThreshold();
    m_replaySeen = replay;
    if (!replay) {
        return ChainStart(prefix, n + 1);
    }
    // Equal weights give equal ratios; by (M) they follow n without a gap.
    Position a = n, b = m_hi[row] + 1;
    while (b - a > 1) {
        const Position mid = a + (b - a) / 2;
        (Weight(Extend(prefix, row, mid)) == weight ? a : b) = mid;
    }
    return std::max(n + 1, a - 4 + slot);
}

// Where the rest of the last row's loop from `from` on can start by (C): `from` itself
// unless the loop closes with a chain of five new bests.
Position FastSearch::ChainStart(Extended prefix, Position from) const {
    const int row = m_k - 1;
    const Position end = m_hi[row];
    if (m_weightDir[row] * m_gSign <= 0 || end - from < 8) {
        return from;
    }
    const auto weightAt = [&](Position n) { return Weight(Extend(prefix, row, n)); };
    // The last fitting count: the fit test is monotone in the count (M).
    Position t = end;
    if (weightAt(end) > m_uw) {
        if (!(m_weightDir[row] > 0) || weightAt(from) > m_uw) {
            return from;
        }
        Position a = from, b = end;
        while (b - a > 1) {
            const Position mid = a + (b - a) / 2;
            (weightAt(mid) > m_uw ? b : a) = mid;
        }
        t = a;
    }
    if (t - 5 < from || weightAt(t - 4) > m_uw) {
        return from;
    }
    Extended best = std::max(static_cast<Extended>(m_ranking.BestRatio),
                             static_cast<Extended>(static_cast<double>(Ratio(weightAt(t - 5)))));
    for (Position n = t - 4; n <= t; ++n) {
        const Extended ratio = Ratio(weightAt(n));
        if (!(ratio > best)) {
            return from;
        }
        best = static_cast<double>(ratio);
    }
    return t - 4;
}

// When every change the counts from `from` on can make is a replay at one slot (R), offers
// only the last ones, found backwards, and returns true.
bool FastSearch::TryReplayRun(int depth, Extended prefix, Position from) {
    const Position end = m_hi[depth];
    const Extended bound =
        std::max(BoundOf(ProbeChild(depth, prefix, from)), BoundOf(ProbeChild(depth, prefix, end)));
    if (!(bound > m_theta)) {
        return false;
    }
    const int slot = ReplaySlot(bound);
    if (slot < 0 && m_watch.Units() >= m_mixedRetryAt[depth] && KeepsTextsMixed(bound)) {
        if (ReplayMixedRun(depth, prefix, from)) {
            return true;
        }
        // Its new bests lie far back or nowhere: the backward searches would cost more than
        // the run itself. Not again at this depth until the work so far has doubled.
        m_mixedRetryAt[depth] = 2 * m_watch.Units();
    }
    if (slot < 0) {
        // The bound of the rest of this loop hardly falls as it goes on, so another try
        // waits for the ranking to change.
        m_failedTry[depth] = {m_version, prefix};
        return false;
    }
    std::array<Counts, 5> found;
    int count = 0;
    CollectLast(depth, prefix, from, end, 5 - slot, found, count);
    for (int i = count - 1; i >= 0; --i) {
        m_n = found[i];
        Extended total = 0;
        for (int row = 0; row < m_k; ++row) {
            total = Extend(total, row, m_n[row]);
        }
        Offer(Ratio(Weight(total)));
        UpdateThreshold();
    }
    return true;
}

// Whether every ratio in (theta, bound] keeps BestRatio and all five texts, some as new
// bests and some in slot 2 (K): all five slots hold one text t of value theta below
// BestRatio, and bound lies above BestRatio and rounds to it.
bool FastSearch::KeepsTextsMixed(Extended bound) const {
    if (m_filled < 5 || m_gSign < 0) {
        return false;
    }
    const auto& slots = m_ranking.Slots;
    const Extended best = m_ranking.BestRatio;
    if (!(m_theta < best) || !(bound > best) || static_cast<double>(bound) != m_ranking.BestRatio) {
        return false;
    }
    for (int j = 1; j < 5; ++j) {
        if (slots[j].RatioText != slots[0].RatioText || m_values[j] != m_theta) {
            return false;
        }
    }
    return FixedText(m_theta, FixedPattern::Four) == slots[0].RatioText;
}

// Offers, of the rest of row `depth`'s loop from `from` on, only its last four changing
// combinations and its last five new bests, in the literal order (K). Both are collected
// before anything is offered, within kCollectBudget units of work; past it nothing is
// offered and false is returned, the ranking as it was.
bool FastSearch::ReplayMixedRun(int depth, Extended prefix, Position from) {
    const Position end = m_hi[depth];
    m_collectLimit = m_watch.Units() + kCollectBudget;
    std::array<Counts, 10> found;
    int count = 0;
    std::array<Counts, 5> part;
    CollectLast(depth, prefix, from, end, 4, part, count);
    std::copy(part.begin(), part.begin() + count, found.begin());
    const double beatWeight = m_beatWeight;
    m_beatWeight = BeatWeightFor(m_ranking.BestRatio);
    int bests = 0;
    CollectLast(depth, prefix, from, end, 5, part, bests);
    m_beatWeight = beatWeight;
    const bool withinBudget = m_watch.Units() <= m_collectLimit;
    m_collectLimit = kNoLimit;
    if (!withinBudget) {
        return false;
    }
    std::copy(part.begin(), part.begin() + bests, found.begin() + count);
    // Into the literal order, each combination once: at most nine of them.
    const int total = count + bests;
    for (int i = 1; i < total; ++i) {
        for (int j = i; j > 0 && found[j] < found[j - 1]; --j) {
            std::swap(found[j], found[j - 1]);
        }
    }
    for (int i = 0; i < total; ++i) {
        if (i > 0 && found[i] == found[i - 1]) {
            continue;
        }
        m_n = found[i];
        Extended sum = 0;
        for (int row = 0; row < m_k; ++row) {
            sum = Extend(sum, row, m_n[row]);
        }
        Offer(Ratio(Weight(sum)));
        UpdateThreshold();
    }
    return true;
}

// The slot (0 to 4) at which every ratio in (theta, bound] makes a replay, or -1.
int FastSearch::ReplaySlot(Extended bound) const {
    if (m_filled < 5) {
        return -1;
    }
    const auto& slots = m_ranking.Slots;
    const Extended best = m_ranking.BestRatio;
    if (bound > best) {
        // New bests that keep BestRatio: every ratio in (best, bound] rounds to best.
        if (m_theta != best || static_cast<double>(bound) != m_ranking.BestRatio) {
            return -1;
        }
        for (int j = 1; j < 5; ++j) {
            if (slots[j].RatioText != slots[0].RatioText) {
                return -1;
            }
        }
        return 0;
    }
    // Below BestRatio: the slot s whose value is theta takes every ratio in (theta, bound]
    // when the slots above it are not below bound, and (F) gives every such ratio the text
    // that slots s to 5 all hold.
    int s = 1;
    while (s < 5 && m_values[s] != m_theta) {
        if (m_values[s] < bound) {
            return -1;
        }
        ++s;
    }
    if (s == 5) {
        return -1;
    }
    const std::string& text = slots[s].RatioText;
    for (int j = s + 1; j < 5; ++j) {
        if (slots[j].RatioText != text) {
            return -1;
        }
    }
    if (FixedText(m_values[s], FixedPattern::Four) != text ||
        FixedText(bound, FixedPattern::Four) != text) {
        return -1;
    }
    return s;
}

// The last `needed` changing combinations of the counts from..to of row `depth`, newest
// first, searched backwards with theta fixed.
void FastSearch::CollectLast(int depth, Extended prefix, Position from, Position to, int needed,
                             std::array<Counts, 5>& found, int& count) {
    Position cur = to;
    while (cur >= from && count < needed && m_watch.Units() <= m_collectLimit) {
        const Position n = FirstPromising(depth, prefix, cur, from, -1);
        if (n == 0) {
            return;
        }
        m_n[depth] = static_cast<std::int32_t>(n);
        if (depth + 1 < m_k) {
            CollectLast(depth + 1, Extend(prefix, depth, n), m_lo[depth + 1], m_hi[depth + 1],
                        needed, found, count);
        } else {
            found[count++] = m_n;
        }
        cur = n - 1;
    }
}

void FastSearch::BuildTable() {
    m_tableBuilt = true;
    const int first = m_tableDepth;
    Counts counts{};
    for (int i = first; i < m_k; ++i) {
        counts[i] = static_cast<std::int32_t>(m_lo[i]);
    }
    for (std::uint32_t index = 0;; ++index) {
        Extended sum = m_w[first] * static_cast<Extended>(counts[first]);
        for (int i = first + 1; i < m_k; ++i) {
            sum += m_w[i] * static_cast<Extended>(counts[i]);
        }
        m_table.push_back({sum, index});
        m_watch.Tick();
        int i = m_k - 1;
        while (i >= first && counts[i] == m_hi[i]) {
            counts[i] = static_cast<std::int32_t>(m_lo[i]);
            --i;
        }
        if (i < first) {
            break;
        }
        ++counts[i];
    }
    // Sorted in pieces and merged, so that the stop request is seen between them.
    const auto bySum = [](const TableEntry& a, const TableEntry& b) { return a.Sum < b.Sum; };
    constexpr std::size_t kPiece = 4096;
    const std::size_t size = m_table.size();
    for (std::size_t at = 0; at < size; at += kPiece) {
        const auto first = m_table.begin() + static_cast<std::ptrdiff_t>(at);
        const std::size_t piece = std::min(kPiece, size - at);
        std::sort(first, first + static_cast<std::ptrdiff_t>(piece), bySum);
        m_watch.Tick(8 * piece);
    }
    for (std::size_t piece = kPiece; piece < size; piece *= 2) {
        for (std::size_t at = 0; at + piece < size; at += 2 * piece) {
            const auto first = m_table.begin() + static_cast<std::ptrdiff_t>(at);
            const auto middle = first + static_cast<std::ptrdiff_t>(piece);
            const auto last = first + static_cast<std::ptrdiff_t>(std::min(2 * piece, size - at));
            std::inplace_merge(first, middle, last, bySum);
            m_watch.Tick(static_cast<std::uint64_t>(last - first));
        }
    }
    m_sums.reserve(m_table.size());
    for (const TableEntry& entry : m_table) {
        m_sums.push_back(static_cast<double>(entry.Sum));
    }
}

// The first position whose sum is not below `value` (strict) or above it (not strict),
// searched outwards from `hint`: sibling nodes ask for nearby positions.
std::size_t FastSearch::Gallop(Extended target, bool strict, std::size_t hint) const {
    const double value = static_cast<double>(target);
    const std::size_t size = m_sums.size();
    const auto before = [&](std::size_t i) {
        return strict ? m_sums[i] < value : !(value < m_sums[i]);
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

// Searches the node at the table's depth with the table (L); returns false when the plain
// loop is to search it instead.
bool FastSearch::SearchTableNode(Extended prefix) {
    const Extended low = Corner(prefix, m_tableDepth, m_lowCorner.data());
    const Extended high = Corner(prefix, m_tableDepth, m_highCorner.data());
    const Probe node = ProbeTotals(low, high);
    if (!node.Fits || !node.Beats) {
        return true;
    }
    // A node whose combinations all fit is bounded exactly by its corners already.
    if (!(std::max(Weight(low), Weight(high)) > m_uw)) {
        return false;
    }
    if (!m_tableBuilt) {
        // Sorting a large table costs as much as searching a few nodes for every 32 of its
        // entries in the plain loop: build it once that many nodes show they need it.
        if (m_tableSize > 4096 && ++m_tableVisits * 32 < m_tableSize) {
            return false;
        }
        BuildTable();
    }
    const auto probe = [&](const TableEntry& entry) {
        const Extended mid = prefix + entry.Sum;
        return ProbeTotals(mid - m_slack, mid + m_slack);
    };
    // Along the sorted sums the fit test turns false where WPW > 0 and true where WPW < 0;
    // the bound test turns true where the ratio rises with the total.
    const int weightDir = SignOf(m_wpw);
    auto begin = m_table.begin(), end = m_table.end();
    if (m_sumWindow) {
        // The entries that may reach into [m_sumBeat, m_sumFit]: an entry above
        // m_sumFit - P + 4E has S >= P + q - E > m_sumFit, and one below m_sumBeat - P - 4E
        // has S < m_sumBeat; the roundings of the differences (2^-64 of at most 9 M where
        // an entry can come near them) stay below the 3E left over.
        const Extended margin = 4 * m_slack;
        m_lowHint = Gallop(m_sumBeat - prefix - margin, true, m_lowHint);
        m_highHint = Gallop(m_sumFit - prefix + margin, false, m_highHint);
        begin = m_table.begin() + static_cast<std::ptrdiff_t>(m_lowHint);
        end = m_table.begin() + static_cast<std::ptrdiff_t>(std::max(m_lowHint, m_highHint));
        if (begin == end) {
            return true;
        }
    } else if (weightDir > 0) {
        end = std::partition_point(begin, end, [&](const TableEntry& e) { return probe(e).Fits; });
    } else if (weightDir < 0) {
        begin =
            std::partition_point(begin, end, [&](const TableEntry& e) { return !probe(e).Fits; });
    }
    if (begin == end) {
        return true;
    }
    const int ratioDir = m_sumWindow ? 0 : weightDir * m_gSign;
    if (ratioDir > 0) {
        begin =
            std::partition_point(begin, end, [&](const TableEntry& e) { return !probe(e).Beats; });
    } else if (ratioDir < 0) {
        end = std::partition_point(begin, end, [&](const TableEntry& e) { return probe(e).Beats; });
    }
    if (begin == end) {
        return true;
    }
    if (!m_sumWindow && (!probe(*begin).Fits || !probe(*begin).Beats)) {
        return true;  // constant tests
    }
    if (end - begin > kListLimit) {
        return false;
    }

    std::array<std::uint32_t, kListLimit> run;
    const auto count = static_cast<std::size_t>(end - begin);
    for (std::size_t i = 0; i < count; ++i) {
        run[i] = begin[i].Index;
    }
    std::sort(run.begin(), run.begin() + count);  // the literal order
    const Extended theta = m_theta;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t index = run[i];
        for (int row = m_k - 1; row >= m_tableDepth; --row) {
            const auto span = static_cast<std::uint32_t>(m_hi[row] - m_lo[row] + 1);
            m_n[row] = static_cast<std::int32_t>(m_lo[row] + index % span);
            index /= span;
        }
        Extended total = prefix;
        for (int row = m_tableDepth; row < m_k; ++row) {
            total = Extend(total, row, m_n[row]);
        }
        m_watch.Tick();
        const double weight = Weight(total);
        if (weight > m_uw) {
            continue;
        }
        const Extended ratio = Ratio(weight);
        if (!(ratio > m_theta)) {
            continue;
        }
        Offer(ratio);
        UpdateThreshold();
        if (m_theta < theta) {
            Resume(m_tableDepth, prefix, m_n);
            return true;
        }
    }
    return true;
}

// Goes on with the literal order inside the node at `depth` after the combination `counts`.
void FastSearch::Resume(int depth, Extended prefix, const Counts& counts) {
    std::array<Extended, 5> prefixes{};
    prefixes[depth] = prefix;
    for (int row = depth; row + 1 < m_k; ++row) {
        prefixes[row + 1] = Extend(prefixes[row], row, counts[row]);
    }
    m_n = counts;
    SearchRow(m_k - 1, prefixes[m_k - 1], counts[m_k - 1] + 1);
    for (int row = m_k - 2; row >= depth; --row) {
        SearchRow(row, prefixes[row], counts[row] + 1);
    }
}

// The weight where the ratio passes `threshold` (see m_beatWeight).
double FastSearch::BeatWeightFor(Extended threshold) const {
    // Start next to threshold * G and step to the boundary, a few doubles away at most.
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double inward = m_gSign > 0 ? -kInfinity : kInfinity;
    double weight = static_cast<double>(threshold * m_g);
    while (Ratio(weight) > threshold) {
        weight = std::nextafter(weight, inward);
    }
    while (!(Ratio(weight) > threshold)) {
        weight = std::nextafter(weight, -inward);
    }
    return weight;
}

void FastSearch::UpdateThreshold() {
    const auto& slots = m_ranking.Slots;
    m_theta = m_ranking.BestRatio;
    m_filled = slots[0].IsEmpty() ? 0 : 1;
    for (int j = 1; j < 5 && !slots[j].IsEmpty(); ++j) {
        m_theta = std::min(m_theta, m_values[j]);
        m_filled = j + 1;
    }
    m_uniform = m_filled == 5;
    for (int j = 1; j < 5 && m_uniform; ++j) {
        m_uniform = slots[j].RatioText == slots[0].RatioText;
    }
    if (m_uniform && m_uniformText != slots[0].RatioText) {
        m_uniformText = slots[0].RatioText;
        m_textLow = 1;
        m_textHigh = 0;
        FormatsToUniformText(m_values[1]);
    }
    if (m_theta == m_thresholdOf) {
        return;
    }
    m_thresholdOf = m_theta;
    m_beatWeight = BeatWeightFor(m_theta);
    if (!m_sumWindow) {
        return;
    }
    const Extended beat = m_beatWeight / m_wpw;
    m_sumBeat = std::fabs(m_beatWeight) >= 1e-290 ? beat - std::ldexp(std::fabs(beat), -50)
                                                  : -std::numeric_limits<Extended>::infinity();
}

// Offers the current combination, whose ratio exceeds theta, to the ranking; returns the
// slot that took it and whether BestRatio and all five texts stayed as they were (a replay,
// (R)).
FastSearch::Change FastSearch::Offer(Extended ratio) {
    m_watch.Tick(4);
    ++m_offers;
    auto& slots = m_ranking.Slots;
    if (m_uniform) {
        // All five texts are one text t of value v. A ratio above BestRatio is a new best
        // formatted from its double; one at most BestRatio exceeds theta = v and goes to
        // slot 2. When that text is t again, the change only moves counts.
        const bool best = ratio > static_cast<Extended>(m_ranking.BestRatio);
        const double stored = static_cast<double>(ratio);
        if (FormatsToUniformText(best ? static_cast<Extended>(stored) : ratio)) {
            const int slot = best ? 0 : 1;
            for (int m = 4; m > slot; --m) {
                slots[m].CountsText = std::move(slots[m - 1].CountsText);
                m_slotCounts[m] = m_slotCounts[m - 1];
                m_countsPending[m] = m_countsPending[m - 1];
            }
            m_slotCounts[slot] = m_n;
            m_countsPending[slot] = true;
            const bool kept = !best || stored == m_ranking.BestRatio;
            if (best) {
                m_ranking.BestRatio = stored;
            }
            if (!kept) {
                ++m_version;
            }
            return {slot, kept};
        }
    }
    WriteCountsTexts();
    const double bestBefore = m_ranking.BestRatio;
    // The texts from the slot taken on move down by one place, so they all stay as they
    // were exactly when the new text and the old ones from there to slot 5 are one text:
    // one value, texts of one pattern being equal exactly when their values are.
    const bool lastFilled = !slots[4].IsEmpty();
    const Extended lastValue = m_values[4];
    const int slot = RankCandidate(m_ranking, m_slotValues, ratio, m_n.data(), m_k);
    bool kept = m_ranking.BestRatio == bestBefore && lastFilled && m_values[slot] == lastValue;
    for (int j = slot + 1; j < 5 && kept; ++j) {
        kept = m_values[j] == lastValue;
    }
    if (!kept) {
        ++m_version;
    }
    return {slot, kept};
}

// Whether FixedText gives the value the slots' one text, known by (F) from the values
// between two that were formatted.
bool FastSearch::FormatsToUniformText(Extended value) {
    if (m_textLow <= value && value <= m_textHigh) {
        return true;
    }
    if (FixedText(value, FixedPattern::Four) != m_uniformText) {
        return false;
    }
    if (m_textLow > m_textHigh) {
        m_textLow = m_textHigh = value;
    } else {
        m_textLow = std::min(m_textLow, value);
        m_textHigh = std::max(m_textHigh, value);
    }
    return true;
}

void FastSearch::WriteCountsTexts() {
    for (int j = 0; j < 5; ++j) {
        if (!m_countsPending[j]) {
            continue;
        }
        m_ranking.Slots[j].CountsText = CountsText(m_slotCounts[j].data(), m_k);
        m_countsPending[j] = false;
    }
}

}  // namespace

PlanRanking PrunedPlanSearch(const PlanSearchInput& input, const SearchControl& control,
                             std::uint64_t budget, double& reported, SearchCost& cost) {
    FastSearch search(input, control, budget, reported);
    try {
        PlanRanking ranking = search.Run();
        cost.Units += search.Cost().Units;
        cost.Offers += search.Cost().Offers;
        reported = search.Reported();
        return ranking;
    } catch (const SearchBudgetSpent&) {
        cost.Units += search.Cost().Units;
        cost.Offers += search.Cost().Offers;
        reported = search.Reported();
        throw;
    }
}

}  // namespace slivra
