/*
 * Tests a plan in stages, each relying on the one before. CheckPattern first validates a pattern's
 * indexes and its fit on the coil; only then are its coils and strips added to totals per stock
 * row and per order. Stock use is compared next, then each order's range: strip counts by
 * cross-multiplied integers, weights by WeightWithin on big naturals. The first failure ends the
 * check and becomes the message.
 */
#include "plan/ExactCheck.h"

#include <cstdint>
#include <vector>

#include "plan/BigNatural.h"
#include "plan/PlanModel.h"

namespace slivra::plan {

namespace {

// Percentages are held in millionths like other decimals, so 100% is 100000000 here.
constexpr std::int64_t kHundredPercent = 100 * Decimal::Scale;

std::string PatternName(std::size_t p) { return "pattern " + std::to_string(p + 1); }

// Checks one pattern by itself, without regard to the other patterns or the totals. Its index
// checks come before the lookups they guard, and the caller relies on them too when it adds to its
// own tables.
std::optional<std::string> CheckPattern(const Job& job, const Pattern& pattern, long coils,
                                        std::size_t p) {
    if (pattern.Type >= job.Stock.size()) {
        return PatternName(p) + ": no such stock row";
    }
    if (coils < 1) {
        return PatternName(p) + ": uses no coil";
    }
    const StockCoil& coil = job.Stock[pattern.Type];
    __int128 strips = 0;
    long count = 0;
    for (const auto& [order, n] : pattern.Counts) {
        if (order >= job.Orders.size() || n < 1) {
            return PatternName(p) + ": a strip count of no order";
        }
        strips += static_cast<__int128>(n) * job.Orders[order].Width.Millionths;
        count += n;
        if (job.Line.Narrowest && job.Orders[order].Width < *job.Line.Narrowest) {
            return PatternName(p) + ": a strip narrower than the line cuts";
        }
    }
    if (count == 0) {
        return PatternName(p) + ": no strip";
    }
    // The whole width not used by strips counts as edge trim. Strips wider than the coil make it
    // negative, which the comparison with TrimMin reports in the same message.
    const __int128 trim = coil.Width.Millionths - strips;
    if (trim < job.Line.TrimMin.Millionths) {
        return PatternName(p) + ": strips of " + ScaledText(strips, 6) +
               " mm and an edge trim of " + job.Line.TrimMin.Text() + " mm exceed the coil width " +
               coil.Width.Text() + " mm";
    }
    if (job.Line.TrimMax && trim > job.Line.TrimMax->Millionths) {
        return PatternName(p) + ": an edge trim of " + ScaledText(trim, 6) +
               " mm exceeds the most " + job.Line.TrimMax->Text() + " mm";
    }
    if (job.Line.Knives && count > *job.Line.Knives) {
        return PatternName(p) + ": " + std::to_string(count) + " strips exceed the knives' " +
               std::to_string(*job.Line.Knives);
    }
    return std::nullopt;
}

// Whether made >= low (or made <= high) for a weight order, on exact fractions:
//   sum_t c_t G_t w / W_t  against  D (100% -/+ tolerance) / 100%
// both sides multiplied by 100% and by every W_t.
bool WeightWithin(const Job& job, std::size_t order, const std::vector<long>& stripsByType,
                  std::int64_t percent, bool below) {
    // The millionths of strip width and coil width cancel, which leaves both sides in millionths
    // of a kilogram. The values are cast to unsigned, so none of them may be negative.
    const Order& o = job.Orders[order];
    BigNatural made;
    BigNatural wanted(static_cast<std::uint64_t>(o.Weight.Millionths));
    wanted *= static_cast<std::uint64_t>(percent);
    // Puts every term over one common denominator, the product of the widths of the stock rows in
    // use. With rows A and B, A's term is multiplied by B's width and B's term by A's, while
    // `wanted` gains both. Rows without strips of this order are left out of both sides, which
    // keeps the numbers smaller without changing the comparison.
    for (std::size_t t = 0; t < stripsByType.size(); ++t) {
        if (stripsByType[t] == 0) {
            continue;
        }
        BigNatural term(static_cast<std::uint64_t>(stripsByType[t]));
        term *= static_cast<std::uint64_t>(job.Stock[t].Weight.Millionths);
        term *= static_cast<std::uint64_t>(o.Width.Millionths);
        term *= static_cast<std::uint64_t>(kHundredPercent);
        for (std::size_t s = 0; s < stripsByType.size(); ++s) {
            if (s != t && stripsByType[s] != 0) {
                term *= static_cast<std::uint64_t>(job.Stock[s].Width.Millionths);
            }
        }
        made += term;
        wanted *= static_cast<std::uint64_t>(job.Stock[t].Width.Millionths);
    }
    // Meeting the bound exactly passes in both directions.
    return below ? !(made < wanted) : !(wanted < made);
}

}  // namespace

std::optional<std::string> CheckPlanExactly(const Job& job, const CoilPlan& plan) {
    // The loop below reads Coils at each pattern's index, so the lengths must agree first.
    if (plan.Patterns.size() != plan.Coils.size()) {
        return "the plan's patterns and coil counts differ in number";
    }
    std::vector<long> used(job.Stock.size(), 0);
    // strips[order][stock row]
    std::vector<std::vector<long>> strips(job.Orders.size(), std::vector<long>(job.Stock.size()));
    for (std::size_t p = 0; p < plan.Patterns.size(); ++p) {
        const Pattern& pattern = plan.Patterns[p];
        if (auto failure = CheckPattern(job, pattern, plan.Coils[p], p)) {
            return failure;
        }
        // Totals add up over patterns, so a stock row or an order shared by several patterns is
        // judged on their sum.
        used[pattern.Type] += plan.Coils[p];
        for (const auto& [order, n] : pattern.Counts) {
            strips[order][pattern.Type] += n * plan.Coils[p];
        }
    }
    for (std::size_t t = 0; t < job.Stock.size(); ++t) {
        if (used[t] > job.Stock[t].Count) {
            return StockName(job, t) + ": " + std::to_string(used[t]) + " coils used of " +
                   std::to_string(job.Stock[t].Count);
        }
    }
    for (std::size_t j = 0; j < job.Orders.size(); ++j) {
        const Order& order = job.Orders[j];
        const std::int64_t low = kHundredPercent - order.Under.Millionths;
        // The 0 is a placeholder; both uses below test `Over` first, so an order without an upper
        // tolerance has no upper limit.
        const std::int64_t high = order.Over ? kHundredPercent + order.Over->Millionths : 0;
        bool lowHolds = true;
        bool highHolds = true;
        if (order.Kind == DemandKind::Strips) {
            __int128 made = 0;
            for (const long n : strips[j]) {
                made += n;
            }
            // Multiplying instead of dividing avoids rounding. For 7 strips, under 10, over 10: 6
            // x 100 is below 7 x 90 = 630, 7 x 100 lies within, and 8 x 100 is above 7 x 110 =
            // 770.
            lowHolds = made * kHundredPercent >= static_cast<__int128>(order.Strips) * low;
            highHolds =
                !order.Over || made * kHundredPercent <= static_cast<__int128>(order.Strips) * high;
        } else {
            lowHolds = WeightWithin(job, j, strips[j], low, true);
            highHolds = !order.Over || WeightWithin(job, j, strips[j], high, false);
        }
        if (!lowHolds) {
            return OrderName(job, j) + ": made below its range";
        }
        if (!highHolds) {
            return OrderName(job, j) + ": made above its range";
        }
    }
    return std::nullopt;
}

}  // namespace slivra::plan
