#include "calc/search/SearchBox.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "calc/number/Arithmetic.h"

// Facts of the search's map (calc/search/README.md), proved there:
//
// MONOTONE: S is monotone in every count in the direction of its width's sign, and the weight
//     in S in the direction of WeightPerWidth's sign; so the least-weight corner with one
//     row's count free fits for an interval of that count, and the rows are clipped to those.
// GRID-TOTAL: where the widths lie on a binary or decimal grid, S lies between LowTotal(N)
//     and HighTotal(N) of its grid total N.
// NEAR-GRID: widths on no short grid are taken on the finest decimal grid whose totals stay
//     below 2^62 units, their offsets from it added to the slack.
// LATTICE-CAP: no fitting combination weighs more than the weight the best fitting grid
//     total can reach, which replaces UsableWeight in the bounds.

namespace slivra {
namespace {

int SignOf(Extended value) { return (value > 0) - (value < 0); }

}  // namespace

double BeatWeight(Extended threshold, Extended masterWeight) {
    // Start next to threshold * G and step to the boundary, a few doubles away at most.
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double inward = masterWeight > 0 ? -kInfinity : kInfinity;
    const auto ratio = [&](double weight) { return static_cast<Extended>(weight) / masterWeight; };
    double weight = static_cast<double>(threshold * masterWeight);
    while (ratio(weight) > threshold) {
        weight = std::nextafter(weight, inward);
    }
    while (!(ratio(weight) > threshold)) {
        weight = std::nextafter(weight, -inward);
    }
    return weight;
}

Extended TotalAt(const SearchBox& box, const std::int64_t* counts) {
    Extended total = box.Widths[0] * static_cast<Extended>(counts[0]);
    for (int i = 1; i < box.RowCount; ++i) {
        total += box.Widths[i] * static_cast<Extended>(counts[i]);
    }
    return total;
}

double WeightOf(const SearchBox& box, Extended total) {
    return static_cast<double>(total * box.WeightPerWidth);
}

std::optional<SearchBox> ClipSearchBox(const PlanSearchInput& input) {
    SearchBox box;
    const int k = input.RowCount;
    box.RowCount = k;
    box.WeightPerWidth = input.WeightPerWidth;
    box.UsableWeight = input.UsableWeight;
    auto& w = box.Widths;
    auto& lo = box.Lo;
    auto& hi = box.Hi;
    auto& lowCorner = box.LowCorner;
    auto& highCorner = box.HighCorner;
    for (int i = 0; i < k; ++i) {
        w[i] = input.Widths[i];
        lo[i] = 1;
        hi[i] = input.Counts[i];
    }
    const auto cornersFor = [&] {
        for (int i = 0; i < k; ++i) {
            const bool rising = w[i] > 0;
            lowCorner[i] = rising ? lo[i] : hi[i];
            highCorner[i] = rising ? hi[i] : lo[i];
        }
    };
    cornersFor();
    for (const auto* corner : {&lowCorner, &highCorner}) {
        Extended total = Mul(w[0], static_cast<Extended>((*corner)[0]));
        for (int i = 1; i < k; ++i) {
            total = Add(total, Mul(w[i], static_cast<Extended>((*corner)[i])));
        }
        StoreDouble(Mul(total, input.WeightPerWidth));
    }

    const int wpwSign = SignOf(box.WeightPerWidth);

    for (int row = 0; row < k; ++row) {
        // The corner of least CW, with this row's count free.
        std::int64_t least[5];
        for (int i = 0; i < k; ++i) {
            least[i] = wpwSign >= 0 ? lowCorner[i] : highCorner[i];
        }
        const auto fits = [&](std::int64_t n) {
            least[row] = n;
            return !(WeightOf(box, TotalAt(box, least)) > box.UsableWeight);
        };
        const bool fitsLo = fits(lo[row]), fitsHi = fits(hi[row]);
        if (!fitsLo && !fitsHi) {
            return std::nullopt;
        }
        if (fitsLo && !fitsHi) {  // fits up to some count
            std::int64_t a = lo[row], b = hi[row];
            while (b - a > 1) {
                const std::int64_t mid = a + (b - a) / 2;
                (fits(mid) ? a : b) = mid;
            }
            hi[row] = a;
        } else if (!fitsLo && fitsHi) {  // fits from some count on
            std::int64_t a = lo[row], b = hi[row];
            while (b - a > 1) {
                const std::int64_t mid = a + (b - a) / 2;
                (fits(mid) ? b : a) = mid;
            }
            lo[row] = b;
        }
        cornersFor();
    }
    return box;
}

std::optional<WidthGrid> FindWidthGrid(const SearchBox& box) {
    const int k = box.RowCount;
    const auto& w = box.Widths;
    Extended magnitude = 0;
    for (int i = 0; i < k; ++i) {
        magnitude += std::fabs(w[i]) * static_cast<Extended>(box.Hi[i]);
    }
    constexpr Extended kUnits = 0x1p62L;
    WidthGrid grid;
    // Binary: the widths' lowest significant bit.
    int e = 0;
    for (int i = 0; i < k && e <= 64; ++i) {
        while (e <= 64 && std::ldexp(w[i], e) != std::trunc(std::ldexp(w[i], e))) {
            ++e;
        }
    }
    if (e <= 64 && magnitude * std::ldexp(1.0L, e) < kUnits) {
        grid.Scale = std::ldexp(1.0L, e);
        for (int i = 0; i < k; ++i) {
            grid.Units[i] = static_cast<std::int64_t>(w[i] * grid.Scale);
        }
        return grid;
    }
    Extended power = 1;
    for (int d = 0; d <= 18; ++d, power *= 10) {
        bool onGrid = magnitude * power < kUnits;
        for (int i = 0; i < k && onGrid; ++i) {
            const Extended x = w[i] * power;
            const Extended unit = std::nearbyint(x);
            grid.Units[i] = static_cast<std::int64_t>(unit);
            onGrid = std::fabs(x - unit) <= std::ldexp(std::fabs(x), -62);
        }
        if (onGrid) {
            grid.Scale = power;
            grid.Slack = std::ldexp(magnitude, -60) + std::ldexp(1.0L, -16440);
            return grid;
        }
    }
    // Near a grid (NEAR-GRID): the finest decimal grid whose totals stay below 2^62 units, each
    // width off its nearest grid point by at most its offset.
    power = 1;
    int d = 0;
    while (d < 18 && magnitude * power * 10 < kUnits) {
        power *= 10;
        ++d;
    }
    if (!(magnitude * power < kUnits) || d == 0) {
        return std::nullopt;
    }
    Extended offsets = 0;
    for (int i = 0; i < k; ++i) {
        const Extended unit = std::nearbyint(w[i] * power);
        grid.Units[i] = static_cast<std::int64_t>(unit);
        const Extended offset = std::fabs(w[i] - unit / power) + std::ldexp(std::fabs(w[i]), -62);
        offsets += offset * static_cast<Extended>(box.Hi[i]);
    }
    grid.Scale = power;
    grid.Slack = std::ldexp(magnitude, -60) + offsets * (1 + 0x1p-56L) + std::ldexp(1.0L, -16440);
    return grid;
}

Extended LowTotal(const WidthGrid& grid, std::int64_t n) {
    return static_cast<Extended>(n) / grid.Scale - grid.Slack;
}

Extended HighTotal(const WidthGrid& grid, std::int64_t n) {
    return static_cast<Extended>(n) / grid.Scale + grid.Slack;
}

double LatticeWeightCap(const SearchBox& box) {
    const double uw = box.UsableWeight;
    const int k = box.RowCount;
    const auto& lo = box.Lo;
    const auto& hi = box.Hi;
    const auto Weight = [&](Extended total) { return WeightOf(box, total); };
    const int weightDir = SignOf(box.WeightPerWidth);
    const std::optional<WidthGrid> grid = FindWidthGrid(box);
    if (weightDir == 0 || !grid) {
        return uw;
    }
    const auto& units = grid->Units;
    // Every N is a multiple of the units' greatest common divisor: count in that.
    std::int64_t divisor = 0;
    for (int i = 0; i < k; ++i) {
        divisor = std::gcd(divisor, units[i] < 0 ? -units[i] : units[i]);
    }
    if (divisor == 0) {
        divisor = 1;
    }
    std::int64_t lowest = 0, highest = 0;
    for (int i = 0; i < k; ++i) {
        lowest += units[i] * (units[i] >= 0 ? lo[i] : hi[i]);
        highest += units[i] * (units[i] >= 0 ? hi[i] : lo[i]);
    }
    const auto lowS = [&](std::int64_t n) { return LowTotal(*grid, n * divisor); };
    const auto highS = [&](std::int64_t n) { return HighTotal(*grid, n * divisor); };
    std::int64_t a = lowest / divisor;
    std::int64_t b = highest / divisor;
    if (weightDir > 0) {  // the largest N whose low end fits
        if (Weight(lowS(a)) > uw) {
            return uw;
        }
        if (Weight(lowS(b)) > uw) {
            while (b - a > 1) {
                const std::int64_t mid = a + (b - a) / 2;
                (Weight(lowS(mid)) > uw ? b : a) = mid;
            }
        } else {
            a = b;
        }
        return std::min(uw, Weight(highS(a)));
    } else {  // the smallest N whose high end fits
        if (Weight(highS(b)) > uw) {
            return uw;
        }
        if (Weight(highS(a)) > uw) {
            while (b - a > 1) {
                const std::int64_t mid = a + (b - a) / 2;
                (Weight(highS(mid)) > uw ? a : b) = mid;
            }
        } else {
            b = a;
        }
        return std::min(uw, Weight(lowS(b)));
    }
}

}  // namespace slivra
