/*
 * Works out the figures of a whole-coil plan from the job it was made for. DescribePlan puts the
 * patterns in a fixed order, starts each order from its range and each stock row from its full
 * count, then walks the patterns. DescribePattern lays out the strips of one coil, and their
 * weights, times the coils, go into the order and plan totals. Ranges and master weight stay
 * integers up to their text, while strip weights and trim loss are doubles.
 */
#include "plan/PlanFigures.h"

#include <algorithm>
#include <numeric>

namespace slivra::plan {

namespace {

// In millionths of a per cent, the unit in which the tolerances are held.
constexpr std::int64_t kHundredPercent = 100 * Decimal::Scale;

PlannedPattern DescribePattern(const Job& job, const Pattern& pattern, long coils) {
    const StockCoil& coil = job.Stock[pattern.Type];
    PlannedPattern planned;
    planned.Stock = pattern.Type;
    planned.Coils = coils;
    for (const auto& [order, count] : pattern.Counts) {
        planned.Strips.insert(planned.Strips.end(), static_cast<std::size_t>(count), order);
    }
    // Pattern counts come with the orders ascending, and the stable sort keeps that among strips
    // of equal width.
    std::stable_sort(
        planned.Strips.begin(), planned.Strips.end(),
        [&](std::size_t a, std::size_t b) { return job.Orders[a].Width > job.Orders[b].Width; });
    std::int64_t strips = 0;
    for (const std::size_t order : planned.Strips) {
        strips += job.Orders[order].Width.Millionths;
    }
    planned.EdgeTrim = Decimal{coil.Width.Millionths - strips};
    // The trim split between the edges, the odd micrometre on the far one.
    std::int64_t at = planned.EdgeTrim.Millionths / 2;
    planned.Knives.push_back(Decimal{at});
    // Each strip adds the cut at its far edge, so there is one knife more than there are strips.
    for (const std::size_t order : planned.Strips) {
        at += job.Orders[order].Width.Millionths;
        planned.Knives.push_back(Decimal{at});
        planned.StripWeights.push_back(coil.Weight.ToDouble() * job.Orders[order].Width.ToDouble() /
                                       coil.Width.ToDouble());
    }
    planned.Utilisation = static_cast<double>(strips) / static_cast<double>(coil.Width.Millionths);
    return planned;
}

}  // namespace

OrderMade OrderRange(const Order& order) {
    OrderMade range;
    const std::int64_t low = kHundredPercent - order.Under.Millionths;
    if (order.Kind == DemandKind::Strips) {
        const __int128 n = order.Strips;
        // Rounded up here and down for the high end, as a part strip cannot count: 7 strips at 10
        // % either way give 6.3 and 7.7, so both ends are 7.
        range.Low = ScaledText((n * low + kHundredPercent - 1) / kHundredPercent, 0);
        if (order.Over) {
            range.High =
                ScaledText(n * (kHundredPercent + order.Over->Millionths) / kHundredPercent, 0);
        }
    } else {
        // D (100% - u) in units of 10^-6 kg x 10^-6 % / 100: 14 decimals, exact.
        const __int128 d = order.Weight.Millionths;
        // The product needs 128 bits: 100,000 kg is 10^11 millionths, and times 10^8 that makes
        // 10^19, past a signed 64-bit integer.
        range.Low = ScaledText(d * low, 14);
        if (order.Over) {
            range.High = ScaledText(d * (kHundredPercent + order.Over->Millionths), 14);
        }
    }
    return range;
}

Plan DescribePlan(const Job& job, const CoilPlan& plan) {
    Plan described;
    std::vector<std::size_t> order(plan.Patterns.size());
    std::iota(order.begin(), order.end(), 0);
    // Indices are sorted, not patterns, so that Patterns[i] and Coils[i] stay paired. The last
    // comparison, on the patterns themselves, keeps the result from depending on the order in
    // which the plan lists them.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (plan.Patterns[a].Type != plan.Patterns[b].Type) {
            return plan.Patterns[a].Type < plan.Patterns[b].Type;
        }
        if (plan.Coils[a] != plan.Coils[b]) {
            return plan.Coils[a] > plan.Coils[b];
        }
        return plan.Patterns[a] < plan.Patterns[b];
    });
    for (const Order& o : job.Orders) {
        described.Orders.push_back(OrderRange(o));
    }
    for (const StockCoil& coil : job.Stock) {
        described.StockLeft.push_back(coil.Count);
    }
    __int128 master = 0;
    double stripWeight = 0;
    for (const std::size_t i : order) {
        const Pattern& pattern = plan.Patterns[i];
        const long coils = plan.Coils[i];
        const StockCoil& coil = job.Stock[pattern.Type];
        PlannedPattern planned = DescribePattern(job, pattern, coils);
        master += static_cast<__int128>(coil.Weight.Millionths) * coils;
        described.StockLeft[pattern.Type] -= coils;
        described.CoilsUsed += coils;
        for (std::size_t s = 0; s < planned.Strips.size(); ++s) {
            OrderMade& made = described.Orders[planned.Strips[s]];
            // Strips names an order once for each strip, so two strips on 3 coils add 3 twice, 6
            // in all.
            made.MadeStrips += coils;
            made.MadeWeight += planned.StripWeights[s] * static_cast<double>(coils);
            stripWeight += planned.StripWeights[s] * static_cast<double>(coils);
        }
        described.Patterns.push_back(std::move(planned));
    }
    for (const long left : described.StockLeft) {
        described.CoilsLeft += left;
    }
    described.MasterWeight = ScaledText(master, 6);
    const double masterKg = static_cast<double>(master) / Decimal::Scale;
    described.TrimLossKg = masterKg - stripWeight;
    // A plan without patterns has no master weight to divide by.
    described.TrimLossPercent = masterKg > 0 ? described.TrimLossKg / masterKg * 100 : 0;
    return described;
}

}  // namespace slivra::plan
