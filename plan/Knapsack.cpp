#include "plan/Knapsack.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace slivra::plan {

namespace {

constexpr double kUnreached = -std::numeric_limits<double>::infinity();
// Grid steps x layers x item pieces beyond which the dynamic programme is left to branching.
constexpr std::uint64_t kGridWork = 20'000'000;

// Items that can matter: those with room in a coil, and those of no value only where the
// coil must be filled to a least width.
std::vector<std::size_t> UsefulItems(const Knapsack& problem) {
    std::vector<std::size_t> useful;
    for (std::size_t i = 0; i < problem.Items.size(); ++i) {
        const KnapsackItem& item = problem.Items[i];
        if (item.Most > 0 && item.Size <= problem.Capacity &&
            (item.Value > 0 || problem.MinFill > 0)) {
            useful.push_back(i);
        }
    }
    return useful;
}

// The most strips of the useful items one coil can hold, whatever the knives.
long MostStrips(const Knapsack& problem, const std::vector<std::size_t>& useful) {
    std::int64_t smallest = problem.Capacity + 1;
    long total = 0;
    for (const std::size_t i : useful) {
        smallest = std::min(smallest, problem.Items[i].Size);
        total += problem.Items[i].Most;
    }
    return useful.empty() ? 0 : std::min<long>(total, problem.Capacity / smallest);
}

struct Piece {
    std::size_t Item;
    long Count;
};

// Each item split into pieces of 1, 2, 4, ... strips, so that a choice of pieces makes every
// count up to its most.
std::vector<Piece> Pieces(const Knapsack& problem, const std::vector<std::size_t>& useful) {
    std::vector<Piece> pieces;
    for (const std::size_t i : useful) {
        long left = std::min<long>(problem.Items[i].Most, problem.Capacity / problem.Items[i].Size);
        for (long count = 1; left > 0; count *= 2) {
            const long take = std::min(count, left);
            pieces.push_back({i, take});
            left -= take;
        }
    }
    return pieces;
}

std::uint64_t GridWork(const Knapsack& problem) {
    const std::vector<std::size_t> useful = UsefulItems(problem);
    const long layers = problem.Knives < MostStrips(problem, useful) ? problem.Knives + 1 : 1;
    const double work = static_cast<double>(Pieces(problem, useful).size()) *
                        static_cast<double>(layers) * static_cast<double>(problem.Capacity + 1);
    return work > static_cast<double>(kGridWork) ? kGridWork + 1 : static_cast<std::uint64_t>(work);
}

}  // namespace

KnapsackResult SolveKnapsackByGrid(const Knapsack& problem) {
    const std::vector<std::size_t> useful = UsefulItems(problem);
    const std::vector<Piece> pieces = Pieces(problem, useful);
    // One layer of grid totals for each strip count where the knives limit the count.
    const bool layered = problem.Knives < MostStrips(problem, useful);
    const long layers = layered ? problem.Knives + 1 : 1;
    const std::size_t width = static_cast<std::size_t>(problem.Capacity) + 1;
    std::vector<double> best(width * static_cast<std::size_t>(layers), kUnreached);
    best[0] = 0;
    std::vector<std::vector<bool>> taken(pieces.size());
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        const KnapsackItem& item = problem.Items[pieces[p].Item];
        const long count = pieces[p].Count;
        const std::size_t size = static_cast<std::size_t>(item.Size * count);
        const double value = item.Value * static_cast<double>(count);
        taken[p].assign(best.size(), false);
        for (long k = layers - 1; k >= (layered ? count : 0); --k) {
            const std::size_t from = static_cast<std::size_t>(layered ? k - count : 0) * width;
            const std::size_t to = static_cast<std::size_t>(k) * width;
            for (std::size_t c = width - 1; c + 1 > size; --c) {
                const double with = best[from + c - size];
                if (with != kUnreached && with + value > best[to + c]) {
                    best[to + c] = with + value;
                    taken[p][to + c] = true;
                }
            }
        }
    }
    KnapsackResult result;
    result.Proved = true;
    result.Counts.assign(problem.Items.size(), 0);
    std::size_t at = 0;
    for (long k = 0; k < layers; ++k) {
        for (std::size_t c = static_cast<std::size_t>(problem.MinFill); c < width; ++c) {
            const std::size_t state = static_cast<std::size_t>(k) * width + c;
            if (best[state] != kUnreached && (!result.Found || best[state] > result.Value)) {
                result.Found = true;
                result.Value = best[state];
                at = state;
            }
        }
    }
    if (!result.Found) {
        return result;
    }
    for (std::size_t p = pieces.size(); p-- > 0;) {
        if (taken[p][at]) {
            const KnapsackItem& item = problem.Items[pieces[p].Item];
            result.Counts[pieces[p].Item] += pieces[p].Count;
            at -= static_cast<std::size_t>(item.Size * pieces[p].Count);
            if (layered) {
                at -= static_cast<std::size_t>(pieces[p].Count) * width;
            }
        }
    }
    return result;
}

namespace {

// Depth-first over the items in order of value per grid step, each count from its most down.
class Branching {
  public:
    Branching(const Knapsack& problem, std::uint64_t budget)
        : m_problem(problem), m_budget(budget) {
        m_order = UsefulItems(problem);
        std::stable_sort(m_order.begin(), m_order.end(), [&](std::size_t a, std::size_t b) {
            const KnapsackItem& x = problem.Items[a];
            const KnapsackItem& y = problem.Items[b];
            return x.Value * static_cast<double>(y.Size) > y.Value * static_cast<double>(x.Size);
        });
        // The greatest single value and the most fill from each position on.
        m_bestValueFrom.assign(m_order.size() + 1, 0);
        m_fillFrom.assign(m_order.size() + 1, 0);
        for (std::size_t at = m_order.size(); at-- > 0;) {
            const KnapsackItem& item = problem.Items[m_order[at]];
            m_bestValueFrom[at] = std::max(m_bestValueFrom[at + 1], item.Value);
            m_fillFrom[at] = std::min(problem.Capacity, m_fillFrom[at + 1] + item.Size * item.Most);
        }
        m_counts.assign(problem.Items.size(), 0);
        m_result.Counts.assign(problem.Items.size(), 0);
    }

    KnapsackResult Run() {
        Visit(0, 0, 0, 0);
        m_result.Proved = !m_outOfBudget;
        return m_result;
    }

  private:
    // The most value the items from `at` can add in `room` grid steps and `knives` strips.
    double Bound(std::size_t at, std::int64_t room, long knives) const {
        double fractional = 0;
        for (std::size_t i = at; i < m_order.size() && room > 0; ++i) {
            const KnapsackItem& item = m_problem.Items[m_order[i]];
            if (item.Value <= 0) {
                break;
            }
            const std::int64_t all = item.Size * item.Most;
            if (all <= room) {
                fractional += item.Value * static_cast<double>(item.Most);
                room -= all;
            } else {
                fractional +=
                    item.Value * static_cast<double>(room) / static_cast<double>(item.Size);
                room = 0;
            }
        }
        return std::min(fractional, static_cast<double>(knives) * m_bestValueFrom[at]);
    }

    void Visit(std::size_t at, std::int64_t fill, long strips, double value) {
        if (++m_nodes > m_budget) {
            m_outOfBudget = true;
            return;
        }
        if (fill + m_fillFrom[at] < m_problem.MinFill) {
            return;
        }
        if (fill >= m_problem.MinFill && (!m_result.Found || value > m_result.Value)) {
            m_result.Found = true;
            m_result.Value = value;
            m_result.Counts = m_counts;
        }
        if (at == m_order.size() || strips == m_problem.Knives) {
            return;
        }
        if (m_result.Found && fill >= m_problem.MinFill &&
            value + std::max(0.0,
                             Bound(at, m_problem.Capacity - fill, m_problem.Knives - strips)) <=
                m_result.Value) {
            return;
        }
        const std::size_t i = m_order[at];
        const KnapsackItem& item = m_problem.Items[i];
        const long most =
            std::min<long>({item.Most, static_cast<long>((m_problem.Capacity - fill) / item.Size),
                            m_problem.Knives - strips});
        for (long count = most; count >= 0 && !m_outOfBudget; --count) {
            m_counts[i] = count;
            Visit(at + 1, fill + item.Size * count, strips + count,
                  value + item.Value * static_cast<double>(count));
        }
        m_counts[i] = 0;
    }

    const Knapsack& m_problem;
    std::uint64_t m_budget;
    std::uint64_t m_nodes = 0;
    bool m_outOfBudget = false;
    std::vector<std::size_t> m_order;
    std::vector<double> m_bestValueFrom;
    std::vector<std::int64_t> m_fillFrom;
    std::vector<long> m_counts;
    KnapsackResult m_result;
};

}  // namespace

KnapsackResult SolveKnapsackByBranching(const Knapsack& problem, std::uint64_t budget) {
    return Branching(problem, budget).Run();
}

KnapsackResult SolveKnapsack(const Knapsack& problem, std::uint64_t budget) {
    // The best counts without the knives' limit, where they keep to it anyway, are the best
    // with it: the grid without a layer for each strip count costs a knife count's share.
    const std::vector<std::size_t> useful = UsefulItems(problem);
    if (problem.Knives < MostStrips(problem, useful)) {
        Knapsack unlimited = problem;
        unlimited.Knives = MostStrips(problem, useful);
        if (GridWork(unlimited) <= kGridWork) {
            KnapsackResult free = SolveKnapsackByGrid(unlimited);
            long strips = 0;
            for (const long count : free.Counts) {
                strips += count;
            }
            if (!free.Found || strips <= problem.Knives) {
                // Without a fill that any counts reach, none within the knives reach it either.
                return free;
            }
        }
    }
    if (GridWork(problem) <= kGridWork) {
        return SolveKnapsackByGrid(problem);
    }
    return SolveKnapsackByBranching(problem, budget);
}

}  // namespace slivra::plan
