/*
 * Finds weight orders that no plan can meet by listing the sums of strips they could get. For each
 * such order the strip weights of the coil types are gathered into kinds, and Reaches tries the
 * counts of each kind depth-first until a sum lands in the range.
 */
#include "plan/OrderReach.h"

#include <algorithm>
#include <cmath>

namespace slivra::plan {

namespace {

constexpr long kMostSums = 100'000;
constexpr double kAllowance = 1e-9;

struct StripKind {
    double Weight = 0;
    long Most = 0;  // strips of this weight all coils of its types can carry
};

// Whether some sum of strips lands in [low, high]; also true when the listing runs too long.
bool Reaches(const std::vector<StripKind>& kinds, std::size_t at, double sum, double low,
             double high, long& listed) {
    // More strips only add weight, so the first sum at or past the low end settles this branch.
    // With strips of 700 kg and a range of 1500 to 2000 kg, two make 1400 and three 2100: the loop
    // breaks and the answer is false.
    if (sum >= low * (1 - kAllowance)) {
        return sum <= high * (1 + kAllowance);
    }
    // The count is shared by the whole listing and never taken back, so past the limit true passes
    // up through every caller.
    if (at == kinds.size() || ++listed > kMostSums) {
        return listed > kMostSums;
    }
    for (long n = 0; n <= kinds[at].Most; ++n) {
        const double next = sum + static_cast<double>(n) * kinds[at].Weight;
        if (next > high * (1 + kAllowance)) {
            break;
        }
        if (Reaches(kinds, at + 1, next, low, high, listed)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::size_t> OrdersOutOfReach(const PlanModel& model) {
    std::vector<std::size_t> out;
    for (std::size_t j = 0; j < model.Orders.size(); ++j) {
        const ModelOrder& order = model.Orders[j];
        if (order.Strips || !order.High) {
            continue;
        }
        std::vector<StripKind> kinds;
        for (std::size_t t = 0; t < model.Types.size(); ++t) {
            const double most = static_cast<double>(model.Types[t].Count) *
                                static_cast<double>(order.MostPerCoil[t]);
            if (most <= 0) {
                continue;
            }
            // Types with equal strip weights share one kind, since listing them apart would only
            // repeat the same sums.
            const auto same = std::find_if(kinds.begin(), kinds.end(), [&](const StripKind& kind) {
                return std::abs(kind.Weight - order.PerStrip[t]) <= kAllowance * kind.Weight;
            });
            const long count = static_cast<long>(std::min(most, 1e9));
            if (same == kinds.end()) {
                kinds.push_back({order.PerStrip[t], count});
            } else {
                same->Most += count;
            }
        }
        long listed = 0;
        if (!Reaches(kinds, 0, 0, order.Low, *order.High, listed)) {
            out.push_back(j);
        }
    }
    return out;
}

}  // namespace slivra::plan
