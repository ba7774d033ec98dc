#include "calc/TopRanking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calc/NumberText.h"
#include "calc/SlabEnumerator.h"

// The ranking from the top. A record is a combination that the first rule takes (a new best).
// Which combinations are records depends on the ratios alone, never on the slot texts.
//
// (S) Slab. Let L be a double and the slab the fitting combinations with ratio R > L, in the
//     literal order. Every combination outside the slab has R <= L, so by monotonicity
//     (FastPlanSearch.cpp, M) BestRatio stays at most L until the slab's first combination
//     c1, which is therefore a record; after it BestRatio >= double(R(c1)) >= L, since L is
//     a double below R(c1), and BestRatio never falls, so no combination outside the slab is
//     a record again. Hence the records from c1 on are the records of the slab alone, in the
//     same order and with the same BestRatio after each: offered alone, from an empty
//     ranking, the slab meets the same records.
//
// (U) Text up. Let the last five records r5 .. r1 (r1 the last) all be formatted to one text
//     t whose value is at least every fitting ratio (the ratio of the lattice cap, D). Slot 1
//     changes only through records; right after r_i the slots hold r_i, r_(i+1), ...: a
//     record moves every slot down, and between records the second rule inserts only below
//     the slots holding t, since it needs a slot whose value is below the ratio. After r1
//     the five slots hold r1 .. r5, no later combination is a record, and none is taken by
//     the second rule. So the ranking is r1 .. r5, whatever came before r5, and the slab's
//     own run from an empty ranking ends with exactly these.
//
// (W) Text down. Let r be the last record, B = double(R(r)) the final BestRatio, t the text
//     of B, v its value, with v < B and t the text of v, so that every ratio in (v, B] has
//     the text t by fact F. Let y_1 .. y_m be the fitting combinations after r with R > v;
//     none is a record, so each has R <= B and text t. Let m >= 4, and let a record r' come
//     before r (two records in the slab show one). Right after r, slot 2 holds r', whose
//     text, formatted from a BestRatio at most B, has a value at most v (F); slot 2 changes
//     only by the second rule inserting there, which a y or a combination with R <= v does,
//     whose text's value is at most v too. So when y_(m-3) comes, slot 2 holds a value below
//     its ratio, and it goes to slot 2; from then on slot 2 holds a y, of value v,
//     which takes every later y and no combination with R <= v. Each of y_(m-3) .. y_m goes
//     to slot 2, pushing down everything below, and whatever a combination with R <= v
//     inserted lies below them and leaves within four pushes. The ranking is r, y_m,
//     y_(m-1), y_(m-2), y_(m-3). The y are found by searching backwards in the literal order,
//     with the slab enumerator deciding whether a box of counts holds any.
//
// The slab enumerator lists grid totals; every combination it gives is checked with the
// literal arithmetic (total, weight, fit, ratio), which settles every boundary.

namespace slivra {
namespace {

using Counts = std::array<std::int64_t, 5>;

struct Unsettled {};

// The work of the whole attempt, and of one enumeration, before it gives up.
constexpr std::uint64_t kAttemptBudget = 1 << 25;
constexpr std::uint64_t kSlabBudget = 1 << 22;
constexpr std::size_t kSlabLimit = 1 << 16;

class TopSearch {
  public:
    TopSearch(const SearchBox& box, std::int32_t g, const WidthGrid& grid, SearchWatch& watch)
        : m_box(box),
          m_k(box.RowCount),
          m_g(g),
          m_grid(grid),
          m_watch(watch),
          m_budgetEnd(watch.Units() + kAttemptBudget) {}

    std::optional<PlanRanking> Run();

  private:
    struct Found {
        Counts N;
        Extended Ratio;
    };
    struct Record {
        Counts N;
        std::string Text;
    };

    double WeightAt(const Counts& n) const;
    Extended RatioOf(const Counts& n) const;
    double BeatWeight(Extended threshold) const;
    bool Window(const Counts& lo, const Counts& hi, double least, double most,
                GridSlab& slab) const;
    void List(double least, double most, std::vector<Found>& found);
    bool HasPoint(const Counts& lo, const Counts& hi, double least);
    std::optional<Counts> LastIn(Counts lo, Counts hi, double least);
    std::optional<Counts> LastBefore(const Counts& lo, const Counts& hi, const Counts& p,
                                     double least);
    std::optional<PlanRanking> TextDown(const PlanRanking& ranking, const Counts& last);

    const SearchBox& m_box;
    const int m_k;
    const Extended m_g;
    const WidthGrid& m_grid;
    SearchWatch& m_watch;
    const std::uint64_t m_budgetEnd;
};

// CandidateWeight as the literal search forms it.
double TopSearch::WeightAt(const Counts& n) const {
    Extended total = m_box.Widths[0] * static_cast<Extended>(n[0]);
    for (int i = 1; i < m_k; ++i) {
        total += m_box.Widths[i] * static_cast<Extended>(n[i]);
    }
    return WeightOf(m_box, total);
}

Extended TopSearch::RatioOf(const Counts& n) const {
    return static_cast<Extended>(WeightAt(n)) / m_g;
}

// The least double weight whose ratio exceeds threshold, a few doubles from threshold x G.
double TopSearch::BeatWeight(Extended threshold) const {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    double weight = static_cast<double>(threshold * m_g);
    while (static_cast<Extended>(weight) / m_g > threshold) {
        weight = std::nextafter(weight, -kInfinity);
    }
    while (!(static_cast<Extended>(weight) / m_g > threshold)) {
        weight = std::nextafter(weight, kInfinity);
    }
    return weight;
}

// The grid totals of the box lo..hi whose combinations may weigh from least to most:
// false where none can.
bool TopSearch::Window(const Counts& lo, const Counts& hi, double least, double most,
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

// Every fitting combination of the box weighing at least `least`, in the literal order.
// Appends every fitting combination of the box weighing from least to most (doubles).
void TopSearch::List(double least, double most, std::vector<Found>& found) {
    GridSlab slab;
    if (!Window(m_box.Lo, m_box.Hi, least, most, slab)) {
        return;
    }
    const SlabOutcome outcome = EnumerateSlab(slab, kSlabBudget, m_watch, [&](const SlabPoint& n) {
        const double weight = WeightAt(n);
        if (!(weight > most) && !(weight < least)) {
            found.push_back({n, static_cast<Extended>(weight) / m_g});
        }
        return found.size() <= kSlabLimit;
    });
    if (outcome != SlabOutcome::Complete) {
        throw Unsettled();
    }
}

// Whether the box lo..hi holds a fitting combination weighing at least `least`.
bool TopSearch::HasPoint(const Counts& lo, const Counts& hi, double least) {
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

// The last combination of the box in the literal order that HasPoint counts.
std::optional<Counts> TopSearch::LastIn(Counts lo, Counts hi, double least) {
    if (!HasPoint(lo, hi, least)) {
        return std::nullopt;
    }
    for (int i = 0; i < m_k; ++i) {
        // The largest count of row i whose rest still holds one: the box from it on does.
        std::int64_t a = lo[i], b = hi[i];
        while (a < b) {
            const std::int64_t mid = a + (b - a + 1) / 2;
            Counts from = lo;
            from[i] = mid;
            if (HasPoint(from, hi, least)) {
                a = mid;
            } else {
                b = mid - 1;
            }
        }
        lo[i] = hi[i] = a;
    }
    return lo;
}

// The last such combination of the box that comes before p in the literal order.
std::optional<Counts> TopSearch::LastBefore(const Counts& lo, const Counts& hi, const Counts& p,
                                            double least) {
    for (int i = m_k - 1; i >= 0; --i) {
        if (p[i] - 1 < lo[i]) {
            continue;
        }
        Counts from = lo, to = hi;
        for (int j = 0; j < i; ++j) {
            from[j] = to[j] = p[j];
        }
        to[i] = p[i] - 1;
        if (const auto last = LastIn(from, to, least)) {
            return last;
        }
    }
    return std::nullopt;
}

std::optional<PlanRanking> TopSearch::Run() {
    // The last grid total whose combinations can fit.
    GridSlab top;
    if (!Window(m_box.Lo, m_box.Hi, -std::numeric_limits<double>::infinity(), m_box.UsableWeight,
                top)) {
        return std::nullopt;
    }
    const Extended capRatio = static_cast<Extended>(LatticeWeightCap(m_box)) / m_g;
    const std::int64_t range = top.HighN - top.LowN;
    // The slab, widened downwards band by band until its records settle the ranking.
    std::vector<Found> slab;
    double listedFrom = std::nextafter(m_box.UsableWeight, std::numeric_limits<double>::infinity());
    for (std::int64_t depth = 64;; depth = std::min(range, 2 * depth)) {
        // A double L below the top (S), and the slab above it.
        const double floorWeight = WeightOf(m_box, LowTotal(m_grid, top.HighN - depth));
        const double threshold = static_cast<double>(static_cast<Extended>(floorWeight) / m_g);
        const double least = BeatWeight(threshold);
        if (least < listedFrom) {
            const std::size_t before = slab.size();
            List(least, std::nextafter(listedFrom, -std::numeric_limits<double>::infinity()), slab);
            listedFrom = least;
            if (slab.size() > kSlabLimit) {
                return std::nullopt;
            }
            const auto byCounts = [](const Found& a, const Found& b) { return a.N < b.N; };
            std::sort(slab.begin() + static_cast<std::ptrdiff_t>(before), slab.end(), byCounts);
            std::inplace_merge(slab.begin(), slab.begin() + static_cast<std::ptrdiff_t>(before),
                               slab.end(), byCounts);
        }
        PlanRanking ranking;
        SlotValues values;
        std::vector<Record> records;
        for (const Found& found : slab) {
            std::array<std::int32_t, 5> counts{};
            for (int i = 0; i < m_k; ++i) {
                counts[i] = static_cast<std::int32_t>(found.N[i]);
            }
            if (RankCandidate(ranking, values, found.Ratio, counts.data(), m_k) == 0) {
                records.push_back({found.N, ranking.Slots[0].RatioText});
            }
        }
        const std::size_t count = records.size();
        if (count >= 5) {
            bool oneText = true;
            for (std::size_t i = count - 5; i < count; ++i) {
                oneText = oneText && records[i].Text == records.back().Text;
            }
            if (oneText && ParseNumberText(records.back().Text) >= capRatio) {
                return ranking;  // (U)
            }
        }
        if (count >= 2) {
            if (auto down = TextDown(ranking, records.back().N)) {
                return down;
            }
            if (count >= 5) {
                return std::nullopt;
            }
        }
        if (depth >= range) {
            return std::nullopt;
        }
    }
}

// The ranking by (W) where it applies: r is `last`, the last record of the slab run `ranking`.
std::optional<PlanRanking> TopSearch::TextDown(const PlanRanking& ranking, const Counts& last) {
    const std::string& text = ranking.Slots[0].RatioText;
    const Extended best = ranking.BestRatio;
    const Extended value = ParseNumberText(text);
    if (!(value < best) || FixedText(value, FixedPattern::Four) != text) {
        return std::nullopt;
    }
    const double least = BeatWeight(value);
    // Backwards from the end: the boxes after r, the latest first.
    std::vector<Counts> found;
    for (int d = 0; d < m_k && found.size() < 4; ++d) {
        if (last[d] + 1 > m_box.Hi[d]) {
            continue;
        }
        Counts lo = m_box.Lo, hi = m_box.Hi;
        for (int j = 0; j < d; ++j) {
            lo[j] = hi[j] = last[j];
        }
        lo[d] = last[d] + 1;
        for (auto p = LastIn(lo, hi, least); p && found.size() < 4;
             p = LastBefore(lo, hi, *p, least)) {
            found.push_back(*p);
        }
    }
    if (found.size() < 4) {
        return std::nullopt;
    }
    PlanRanking down;
    down.BestRatio = ranking.BestRatio;
    std::array<std::int32_t, 5> counts{};
    for (int i = 0; i < m_k; ++i) {
        counts[i] = static_cast<std::int32_t>(last[i]);
    }
    down.Slots[0] = {text, CountsText(counts.data(), m_k)};
    for (int s = 0; s < 4; ++s) {
        for (int i = 0; i < m_k; ++i) {
            counts[i] = static_cast<std::int32_t>(found[s][i]);
        }
        down.Slots[s + 1] = {FixedText(RatioOf(found[s]), FixedPattern::Four),
                             CountsText(counts.data(), m_k)};
    }
    return down;
}

}  // namespace

std::optional<PlanRanking> RankFromTheTop(const SearchBox& box, std::int32_t masterWeight,
                                          SearchWatch& watch) {
    const std::optional<WidthGrid> grid = FindWidthGrid(box);
    if (!grid || masterWeight <= 0 || !(box.WeightPerWidth > 0) ||
        !(std::fabs(box.UsableWeight) >= 1e-290)) {
        return std::nullopt;
    }
    try {
        return TopSearch(box, masterWeight, *grid, watch).Run();
    } catch (const Unsettled&) {
        return std::nullopt;
    }
}

}  // namespace slivra
