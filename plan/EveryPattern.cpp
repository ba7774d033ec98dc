/*
 * Lists patterns by a depth-first walk over the orders, one coil type at a time, trying every
 * strip count that still fits before going on to the next order. All coil types append to one
 * list, so the limit holds for their total; passing it unwinds the walk at once and the partial
 * list is dropped.
 */
#include "plan/EveryPattern.h"

#include <algorithm>

namespace slivra::plan {

namespace {

class Lister {
  public:
    Lister(const PlanModel& model, std::size_t type, std::size_t most,
           std::vector<Pattern>& patterns)
        : m_model(model), m_type(type), m_most(most), m_patterns(patterns) {}

    // False where the list grew past the most.
    bool Visit(std::size_t order, std::int64_t fill, long strips) {
        if (order == m_model.Orders.size()) {
            // Choosing no strip of any order is not a pattern, even where MinFill is 0.
            if (!m_counts.empty() && fill >= m_model.Types[m_type].MinFill) {
                m_patterns.push_back(Pattern{m_type, m_counts});
            }
            return m_patterns.size() <= m_most;
        }
        const ModelOrder& o = m_model.Orders[order];
        // Bounded by the width and knives the earlier orders left, so no branch overfills the
        // coil: with capacity 998 and fill 600, an order of size 300 gets at most 1.
        const long most =
            std::min<long>({o.MostPerCoil[m_type],
                            static_cast<long>((m_model.Types[m_type].Capacity - fill) / o.Size),
                            m_model.Knives - strips});
        for (long n = 0; n <= most; ++n) {
            if (n > 0) {
                m_counts.emplace_back(order, n);
            }
            const bool fits = Visit(order + 1, fill + n * o.Size, strips + n);
            // Undone before either way out, so the next count starts from the earlier orders'
            // strips alone.
            if (n > 0) {
                m_counts.pop_back();
            }
            if (!fits) {
                return false;
            }
        }
        return true;
    }

  private:
    const PlanModel& m_model;
    std::size_t m_type;
    std::size_t m_most;
    std::vector<Pattern>& m_patterns;
    std::vector<std::pair<std::size_t, long>> m_counts;
};

}  // namespace

std::optional<std::vector<Pattern>> EveryPattern(const PlanModel& model, std::size_t most) {
    std::vector<Pattern> patterns;
    for (std::size_t t = 0; t < model.Types.size(); ++t) {
        if (!Lister(model, t, most, patterns).Visit(0, 0, 0)) {
            return std::nullopt;
        }
    }
    return patterns;
}

}  // namespace slivra::plan
