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
// Which combinations are records depends on the ratios alone, never on the slot texts: a
// combination is a record exactly when its ratio R exceeds the BestRatio left by the record
// before it, double(R) of that one.
//
// (S) Slab. Let L be a double and the slab the fitting combinations with R > L, in the literal
//     order. Every combination outside the slab has R <= L, so by monotonicity
//     (PrunedPlanSearch.cpp, M) BestRatio stays at most L until the slab's first combination
//     c1, which is therefore a record; after it BestRatio >= double(R(c1)) >= L, since L is
//     a double below R(c1), and BestRatio never falls, so no combination outside the slab is
//     a record again. Hence the records from c1 on are found by chasing: c1 is the first
//     combination with R > L, and the record after a record r is the first combination after
//     r whose R exceeds double(R(r)). Each is found by searching forwards in the literal
//     order, with the slab enumerator deciding whether a box of counts holds one.
//
// (U) Text up. Let the last five records r5 .. r1 (r1 the last) all be formatted to one text
//     t of value v, and let every fitting ratio above v be a record: because no fitting
//     ratio exceeds v (shown by the ratio of the lattice cap, D, or by the slab enumerator
//     finding no combination above it), or because the final BestRatio is at most v, so
//     that BestRatio, which never falls, stays at most v and every ratio above v exceeds it.
//     Slot 1 changes only through records; right after r_i the slots hold r_i, r_(i+1), ...:
//     a record moves every slot down, and between records the second rule inserts only below
//     the slots holding t, since it needs a slot whose value v is below the ratio, which
//     would make the combination a record. After r1 the five slots hold r1 .. r5, no later
//     combination is a record, and none is taken by the second rule. So the ranking is
//     r1 .. r5, whatever came before r5.
//
// (W) Text down. Let r be the last record, B = double(R(r)) the final BestRatio, t the text
//     of B, v its value, with v < B and t the text of v, so that every ratio in (v, B] has
//     the text t by fact F. Let y_1 .. y_m be the fitting combinations after r with R > v;
//     none is a record, so each has R <= B and text t. Let m >= 4, and let a record r' come
//     before r (two records chased show one). Right after r, slot 2 holds r', whose text,
//     formatted from a BestRatio at most B, has a value at most v (F); slot 2 changes only
//     by the second rule inserting there, which a y or a combination with R <= v does, whose
//     text's value is at most v too. So when y_(m-3) comes, slot 2 holds a value below its
//     ratio, and it goes to slot 2; from then on slot 2 holds a y, of value v, which takes
//     every later y and no combination with R <= v. Each of y_(m-3) .. y_m goes to slot 2,
//     pushing down everything below, and whatever a combination with R <= v inserted lies
//     below them and leaves within four pushes. The ranking is r, y_m, y_(m-1), y_(m-2),
//     y_(m-3). The y are found by searching backwards in the literal order.
//
// (H) High slots. Let L be a double whose text has a value below it (the text rounds down),
//     and call a slot high when its text's value is at least L, low otherwise. Let the first
//     five combinations of the literal order be records, so that all five slots are filled
//     from then on, and let the slab (S) begin after them. Every combination before the slab
//     has R <= L, so its text, formatted from R or from double(R), has a value at most that
//     of L's text (F): all slots are low when the slab's first combination c1, a record,
//     comes. From then on the high slots form the first ones (the values never increase from
//     slot 1 to 5), and they change only through the slab: a combination outside it has
//     R <= L, is no record, and the second rule takes it only at a slot whose value is below
//     R, a low one. A combination of the slab is a record when its ratio exceeds BestRatio
//     (known from the slab alone, S); otherwise the second rule takes it at the first high
//     slot from slot 2 on whose value is below its ratio, or else at the first low slot,
//     whose value is below L and so below its ratio, and which is filled; it stays high when
//     its text's value is at least L. So the slab alone, offered in the literal order, tells
//     the high slots; where all five are high at the end, they are the ranking. Where h < 5
//     are, let v be the value of L's text, the greatest text value below L: every ratio in
//     (v, L] has that text (F), and after the slab's last combination every combination with
//     R > v has R <= L, finds the high slots' values at least R and the first low slot's
//     value at most v, below R, and goes there; whatever comes with R <= v lies below it. So
//     the last 5 - h combinations with R > v, where they all come after the slab, fill slots
//     h + 1 to 5, the last one first. This settles tables whose best ratio lies just above a
//     midpoint of the four-decimal texts, taking for L the greatest double below it.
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

// The records from the first combination whose ratio exceeds the double `threshold` on (S),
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

// The ranking by (U) or (W) from the last records, where either applies.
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
             !HasPoint(m_box.Lo, m_box.Hi, BeatWeight(value)))) {  // (U)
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
    // With two records, the last one and the one before it are settled, and so is whether (W)
    // applies; more records could only settle (U).
    if (count >= 2 && !tried.Down && m_paths.Uses(Shortcut::TextDown)) {
        tried.Down = true;
        if (auto down = TextDown(records.back())) {
            return down;
        }
    }
    // (H) costs more than the others: only once they cannot settle the ranking.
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
    // The slab above a double L near the top (S), listed band by band while it is small, and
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

// The ranking by (W) where it applies, r being `last`.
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

// The ranking by (H) where it applies, the best text being the text of `last`, the last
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
