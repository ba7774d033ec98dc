#include "calc/search/PrunedPlanSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "calc/number/Arithmetic.h"
#include "calc/number/Errors.h"
#include "calc/number/NumberText.h"
#include "calc/search/PlanSearch.h"
#include "calc/search/RankingState.h"
#include "calc/search/SearchBox.h"
#include "calc/search/SearchWatch.h"
#include "calc/search/SuffixTable.h"

// The pruned plan search. It visits the combinations in the literal search's order, but
// skips every run of combinations that provably leaves the ranking as it is, and offers only
// the last few of a run that provably repeats one change. Each skip rests on a fact of the
// search's map (calc/search/README.md), where it is proved; in one line each:
//
// MONOTONE: S, CW and the ratio are monotone in every count, so a box of counts is bounded
//     by its two corners.
// THRESHOLD: a combination changes the ranking exactly when it fits and its ratio exceeds
//     theta = min(BestRatio, the values of the filled slots 2 to 5).
// REPLAY: of a run whose every change is a replay at slot s, only the last 6 - s count.
// CHAIN: a loop whose last five fitting counts are five new bests in a row jumps to them.
// MIXED-RUN: of a run whose changes keep BestRatio and every text, only its last four changes
//     and its last five new bests count.
// SUFFIX-TABLE (SuffixTable.cpp): under a node, the sorted sums of the last rows hold the
//     combinations that may fit and beat theta in one run.
// SUM-WINDOW: where WPW > 0, G > 0 and the weights are normal, that run lies between two
//     totals, UW / WPW (1 + 2^-50) and the beat weight / WPW (1 - 2^-50).
// LATTICE-CAP (SearchBox.cpp): no fitting combination weighs more than the cap, which
//     replaces UsableWeight in the bounds.
// ONE-TEXT (RankingState.cpp): while five slots hold one text, the ranking state makes the
//     changes that keep it without formatting.
// TEXT-BETWEEN (RankingState.cpp): a value between two that give one four-decimal text gives
//     it too.
// CORNER-OVERFLOW: the literal search raises EOverflow exactly when a corner of the full box
//     does, so after the corners no operation can overflow and plain extended arithmetic
//     gives the checked operations' values. A master weight of 0 or a quantity that is not
//     finite goes to the literal search, whose first fault is the one to raise.

namespace slivra {
namespace {

using Position = std::int64_t;  // a count, or one past 2147483647 without overflow

int SignOf(Extended value) { return (value > 0) - (value < 0); }

class PrunedPlanSearchRun {
  public:
    PrunedPlanSearchRun(const PlanSearchInput& input, const SearchControl& control,
                        const SearchPaths& paths, std::uint64_t budget, double reported,
                        std::uint64_t unitsBefore)
        : m_input(input),
          m_control(control),
          m_paths(paths),
          m_k(input.RowCount),
          m_watch(
              control,
              [this] { return LiteralPosition(m_n.data(), m_box.Lo.data(), m_box.Hi.data(), m_k); },
              budget, reported, unitsBefore) {}

    PlanRanking Run();
    SearchCost Cost() const { return {m_watch.Units(), m_offers}; }
    double Reported() const { return m_watch.Reported(); }

  private:
    struct Probe {
        bool Fits;     // some combination of the subtree may fit
        bool Beats;    // its bound exceeds the threshold of the beat weight probed with
        double Least;  // the subtree's CandidateWeights lie between these two
        double Most;
    };
    using Counts = RankingState::Counts;

    Extended Extend(Extended prefix, int row, Position count) const {
        const Extended term = m_box.Widths[row] * static_cast<Extended>(count);
        return row == 0 ? term : prefix + term;
    }
    Extended Corner(Extended total, int fromRow, const Position* counts) const {
        for (int i = fromRow; i < m_k; ++i) {
            total = Extend(total, i, counts[i]);
        }
        return total;
    }
    double Weight(Extended total) const { return WeightOf(m_box, total); }
    Extended Ratio(double weight) const { return m_state->Ratio(weight); }

    bool CheckCornersAndClip();
    void CapWeight();
    Probe ProbeChild(int depth, Extended prefix, Position n, double beatWeight) const;
    Probe ProbeTotals(Extended low, Extended high, double beatWeight) const;
    Extended BoundOf(const Probe& probe) const;
    Extended SumBeat(double beatWeight) const;
    bool SearchTableNode(Extended prefix);
    void Resume(int depth, Extended prefix, const Counts& counts);
    Position FirstPromising(int depth, Extended prefix, Position start, Position end, int step,
                            double beatWeight) const;
    void SearchRow(int depth, Extended prefix, Position from);
    Position OfferLeaf(Extended prefix, Position n, Extended total);
    Position ChainStart(Extended prefix, Position from) const;
    bool TryReplayRun(int depth, Extended prefix, Position from);
    int ReplaySlot(Extended bound) const;
    bool KeepsTextsMixed(Extended bound) const;
    bool ReplayMixedRun(int depth, Extended prefix, Position from);
    void CollectLast(int depth, Extended prefix, Position from, Position to, int needed,
                     double beatWeight, std::array<Counts, 5>& found, int& count);
    RankingState::Change Offer(Extended ratio);

    const PlanSearchInput& m_input;
    const SearchControl& m_control;
    const SearchPaths m_paths;
    const int m_k;
    // Counts the work: a probe is one unit, a table entry one, an offer four.
    mutable SearchWatch m_watch;
    // The rows, their corners, WeightPerWidth and UsableWeight, read in place; set once the
    // corners are checked.
    SearchBox m_box;
    std::uint64_t m_offers = 0;  // combinations offered to the ranking
    // Where a backward collection gives up (MIXED-RUN), and per row when a mixed run is tried
    // again.
    static constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();
    static constexpr std::uint64_t kCollectBudget = 20000;
    std::uint64_t m_collectLimit = kNoLimit;
    std::array<std::uint64_t, 6> m_mixedRetryAt{};
    double m_cap = 0;  // no fitting combination weighs more (LATTICE-CAP)
    int m_gSign = 1;
    std::array<int, 5> m_weightDir{};  // direction of CW in each row's count

    // The ranking with its threshold, from when the box is known.
    std::optional<RankingState> m_state;
    Counts m_n{};

    // The suffix table (SUFFIX-TABLE), where the box has one; built when first needed.
    std::optional<SuffixTable> m_table;
    // Where WPW > 0, G > 0 and the weights are normal doubles, the totals past which no
    // combination fits, and below which none beats theta (SUM-WINDOW).
    bool m_sumWindow = false;
    Extended m_sumFit = 0;
    bool m_replaySeen = false;
    // Per row, when and where a try last failed; one entry more than rows, which the
    // compiler cannot tell the recursion never reaches.
    std::array<std::pair<std::uint64_t, Extended>, 6> m_failedTry{};
};

PlanRanking PrunedPlanSearchRun::Run() {
    if (m_k <= 0) {
        return {};
    }
    for (int i = 0; i < m_k; ++i) {
        if (m_input.Counts[i] < 1) {
            return {};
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
        return {};
    }
    // Two rows are searched by bisection alone; more may have a suffix table (SUFFIX-TABLE).
    if (m_paths.Uses(Shortcut::SuffixTable)) {
        m_table = SuffixTable::For(m_box);
    }
    m_state.emplace(m_k, static_cast<Extended>(m_input.MasterWeight),
                    m_paths.Uses(Shortcut::OneText));
    CapWeight();
    constexpr double kNormal = 1e-290;
    m_sumWindow = m_paths.Uses(Shortcut::SumWindow) && m_table && m_box.WeightPerWidth > 0 &&
                  m_gSign > 0 && std::fabs(m_box.UsableWeight) >= kNormal;
    if (m_sumWindow) {
        const Extended fit = m_box.UsableWeight / m_box.WeightPerWidth;
        m_sumFit = fit + std::ldexp(std::fabs(fit), -50);
    }
    SearchRow(0, 0, m_box.Lo[0]);
    return m_state->Ranking();
}

// Raises what the literal search raises and narrows the rows (SearchBox.h); returns false
// when no combination fits at all.
bool PrunedPlanSearchRun::CheckCornersAndClip() {
    const std::optional<SearchBox> box = ClipSearchBox(m_input);
    if (!box) {
        return false;
    }
    m_box = *box;
    m_gSign = m_input.MasterWeight > 0 ? 1 : -1;
    const int wpwSign = SignOf(m_box.WeightPerWidth);
    for (int i = 0; i < m_k; ++i) {
        m_weightDir[i] = SignOf(m_box.Widths[i]) * wpwSign;
    }
    return true;
}

// The weight cap of the lattice (LATTICE-CAP), where the widths lie on one.
void PrunedPlanSearchRun::CapWeight() {
    m_cap = m_gSign < 0 || !m_paths.Uses(Shortcut::LatticeCap) ? m_box.UsableWeight
                                                               : LatticeWeightCap(m_box);
}

// Bounds for the subtree below count n of row `depth` (for the last row, the combination
// itself), from its two corners by MONOTONE, tested against a beat weight by THRESHOLD.
PrunedPlanSearchRun::Probe PrunedPlanSearchRun::ProbeChild(int depth, Extended prefix, Position n,
                                                           double beatWeight) const {
    const Extended total = Extend(prefix, depth, n);
    const Extended low = Corner(total, depth + 1, m_box.LowCorner.data());
    return ProbeTotals(low,
                       depth + 1 == m_k ? low : Corner(total, depth + 1, m_box.HighCorner.data()),
                       beatWeight);
}

// Bounds for the combinations whose totals lie between `low` and `high`; they beat the
// threshold whose beat weight this is (RankingState.h) where their bound exceeds it.
PrunedPlanSearchRun::Probe PrunedPlanSearchRun::ProbeTotals(Extended low, Extended high,
                                                            double beatWeight) const {
    m_watch.Tick();
    const double a = Weight(low), b = Weight(high);
    const double least = std::min(a, b), most = std::max(a, b);
    const bool beats = m_gSign > 0 ? !(std::min(most, m_cap) < beatWeight) : !(least > beatWeight);
    return {!(least > m_box.UsableWeight), beats, least, most};
}

// No fitting combination of the probed subtree has a higher ratio than this.
Extended PrunedPlanSearchRun::BoundOf(const Probe& probe) const {
    return m_gSign > 0 ? Ratio(std::min(probe.Most, m_cap)) : Ratio(probe.Least);
}

// The first count from `start` towards `end` (step +1 or -1, both inclusive) whose subtree
// may hold a change, or 0. By MONOTONE both tests of a probe are monotone in the count: the fit
// test turns false where CW rises, the bound test turns true where the ratio rises.
Position PrunedPlanSearchRun::FirstPromising(int depth, Extended prefix, Position start,
                                             Position end, int step, double beatWeight) const {
    if ((end - start) * step < 0) {
        return 0;
    }
    const Probe first = ProbeChild(depth, prefix, start, beatWeight);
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
    if (!failingHold(ProbeChild(depth, prefix, end, beatWeight))) {
        return 0;
    }
    while (b - a > 1) {
        const Position mid = a + (b - a) / 2;
        (failingHold(ProbeChild(depth, prefix, start + mid * step, beatWeight)) ? b : a) = mid;
    }
    const Position n = start + b * step;
    const Probe p = ProbeChild(depth, prefix, n, beatWeight);
    return p.Fits && p.Beats ? n : 0;
}

// The combinations of the subtree at row `depth` with the counts of that row from `from`
// on, in the literal order, skipping what THRESHOLD allows.
void PrunedPlanSearchRun::SearchRow(int depth, Extended prefix, Position from) {
    if (m_table && depth == m_table->FirstRow() && from == m_box.Lo[depth] &&
        SearchTableNode(prefix)) {
        return;
    }
    const Position end = m_box.Hi[depth];
    Position cur = from;
    while (cur <= end) {
        if (m_replaySeen && !(m_failedTry[depth] == std::pair{m_state->Version(), prefix}) &&
            TryReplayRun(depth, prefix, cur)) {
            return;
        }
        const Position n = FirstPromising(depth, prefix, cur, end, 1, m_state->BeatWeight());
        if (n == 0) {
            return;
        }
        m_n[depth] = static_cast<std::int32_t>(n);
        const Extended total = Extend(prefix, depth, n);
        if (depth + 1 < m_k) {
            SearchRow(depth + 1, total, m_box.Lo[depth + 1]);
            cur = n + 1;
        } else {
            cur = OfferLeaf(prefix, n, total);
        }
    }
}

// Offers the combination with last count n (it fits and beats theta) and returns the next
// count to look at: past the run of equal weights it starts when it was a replay (REPLAY), or
// the start of the closing chain of new bests (CHAIN).
Position PrunedPlanSearchRun::OfferLeaf(Extended prefix, Position n, Extended total) {
    const int row = m_k - 1;
    const double weight = Weight(total);
    const Extended ratio = Ratio(weight);
    const auto [slot, replay] = Offer(ratio);
    m_replaySeen = replay;
    if (!replay || !m_paths.Uses(Shortcut::Replays)) {
        return ChainStart(prefix, n + 1);
    }
    // Equal weights give equal ratios; by MONOTONE they follow n without a gap.
    Position a = n, b = m_box.Hi[row] + 1;
    while (b - a > 1) {
        const Position mid = a + (b - a) / 2;
        (Weight(Extend(prefix, row, mid)) == weight ? a : b) = mid;
    }
    return std::max(n + 1, a - 4 + slot);
}

// Where the rest of the last row's loop from `from` on can start by CHAIN: `from` itself
// unless the loop closes with a chain of five new bests.
Position PrunedPlanSearchRun::ChainStart(Extended prefix, Position from) const {
    const int row = m_k - 1;
    const Position end = m_box.Hi[row];
    if (!m_paths.Uses(Shortcut::Chains) || m_weightDir[row] * m_gSign <= 0 || end - from < 8) {
        return from;
    }
    const auto weightAt = [&](Position n) { return Weight(Extend(prefix, row, n)); };
    // The last fitting count: the fit test is monotone in the count (MONOTONE).
    Position t = end;
    if (weightAt(end) > m_box.UsableWeight) {
        if (!(m_weightDir[row] > 0) || weightAt(from) > m_box.UsableWeight) {
            return from;
        }
        Position a = from, b = end;
        while (b - a > 1) {
            const Position mid = a + (b - a) / 2;
            (weightAt(mid) > m_box.UsableWeight ? b : a) = mid;
        }
        t = a;
    }
    if (t - 5 < from || weightAt(t - 4) > m_box.UsableWeight) {
        return from;
    }
    Extended best = std::max(static_cast<Extended>(m_state->BestRatio()),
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

// When every change the counts from `from` on can make is a replay at one slot (REPLAY), offers
// only the last ones, found backwards, and returns true.
bool PrunedPlanSearchRun::TryReplayRun(int depth, Extended prefix, Position from) {
    const Position end = m_box.Hi[depth];
    const double beatWeight = m_state->BeatWeight();
    const Extended bound = std::max(BoundOf(ProbeChild(depth, prefix, from, beatWeight)),
                                    BoundOf(ProbeChild(depth, prefix, end, beatWeight)));
    if (!(bound > m_state->Theta())) {
        return false;
    }
    const int slot = m_paths.Uses(Shortcut::Replays) ? ReplaySlot(bound) : -1;
    if (slot < 0 && m_paths.Uses(Shortcut::MixedRuns) && m_watch.Units() >= m_mixedRetryAt[depth] &&
        KeepsTextsMixed(bound)) {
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
        m_failedTry[depth] = {m_state->Version(), prefix};
        return false;
    }
    std::array<Counts, 5> found;
    int count = 0;
    CollectLast(depth, prefix, from, end, 5 - slot, beatWeight, found, count);
    for (int i = count - 1; i >= 0; --i) {
        m_n = found[i];
        Extended total = 0;
        for (int row = 0; row < m_k; ++row) {
            total = Extend(total, row, m_n[row]);
        }
        Offer(Ratio(Weight(total)));
    }
    return true;
}

// Whether every ratio in (theta, bound] keeps BestRatio and all five texts, some as new
// bests and some in slot 2 (MIXED-RUN): all five slots hold one text t of value theta below
// BestRatio, and bound lies above BestRatio and rounds to it.
bool PrunedPlanSearchRun::KeepsTextsMixed(Extended bound) const {
    const RankingState& state = *m_state;
    if (state.Filled() < 5 || m_gSign < 0) {
        return false;
    }
    const Extended theta = state.Theta();
    const Extended best = state.BestRatio();
    if (!(theta < best) || !(bound > best) || static_cast<double>(bound) != state.BestRatio()) {
        return false;
    }
    for (int j = 1; j < 5; ++j) {
        if (state.RatioText(j) != state.RatioText(0) || state.Value(j) != theta) {
            return false;
        }
    }
    return FixedText(theta, FixedPattern::Four) == state.RatioText(0);
}

// Offers, of the rest of row `depth`'s loop from `from` on, only its last four changing
// combinations and its last five new bests, in the literal order (MIXED-RUN). Both are collected
// before anything is offered, within kCollectBudget units of work; past it nothing is
// offered and false is returned, the ranking as it was.
bool PrunedPlanSearchRun::ReplayMixedRun(int depth, Extended prefix, Position from) {
    const Position end = m_box.Hi[depth];
    m_collectLimit = m_watch.Units() + kCollectBudget;
    std::array<Counts, 10> found;
    int count = 0;
    std::array<Counts, 5> part;
    CollectLast(depth, prefix, from, end, 4, m_state->BeatWeight(), part, count);
    std::copy(part.begin(), part.begin() + count, found.begin());
    int bests = 0;
    CollectLast(depth, prefix, from, end, 5, m_state->BeatWeightFor(m_state->BestRatio()), part,
                bests);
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
    }
    return true;
}

// The slot (0 to 4) at which every ratio in (theta, bound] makes a replay, or -1.
int PrunedPlanSearchRun::ReplaySlot(Extended bound) const {
    const RankingState& state = *m_state;
    if (state.Filled() < 5) {
        return -1;
    }
    const Extended theta = state.Theta();
    const Extended best = state.BestRatio();
    if (bound > best) {
        // New bests that keep BestRatio: every ratio in (best, bound] rounds to best.
        if (theta != best || static_cast<double>(bound) != state.BestRatio()) {
            return -1;
        }
        for (int j = 1; j < 5; ++j) {
            if (state.RatioText(j) != state.RatioText(0)) {
                return -1;
            }
        }
        return 0;
    }
    // Below BestRatio: the slot s whose value is theta takes every ratio in (theta, bound]
    // when the slots above it are not below bound, and TEXT-BETWEEN gives every such ratio the text
    // that slots s to 5 all hold.
    int s = 1;
    while (s < 5 && state.Value(s) != theta) {
        if (state.Value(s) < bound) {
            return -1;
        }
        ++s;
    }
    if (s == 5) {
        return -1;
    }
    const std::string& text = state.RatioText(s);
    for (int j = s + 1; j < 5; ++j) {
        if (state.RatioText(j) != text) {
            return -1;
        }
    }
    if (FixedText(state.Value(s), FixedPattern::Four) != text ||
        FixedText(bound, FixedPattern::Four) != text) {
        return -1;
    }
    return s;
}

// The last `needed` changing combinations of the counts from..to of row `depth`, newest
// first, searched backwards with the threshold of this beat weight fixed.
void PrunedPlanSearchRun::CollectLast(int depth, Extended prefix, Position from, Position to,
                                      int needed, double beatWeight, std::array<Counts, 5>& found,
                                      int& count) {
    Position cur = to;
    while (cur >= from && count < needed && m_watch.Units() <= m_collectLimit) {
        const Position n = FirstPromising(depth, prefix, cur, from, -1, beatWeight);
        if (n == 0) {
            return;
        }
        m_n[depth] = static_cast<std::int32_t>(n);
        if (depth + 1 < m_k) {
            CollectLast(depth + 1, Extend(prefix, depth, n), m_box.Lo[depth + 1],
                        m_box.Hi[depth + 1], needed, beatWeight, found, count);
        } else {
            found[count++] = m_n;
        }
        cur = n - 1;
    }
}

// The least total that beats the threshold of this beat weight, less a margin (see
// m_sumWindow); no total where the beat weight is not a normal double.
Extended PrunedPlanSearchRun::SumBeat(double beatWeight) const {
    const Extended beat = beatWeight / m_box.WeightPerWidth;
    return std::fabs(beatWeight) >= 1e-290 ? beat - std::ldexp(std::fabs(beat), -50)
                                           : -std::numeric_limits<Extended>::infinity();
}

// Searches the node at the table's first row with the table (SUFFIX-TABLE); returns false when the
// plain loop is to search it instead.
bool PrunedPlanSearchRun::SearchTableNode(Extended prefix) {
    const int first = m_table->FirstRow();
    const Extended low = Corner(prefix, first, m_box.LowCorner.data());
    const Extended high = Corner(prefix, first, m_box.HighCorner.data());
    const double beatWeight = m_state->BeatWeight();
    const Probe node = ProbeTotals(low, high, beatWeight);
    if (!node.Fits || !node.Beats) {
        return true;
    }
    // A node whose combinations all fit is bounded exactly by its corners already.
    if (!(std::max(Weight(low), Weight(high)) > m_box.UsableWeight)) {
        return false;
    }
    if (!m_table->Demand(m_watch)) {
        return false;
    }
    SuffixTable::Query query;
    query.Prefix = prefix;
    if (m_sumWindow) {
        query.Totals = SuffixTable::Query::Window{SumBeat(beatWeight), m_sumFit};
    } else {
        // Along the sorted sums the fit test turns false where WPW > 0 and true where
        // WPW < 0; the bound test turns true where the ratio rises with the total.
        query.FitTurn = SignOf(m_box.WeightPerWidth);
        query.BeatTurn = query.FitTurn * m_gSign;
        query.Test = [&](Extended from, Extended to) {
            const Probe probe = ProbeTotals(from, to, beatWeight);
            return SuffixTable::TotalsTest{probe.Fits, probe.Beats};
        };
    }
    const SuffixTable::Run run = m_table->FindRun(query);
    if (run.Found == SuffixTable::Run::Kind::Empty) {
        return true;
    }
    if (run.Found == SuffixTable::Run::Kind::Long) {
        return false;
    }
    const Extended theta = m_state->Theta();
    for (std::size_t i = 0; i < run.Count; ++i) {
        m_table->CountsOf(run.Indices[i], m_n.data());
        Extended total = prefix;
        for (int row = first; row < m_k; ++row) {
            total = Extend(total, row, m_n[row]);
        }
        m_watch.Tick();
        const double weight = Weight(total);
        if (weight > m_box.UsableWeight) {
            continue;
        }
        const Extended ratio = Ratio(weight);
        if (!(ratio > m_state->Theta())) {
            continue;
        }
        Offer(ratio);
        if (m_state->Theta() < theta) {
            Resume(first, prefix, m_n);
            return true;
        }
    }
    return true;
}

// Goes on with the literal order inside the node at `depth` after the combination `counts`.
void PrunedPlanSearchRun::Resume(int depth, Extended prefix, const Counts& counts) {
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

// Offers the current combination, whose ratio exceeds theta, to the ranking: four units of
// work.
RankingState::Change PrunedPlanSearchRun::Offer(Extended ratio) {
    m_watch.Tick(4);
    ++m_offers;
    return m_state->Offer(ratio, m_n);
}

}  // namespace

PlanRanking PrunedPlanSearch(const PlanSearchInput& input, const SearchControl& control,
                             const SearchPaths& paths, std::uint64_t budget, double& reported,
                             SearchCost& cost) {
    PrunedPlanSearchRun search(input, control, paths, budget, reported, cost.Units);
    const auto account = [&] {
        cost.Units += search.Cost().Units;
        cost.Offers += search.Cost().Offers;
        reported = search.Reported();
    };
    try {
        PlanRanking ranking = search.Run();
        account();
        return ranking;
    } catch (const SearchBudgetSpent&) {
        account();
        throw;
    }
}

}  // namespace slivra
