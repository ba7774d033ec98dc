#include "calc/search/TopRanking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calc/number/NumberText.h"
#include "calc/search/SlabEnumerator.h"

// The ranking from the top. A record is a combination that the first rule takes (a new best).
// Each reading rests on a fact of the search's map (calc/search/README.md), where it is
// proved; in one line each:
//
// SLAB: for a double L, the records from the first fitting combination with a ratio above L
//     on are found by chasing among the fitting combinations above L alone.
// TEXT-UP: where the last five records share one text of value v and every fitting ratio
//     above v is a record, they are the ranking.
// TEXT-DOWN: where the best text rounds down, the last record and the last four combinations
//     after it above the text's value are the ranking.
// HIGH-SLOTS: the combinations above a double L whose text rounds down decide the slots whose
//     values reach L, and the last ones above the lower text fill the others.
//
// The slab enumerator lists grid totals; every combination it gives is checked with the
// literal arithmetic (total, weight, fit), which settles every boundary.

namespace slivra {
namespace {

using Counts = std::array<std::int64_t, 5>;

struct Unsettled {};

// The work of the whole attempt, and of one enumeration, before it gives up.
constexpr std::uint64_t kAttemptBudget = 1 << 23;
constexpr std::uint64_t kSlabBudget = 1 << 22;
// The most combinations listed near the top, and the fewest per record past which the records
// further down are chased instead.
constexpr std::size_t kSlabLimit = 1 << 16;
constexpr std::size_t kChaseFrom = 1024;
constexpr std::size_t kPerRecord = 512;

class TopRankingRun {
  public:
    TopRankingRun(const SearchBox& box, std::int32_t g, const WidthGrid& grid, SearchWatch& watch,
                  const SearchPaths& paths)
        : m_box(box),
          m_paths(paths),
          m_k(box.RowCount),
          m_g(g),
          m_grid(grid),
          m_watch(watch),
          m_budgetEnd(watch.Units() + kAttemptBudget) {}

    std::optional<PlanRanking> Run();
    TopRankingFact Fact() const { return m_fact; }

  private:
    struct Record {
        Counts N;
        double Best;  // BestRatio after it
        std::string Text;
    };
    struct Found {
        Counts N;
        Extended Ratio;
    };

    double WeightAt(const Counts& n) const;
    Extended RatioOf(const Counts& n) const;
    double BeatWeight(Extended threshold) const;
    bool Window(const Counts& lo, const Counts& hi, double least, double most,
                GridSlab& slab) const;
    bool HasPoint(const Counts& lo, const Counts& hi, double least);
    std::optional<Counts> Outermost(Counts lo, Counts hi, double least, bool last);
    std::optional<Counts> Next(const Counts& p, double least, bool after);
    std::optional<std::vector<Counts>> LastAfter(const Counts& p, double least, std::size_t count);
    bool List(double least, double most, std::vector<Found>& found);
    std::vector<Record> Chase(double threshold, double until);
    struct Tried {
        bool Down = false;
        bool High = false;
    };
    // last: no more records will be found.
    std::optional<PlanRanking> Decide(const std::vector<Record>& records, Tried& tried, bool last);
    std::string Counted(const Counts& n) const;
    std::optional<PlanRanking> TextDown(const Record& last);
    std::optional<PlanRanking> HighSlots(const Record& last);

    const SearchBox& m_box;
    const SearchPaths m_paths;
    const int m_k;
    const Extended m_g;
    const WidthGrid& m_grid;
    SearchWatch& m_watch;
    const std::uint64_t m_budgetEnd;
    TopRankingFact m_fact = TopRankingFact::None;
};

// CandidateWeight as the literal search forms it.
double TopRankingRun::WeightAt(const Counts& n) const {
    return WeightOf(m_box, TotalAt(m_box, n.data()));
}

Extended TopRankingRun::RatioOf(const Counts& n) const {
    return static_cast<Extended>(WeightAt(n)) / m_g;
}

// The counts as the ranking takes them: every count of the box lies below 2^31.
std::array<std::int32_t, 5> Narrowed(const Counts& n) {
    std::array<std::int32_t, 5> counts{};
    for (int i = 0; i < 5; ++i) {
        counts[i] = static_cast<std::int32_t>(n[i]);
    }
    return counts;
}

std::string TopRankingRun::Counted(const Counts& n) const {
    return CountsText(Narrowed(n).data(), m_k);
}

double TopRankingRun::BeatWeight(Extended threshold) const {
    return slivra::BeatWeight(threshold, m_g);
}

// The grid totals of the box lo..hi whose combinations may weigh from least to most:
// false where none can.
bool TopRankingRun::Window(const Counts& lo, const Counts& hi, double least, double most,
                           GridSlab& slab) const {
    slab.RowCount = m_k;
    std::int64_t low = 0, high = 0;
    for (int i = 0; i < m_k; ++i) {
        const std::int64_t unit = m_grid.Units[i];
        slab.Units[i] = unit;
        slab.Lo[i] = lo[i];
        slab.Hi[i] = hi[i];
        low += std::min(unit * lo[i], unit * hi[i]);
        high += std::max(unit * lo[i], unit * hi[i]);
    }
    const auto weightAt = [&](Extended total) { return WeightOf(m_box, total); };
    // The first N whose combinations can reach `least`, the last whose can stay within `most`.
    if (weightAt(HighTotal(m_grid, high)) < least || weightAt(LowTotal(m_grid, low)) > most) {
        return false;
    }
    std::int64_t a = low, b = high;
    while (a < b) {
        const std::int64_t mid = a + (b - a) / 2;
        if (weightAt(HighTotal(m_grid, mid)) >= least) {
            b = mid;
        } else {
            a = mid + 1;
        }
    }
    slab.LowN = a;
    a = low;
    b = high;
    while (a < b) {
        const std::int64_t mid = a + (b - a + 1) / 2;
        if (weightAt(LowTotal(m_grid, mid)) <= most) {
            a = mid;
        } else {
            b = mid - 1;
        }
    }
    slab.HighN = a;
    return slab.LowN <= slab.HighN;
}

// Whether the box lo..hi holds a fitting combination weighing at least `least`.
bool TopRankingRun::HasPoint(const Counts& lo, const Counts& hi, double least) {
    if (m_watch.Units() > m_budgetEnd) {
        throw Unsettled();
    }
    GridSlab slab;
    if (!Window(lo, hi, least, m_box.UsableWeight, slab)) {
        return false;
    }
    bool any = false;
    const SlabOutcome outcome = EnumerateSlab(slab, kSlabBudget, m_watch, [&](const SlabPoint& n) {
        const double weight = WeightAt(n);
        any = !(weight > m_box.UsableWeight) && !(weight < least);
        return !any;
    });
    if (outcome == SlabOutcome::Unsettled) {
        throw Unsettled();
    }
    return any;
}

// The last (or first) combination of the box in the literal order that HasPoint counts: row
// by row, the largest (smallest) count whose part of the box still holds one.
std::optional<Counts> TopRankingRun::Outermost(Counts lo, Counts hi, double least, bool last) {
    if (!HasPoint(lo, hi, least)) {
        return std::nullopt;
    }
    for (int i = 0; i < m_k; ++i) {
        std::int64_t a = lo[i], b = hi[i];
        while (a < b) {
            Counts from = lo, to = hi;
            const std::int64_t mid = last ? a + (b - a + 1) / 2 : a + (b - a) / 2;
            (last ? from : to)[i] = mid;
            const bool holds = HasPoint(from, to, least);
            if (last) {
                (holds ? a : b) = holds ? mid : mid - 1;
            } else {
                (holds ? b : a) = holds ? mid : mid + 1;
            }
        }
        lo[i] = hi[i] = a;
    }
    return lo;
}

// The first such combination after p in the literal order (after) or the last before it.
// The combinations after p that share its first i counts and exceed its count of row i come
// before those sharing fewer: the boxes are taken from the longest shared part on.
std::optional<Counts> TopRankingRun::Next(const Counts& p, double least, bool after) {
    for (int i = m_k - 1; i >= 0; --i) {
        Counts lo = m_box.Lo, hi = m_box.Hi;
        for (int j = 0; j < i; ++j) {
            lo[j] = hi[j] = p[j];
        }
        (after ? lo[i] : hi[i]) = after ? p[i] + 1 : p[i] - 1;
        if (lo[i] > hi[i]) {
            continue;
        }
        if (const auto found = Outermost(lo, hi, least, !after)) {
            return found;
        }
    }
    return std::nullopt;
}

// Adds to the list, kept in the literal order, every fitting combination of the box weighing
// from least to most (doubles); false, with the list incomplete, once it passes kSlabLimit.
bool TopRankingRun::List(double least, double most, std::vector<Found>& found) {
    const std::size_t before = found.size();
    GridSlab slab;
    if (!Window(m_box.Lo, m_box.Hi, least, most, slab)) {
        return true;
    }
    const SlabOutcome outcome = EnumerateSlab(slab, kSlabBudget, m_watch, [&](const SlabPoint& n) {
        const double weight = WeightAt(n);
        if (!(weight > most) && !(weight < least)) {
            found.push_back({n, static_cast<Extended>(weight) / m_g});
        }
        return found.size() <= kSlabLimit;
    });
    if (outcome == SlabOutcome::Unsettled) {
        throw Unsettled();
    }
    const auto byCounts = [](const Found& a, const Found& b) { return a.N < b.N; };
    const auto added = found.begin() + static_cast<std::ptrdiff_t>(before);
    std::sort(added, found.end(), byCounts);
    std::inplace_merge(found.begin(), added, found.end(), byCounts);
    return outcome == SlabOutcome::Complete;
}

// The last `count` fitting combinations of the box weighing at least `least`, the last first,
// where all of them come after p in the literal order; std::nullopt where fewer do.
std::optional<std::vector<Counts>> TopRankingRun::LastAfter(const Counts& p, double least,
                                                            std::size_t count) {
    std::vector<Counts> found;
    if (count == 0) {
        return found;
    }
    for (auto n = Outermost(m_box.Lo, m_box.Hi, least, true); n && *n > p && found.size() < count;
         n = Next(*n, least, false)) {
        found.push_back(*n);
    }
    if (found.size() < count) {
        return std::nullopt;
    }
    return found;
}

// The records from the first combination whose ratio exceeds the double `threshold` on (SLAB),
// up to the first whose ratio exceeds `until`, which is left out.
std::vector<TopRankingRun::Record> TopRankingRun::Chase(double threshold, double until) {
    std::vector<Record> records;
    for (auto n = Outermost(m_box.Lo, m_box.Hi, BeatWeight(threshold), false);
         n && !(RatioOf(*n) > until); n = Next(*n, BeatWeight(records.back().Best), true)) {
        const double best = static_cast<double>(RatioOf(*n));
        records.push_back({*n, best, FixedText(best, FixedPattern::Four)});
    }
    return records;
}

// The ranking by TEXT-UP or TEXT-DOWN from the last records, where either applies.
std::optional<PlanRanking> TopRankingRun::Decide(const std::vector<Record>& records, Tried& tried,
                                                 bool last) {
    const std::size_t count = records.size();
    if (count >= 5) {
        bool oneText = true;
        for (std::size_t i = count - 5; i < count; ++i) {
            oneText = oneText && records[i].Text == records.back().Text;
        }
        // A ratio above the text's value is a record, since BestRatio never passes the value,
        // or there is none: the lattice cap shows it, or else the enumerator finds none.
        const Extended value = ParseNumberText(records.back().Text);
        const bool capped = m_paths.Uses(Shortcut::LatticeCap) &&
                            value >= static_cast<Extended>(LatticeWeightCap(m_box)) / m_g;
        if (m_paths.Uses(Shortcut::TextUp) && oneText &&
            (static_cast<Extended>(records.back().Best) <= value || capped ||
             !HasPoint(m_box.Lo, m_box.Hi, BeatWeight(value)))) {  // (TEXT-UP)
            m_fact = TopRankingFact::TextUp;
            PlanRanking ranking;
            ranking.BestRatio = records.back().Best;
            for (std::size_t s = 0; s < 5; ++s) {
                const Record& record = records[count - 1 - s];
                ranking.Slots[s] = {record.Text, Counted(record.N)};
            }
            return ranking;
        }
    }
    // With two records, the last one and the one before it are settled, and so is whether TEXT-DOWN
    // applies; more records could only settle TEXT-UP.
    if (count >= 2 && !tried.Down && m_paths.Uses(Shortcut::TextDown)) {
        tried.Down = true;
        if (auto down = TextDown(records.back())) {
            return down;
        }
    }
    // HIGH-SLOTS costs more than the others: only once they cannot settle the ranking.
    if (count >= 2 && (count >= 5 || last) && !tried.High && m_paths.Uses(Shortcut::HighSlots)) {
        tried.High = true;
        return HighSlots(records.back());
    }
    return std::nullopt;
}

std::optional<PlanRanking> TopRankingRun::Run() {
    // The last grid total whose combinations can fit.
    GridSlab top;
    if (!Window(m_box.Lo, m_box.Hi, -std::numeric_limits<double>::infinity(), m_box.UsableWeight,
                top)) {
        return std::nullopt;
    }
    const std::int64_t range = top.HighN - top.LowN;
    const auto floorAt = [&](std::int64_t depth) {
        const double weight = WeightOf(m_box, LowTotal(m_grid, top.HighN - depth));
        return static_cast<double>(static_cast<Extended>(weight) / m_g);
    };
    Tried tried;
    // The slab above a double L near the top (SLAB), listed band by band while it is small, and
    // offered alone to the ranking to find its records.
    std::vector<Found> slab;
    std::vector<Record> records;
    double slabFloor = std::numeric_limits<double>::infinity();
    double listedFrom = std::nextafter(m_box.UsableWeight, std::numeric_limits<double>::infinity());
    std::int64_t depth = 64;
    for (;; depth = std::min(range, 2 * depth)) {
        const double threshold = floorAt(depth);
        const double least = BeatWeight(threshold);
        if (least < listedFrom &&
            !List(least, std::nextafter(listedFrom, -std::numeric_limits<double>::infinity()),
                  slab)) {
            break;
        }
        listedFrom = std::min(listedFrom, least);
        PlanRanking run;
        SlotValues values;
        records.clear();
        for (const Found& found : slab) {
            if (RankCandidate(run, values, found.Ratio, Narrowed(found.N).data(), m_k) == 0) {
                records.push_back({found.N, run.BestRatio, run.Slots[0].RatioText});
            }
        }
        slabFloor = threshold;
        if (auto ranking = Decide(records, tried, depth >= range)) {
            return ranking;
        }
        if (records.size() >= 5 || depth >= range) {
            return std::nullopt;
        }
        if (slab.size() >= kChaseFrom && slab.size() > kPerRecord * (records.size() + 1)) {
            break;
        }
    }
    // Too many combinations near the top for their few records: the records below the slab
    // are chased, up to the slab's first.
    for (;; depth = std::min(range, 16 * depth)) {
        std::vector<Record> all = Chase(floorAt(depth), slabFloor);
        all.insert(all.end(), records.begin(), records.end());
        if (auto ranking = Decide(all, tried, depth >= range)) {
            return ranking;
        }
        if (all.size() >= 5 || depth >= range) {
            return std::nullopt;
        }
    }
}

// The ranking by TEXT-DOWN where it applies, r being `last`.
std::optional<PlanRanking> TopRankingRun::TextDown(const Record& last) {
    const Extended value = ParseNumberText(last.Text);
    if (!(value < static_cast<Extended>(last.Best)) ||
        FixedText(value, FixedPattern::Four) != last.Text) {
        return std::nullopt;
    }
    const std::optional<std::vector<Counts>> found = LastAfter(last.N, BeatWeight(value), 4);
    if (!found) {
        return std::nullopt;
    }
    m_fact = TopRankingFact::TextDown;
    PlanRanking down;
    down.BestRatio = last.Best;
    down.Slots[0] = {last.Text, Counted(last.N)};
    for (int s = 0; s < 4; ++s) {
        const Counts& y = (*found)[s];
        down.Slots[s + 1] = {FixedText(RatioOf(y), FixedPattern::Four), Counted(y)};
    }
    return down;
}

// The ranking by HIGH-SLOTS where it applies, the best text being the text of `last`, the last
// record, and L the greatest double below the midpoint under that text.
std::optional<PlanRanking> TopRankingRun::HighSlots(const Record& last) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const Extended midpoint = ParseNumberText(last.Text) - 0.00005L;
    double floor = static_cast<double>(midpoint);
    while (!(floor < midpoint)) {
        floor = std::nextafter(floor, -kInfinity);
    }
    if (!(ParseNumberText(FixedText(floor, FixedPattern::Four)) < floor) || !(floor < last.Best)) {
        return std::nullopt;
    }
    // The first five combinations of the literal order: records, one after another.
    const int row = m_k - 1;
    if (m_box.Hi[row] - m_box.Lo[row] < 4) {
        return std::nullopt;
    }
    Counts fifth = m_box.Lo;
    double best = 0;
    for (int t = 0; t < 5; ++t) {
        fifth[row] = m_box.Lo[row] + t;
        const Extended ratio = RatioOf(fifth);
        if (WeightAt(fifth) > m_box.UsableWeight || !(ratio > best)) {
            return std::nullopt;
        }
        best = static_cast<double>(ratio);
    }
    std::vector<Found> slab;
    if (!List(BeatWeight(floor), m_box.UsableWeight, slab)) {
        return std::nullopt;
    }
    if (slab.empty() || !(slab.front().N > fifth)) {
        return std::nullopt;
    }
    struct Slot {
        std::string Text;
        Extended Value;
        Counts N;
    };
    std::vector<Slot> high;  // the high slots, from slot 1 on
    const auto place = [&](std::size_t at, Extended ratio, const Counts& n) {
        const std::string text = FixedText(ratio, FixedPattern::Four);
        const Extended value = ParseNumberText(text);
        if (value >= floor) {
            high.insert(high.begin() + static_cast<std::ptrdiff_t>(at), {text, value, n});
            if (high.size() > 5) {
                high.pop_back();
            }
        } else if (at == 0) {
            high.clear();  // slot 1 low: every slot is
        }
    };
    for (std::size_t i = 0; i < slab.size(); ++i) {
        const Found& y = slab[i];
        if (i == 0 || y.Ratio > static_cast<Extended>(best)) {
            best = static_cast<double>(y.Ratio);
            place(0, static_cast<Extended>(best), y.N);
            continue;
        }
        std::size_t at = 1;
        while (at < high.size() && !(high[at].Value < y.Ratio)) {
            ++at;
        }
        at = std::max<std::size_t>(at, std::min<std::size_t>(high.size(), 1));
        if (at < 5) {
            place(at, y.Ratio, y.N);
        }
    }
    // The low slots: the last ones of the combinations above the low text's value, all after
    // the slab's last combination.
    const Extended lowValue = ParseNumberText(FixedText(floor, FixedPattern::Four));
    const std::optional<std::vector<Counts>> low =
        LastAfter(slab.back().N, BeatWeight(lowValue), 5 - high.size());
    if (!low) {
        return std::nullopt;
    }
    for (const Counts& y : *low) {
        high.push_back({FixedText(RatioOf(y), FixedPattern::Four), lowValue, y});
    }
    m_fact = TopRankingFact::HighSlots;
    PlanRanking ranking;
    ranking.BestRatio = best;
    for (std::size_t s = 0; s < 5; ++s) {
        ranking.Slots[s] = {high[s].Text, Counted(high[s].N)};
    }
    return ranking;
}

}  // namespace

std::optional<PlanRanking> TopRanking(const SearchBox& box, std::int32_t masterWeight,
                                      SearchWatch& watch, const SearchPaths& paths,
                                      TopRankingFact& fact) {
    fact = TopRankingFact::None;
    const std::optional<WidthGrid> grid = FindWidthGrid(box);
    if (!grid || masterWeight <= 0 || !(box.WeightPerWidth > 0) ||
        !(std::fabs(box.UsableWeight) >= 1e-290)) {
        return std::nullopt;
    }
    TopRankingRun search(box, masterWeight, *grid, watch, paths);
    try {
        std::optional<PlanRanking> ranking = search.Run();
        fact = ranking ? search.Fact() : TopRankingFact::None;
        return ranking;
    } catch (const Unsettled&) {
        return std::nullopt;
    }
}

std::optional<PlanRanking> TopRanking(const SearchBox& box, std::int32_t masterWeight,
                                      SearchWatch& watch, const SearchPaths& paths) {
    TopRankingFact fact = TopRankingFact::None;
    return TopRanking(box, masterWeight, watch, paths, fact);
}

}  // namespace slivra
