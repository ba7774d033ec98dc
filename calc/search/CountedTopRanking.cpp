#include "calc/search/CountedTopRanking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "calc/number/NumberText.h"

// The ranking from the top, counted. The widths lie on a grid (SearchBox.cpp, D): every
// combination's total S lies between LowTotal(N) and HighTotal(N) of its grid total
// N = sum Units_i n_i; here every unit is positive and N is counted in its multiples of the
// units' greatest common divisor, the coarse total t = sum a_i n_i.
//
// REACH-TABLE. For a suffix of the rows j..k-1 (each n_l from Lo_l to Hi_l), the set R_j of
//     the coarse totals its combinations reach is R_(j+1) shifted by a_j n for each count n:
//     t is in R_j exactly when some n in Lo_j..Hi_j has t - a_j n in R_(j+1) (R_k = {0}). Per
//     residue of t modulo a_j that is a sliding window of Hi_j - Lo_j + 1 places, counted with
//     strided prefix sums, exact in integers. The table of suffix j keeps the number of
//     reached totals up to each t, so "does R_j meet [x, y]" is one difference, and the
//     greatest reached total up to y one bisection.
//
// COUNT-DOWN. A stretch of the literal order of the form "rows before i fixed at p, row i
//     from a to b, the later rows free" holds a combination with its coarse total in [X, Y]
//     exactly when some count n of row i in a..b leaves [X - P - a_i n, Y - P - a_i n] meeting
//     R_(i+1), P the fixed rows' part. The last such combination in the literal order takes
//     the largest such n (combinations with a larger count of row i come later, whatever the
//     later rows hold), then, row by row, the largest count whose rest still meets the
//     window; the first takes the smallest counts. Only the counts whose window can meet
//     [min R_(i+1), max R_(i+1)] are tried. The part of the order before (after) a
//     combination x is the union of such stretches: x's first i counts and a count of row i
//     below (above) x's, those with the longer shared part the nearer to x.
//
// EXACT-TOTALS. Where WeightOf(LowTotal(N)) and WeightOf(HighTotal(N)) are one double, every
//     combination of total N weighs that double, by monotonicity (PrunedPlanSearch.cpp, M).
//     For a threshold `least`, the totals whose combinations all weigh at least `least` are
//     those from X = the first N with WeightOf(LowTotal(N)) >= least, and those whose
//     combinations all fit go up to Y = the last N with WeightOf(HighTotal(N)) <= UsableWeight
//     (both bounds are monotone in N). The totals between the first N whose high end reaches
//     `least` and X, and between Y and the last N whose low end fits, may hold combinations of
//     either kind; where the whole box reaches none of them, "fits and weighs at least
//     `least`" is exactly "the coarse total lies in [X, Y]", in every stretch of the box. A
//     reading that meets such a total reached by the box gives up.
//
// LAST-RECORD-BACK. BestRatio after a stretch of the literal order is double(m) for the
//     highest ratio m met in it (0 before any): a new best sets it to double(R) > BestRatio,
//     and a ratio R <= BestRatio leaves it, where double(R) <= BestRatio by monotonicity. So a
//     combination c is a new best exactly when R(c) > double(max R before c). Let x be a
//     place of the order, m the highest fitting ratio before it and B = double(m).
//     1. If m > B, every fitting combination c before x with R(c) > B is a new best, since
//        double(max R before c) <= B; and none after the last of them, c*, is one: each
//        later c before x has R(c) <= B <= double(R(c*)) <= double(max R before c). So the
//        last new best before x is the last fitting combination before x with R > B.
//     2. If m <= B, let f be the first combination whose ratio is m; it comes before x. Every
//        later c before x has max R before c = m and R(c) <= m <= B: no new best. So the last
//        new best before x is f, when m > double(max R before f) (0 where nothing fits before
//        f), and otherwise the last new best before f.
//     Where the highest total before x is exact (EXACT-TOTALS), m is the ratio of its weight:
//     no combination with a lower total weighs more (HighTotal is monotone). Applied from the
//     end of the order, then before each new best found, this gives the last five new bests
//     with the BestRatio after each, double(R), the input of the text-up (U) and text-down (W)
//     facts of TopRanking.cpp, which settle the ranking from them.
//
// TEXT-UP-ABOVE-BEST. Text up (U) needs every fitting ratio above the text's value v to be a
//     new best. A ratio above the final BestRatio B always is one, since BestRatio is at most
//     B all along (it only grows). So it is enough that no fitting ratio lies in (v, B]: by
//     EXACT-TOTALS, that no total the box reaches lies in [X(v), X(B) - 1] up to the fit
//     limit, X(r) the first total whose combinations all weigh at least BeatWeight(r). This
//     takes in the case of TopRanking.cpp where B <= v, and the crowded top where the best
//     ratio rounds down in the double, so that every combination at the top is a new best.

namespace slivra {
namespace {

using Counts = std::array<std::int64_t, 5>;
using Int128 = __int128;

// The suffix tables hold at most this many totals together (4 bytes each, 8 MiB).
constexpr Int128 kTableLimit = Int128{1} << 21;
// The work of the whole attempt: past it, the reading gives up.
constexpr std::uint64_t kBudget = 1 << 20;

struct Unsettled {};

Int128 FloorDiv(Int128 x, Int128 y) {
    const Int128 q = x / y;
    return (x % y != 0 && ((x < 0) != (y < 0))) ? q - 1 : q;
}

Int128 CeilDiv(Int128 x, Int128 y) { return -FloorDiv(-x, y); }

class CountedTop {
  public:
    CountedTop(const SearchBox& box, std::int32_t g, const WidthGrid& grid, SearchWatch& watch,
               const SearchPaths& paths)
        : m_box(box), m_k(box.RowCount), m_g(g), m_grid(grid), m_watch(watch), m_paths(paths) {}

    // Whether the tables fit; builds them.
    bool Prepare();
    std::optional<PlanRanking> Run();
    CountedTopFact Fact() const { return m_fact; }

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
    bool Reaches(int j, Int128 x, Int128 y) const;
    std::optional<std::int64_t> Greatest(int j, Int128 y) const;
    std::optional<std::int64_t> CountOf(int i, Int128 fixed, std::int64_t from, std::int64_t to,
                                        const Window& window, bool last);
    std::optional<Counts> Outermost(const Counts& p, int i, std::int64_t from, std::int64_t to,
                                    const Window& window, bool last);
    std::optional<Counts> Beside(const std::optional<Counts>& x, const Window& window, bool before);
    std::optional<std::int64_t> HighestBefore(const std::optional<Counts>& x);
    double LowWeight(std::int64_t t) const;
    double HighWeight(std::int64_t t) const;
    double ExactWeight(std::int64_t t) const;
    Window From(double least);
    Extended RatioOf(double weight) const { return static_cast<Extended>(weight) / m_g; }
    double WeightAt(const Counts& n) const { return WeightOf(m_box, TotalAt(m_box, n.data())); }
    Record RecordAt(const Counts& n) const;
    std::optional<Record> LastRecordBefore(std::optional<Counts> x);
    std::string Counted(const Counts& n) const;
    bool Earlier(const Counts& a, const Counts& b) const;

    const SearchBox& m_box;
    const int m_k;
    const Extended m_g;
    const WidthGrid& m_grid;
    SearchWatch& m_watch;
    const SearchPaths m_paths;
    std::uint64_t m_budgetEnd = 0;  // set once the tables are built
    CountedTopFact m_fact = CountedTopFact::None;

    std::int64_t m_divisor = 1;
    std::array<std::int64_t, 5> m_unit{};  // a_i
    // Suffix j's reached totals lie in [m_least[j], m_most[j]]; m_reached[j][t] counts those up
    // to t (j from 1 to k - 1; suffix k reaches 0 alone).
    std::array<std::int64_t, 6> m_least{}, m_most{};
    std::array<std::vector<std::uint32_t>, 5> m_reached;
    std::int64_t m_lowest = 0, m_highest = 0;  // the box's coarse totals lie between
    std::int64_t m_fitTop = 0;                 // Y of EXACT-TOTALS
};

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
    Int128 size = 0, most = 0, least = 0;
    for (int i = k - 1; i >= 0; --i) {
        m_unit[i] = m_grid.Units[i] / divisor;
        most += static_cast<Int128>(m_unit[i]) * m_box.Hi[i];
        least += static_cast<Int128>(m_unit[i]) * m_box.Lo[i];
        if (i >= 1) {
            size += most + 1;
        }
        if (size > kTableLimit) {
            return false;
        }
        m_least[i] = static_cast<std::int64_t>(least);
        m_most[i] = static_cast<std::int64_t>(most);
    }
    m_lowest = m_least[0];
    m_highest = m_most[0];
    // REACH-TABLE, from the last row back.
    std::vector<std::uint8_t> next(1, 1);  // R_k = {0}
    std::vector<std::uint32_t> strided;
    for (int j = k - 1; j >= 1; --j) {
        const std::int64_t a = m_unit[j];
        const auto top = static_cast<std::size_t>(m_most[j]);
        strided.assign(top + 1, 0);
        for (std::size_t t = 0; t <= top; ++t) {
            const std::uint32_t here = t < next.size() ? next[t] : 0;
            strided[t] = here + (t >= static_cast<std::size_t>(a) ? strided[t - a] : 0);
        }
        const auto sum = [&](Int128 t) -> std::uint32_t {
            return t < 0 ? 0 : strided[static_cast<std::size_t>(t)];
        };
        std::vector<std::uint8_t> here(top + 1, 0);
        std::vector<std::uint32_t>& reached = m_reached[j];
        reached.assign(top + 1, 0);
        std::uint32_t count = 0;
        for (std::size_t t = 0; t <= top; ++t) {
            // t - a n in R_(j+1) for some n in Lo..Hi: the strided sums at t - a Lo (at most t)
            // and at t - a (Hi + 1), one residue and Hi - Lo + 1 steps apart, differ by the
            // reached places between.
            const Int128 upper = static_cast<Int128>(t) - static_cast<Int128>(a) * m_box.Lo[j];
            const Int128 lower =
                static_cast<Int128>(t) - static_cast<Int128>(a) * (m_box.Hi[j] + 1);
            const bool hit = upper >= 0 && sum(upper) - sum(lower) > 0;
            here[t] = hit ? 1 : 0;
            count += hit ? 1 : 0;
            reached[t] = count;
        }
        // The tables are bounded by kTableLimit; the budget is for the reading itself.
        m_watch.Tick(2 * (top + 1));
        next.swap(here);
    }
    m_budgetEnd = m_watch.Units() + kBudget;
    // The fit side of EXACT-TOTALS, once: the totals whose combinations may fit or not.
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
    m_fitTop = lastWith([&](std::int64_t t) { return !(HighWeight(t) > uw); });
    const std::int64_t mayFit = lastWith([&](std::int64_t t) { return !(LowWeight(t) > uw); });
    if (mayFit > m_fitTop &&
        CountOf(0, 0, m_box.Lo[0], m_box.Hi[0], {m_fitTop + 1, mayFit}, true)) {
        throw Unsettled();
    }
    return true;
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

double CountedTop::LowWeight(std::int64_t t) const {
    return WeightOf(m_box, LowTotal(m_grid, t * m_divisor));
}

double CountedTop::HighWeight(std::int64_t t) const {
    return WeightOf(m_box, HighTotal(m_grid, t * m_divisor));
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
    if (some <= unsure && CountOf(0, 0, m_box.Lo[0], m_box.Hi[0], {some, unsure}, true)) {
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
    const Record& last = records.front();
    const Extended value = ParseNumberText(last.Text);
    // Text up (U): five new bests of one text, and every fitting ratio above its value a new
    // best (TEXT-UP-ABOVE-BEST): no fitting ratio lies in (value, BestRatio].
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
    // Text down (W): the best text rounds down, a new best comes before the last, and the last
    // four fitting combinations above the text's value all come after the last new best.
    if (!m_paths.Uses(Shortcut::TextDown) || !(value < static_cast<Extended>(last.Best)) ||
        FixedText(value, FixedPattern::Four) != last.Text) {
        return std::nullopt;
    }
    const Window above = From(BeatWeight(value, m_g));
    PlanRanking ranking;
    ranking.BestRatio = last.Best;
    ranking.Slots[0] = {last.Text, Counted(last.N)};
    std::optional<Counts> y;
    for (std::size_t s = 1; s < 5; ++s) {
        y = Beside(y, above, true);
        if (!y || !Earlier(last.N, *y)) {
            return std::nullopt;
        }
        ranking.Slots[s] = {FixedText(RatioOf(WeightAt(*y)), FixedPattern::Four), Counted(*y)};
    }
    m_fact = CountedTopFact::TextDown;
    return ranking;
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
    CountedTop search(box, masterWeight, *grid, watch, paths);
    try {
        if (!search.Prepare()) {
            return std::nullopt;
        }
        std::optional<PlanRanking> ranking = search.Run();
        fact = ranking ? search.Fact() : CountedTopFact::None;
        return ranking;
    } catch (const Unsettled&) {
        return std::nullopt;
    }
}

std::optional<PlanRanking> CountedTopRanking(const SearchBox& box, std::int32_t masterWeight,
                                             SearchWatch& watch, const SearchPaths& paths) {
    CountedTopFact fact = CountedTopFact::None;
    return CountedTopRanking(box, masterWeight, watch, paths, fact);
}

}  // namespace slivra
