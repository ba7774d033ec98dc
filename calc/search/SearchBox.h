#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "calc/number/Extended.h"
#include "calc/search/PlanSearchInput.h"

namespace slivra {

// The box of counts the pruned plan search works in: for each row the counts that can fit
// at all, and the corners where the total width S is least and greatest. Pure facts about
// the search input, before any ranking.
struct SearchBox {
    int RowCount = 0;
    std::array<Extended, 5> Widths{};
    std::array<std::int64_t, 5> Lo{};  // a count outside Lo..Hi never fits
    std::array<std::int64_t, 5> Hi{};
    std::array<std::int64_t, 5> LowCorner{};  // the counts where S is least
    std::array<std::int64_t, 5> HighCorner{};
    Extended WeightPerWidth = 0;
    double UsableWeight = 0;
};

// S of the combination `counts` (one per row), formed as the literal search forms it: the
// products added in row order, in the extended format.
Extended TotalAt(const SearchBox& box, const std::int64_t* counts);

// The CandidateWeight of a total width: double(S x WeightPerWidth).
double WeightOf(const SearchBox& box, Extended total);

// The weight where a ratio passes threshold: the least double whose ratio weight / G exceeds
// it where G > 0, the greatest where G < 0. By monotonicity a weight's ratio exceeds the
// threshold exactly on that side of it, so bound tests need no division.
double BeatWeight(Extended threshold, Extended masterWeight);

// The box of a search input with a row count of 1 to 5, every count at least 1 and finite
// quantities. Each row is narrowed to the counts whose least-weight combination fits.
//   ClipSearchBox(one row of width 50, count 12, on 510 / 305) -> Lo 1, Hi 6
//   ClipSearchBox(one row of width 400 on 510 / 305) -> nothing fits: std::nullopt
// Throws EOverflow where the literal search would: when a corner's weight leaves the double
// range (by monotonicity no other combination's can unless a corner's does).
std::optional<SearchBox> ClipSearchBox(const PlanSearchInput& input);

// The grid the widths lie on, where they lie on one (GRID-TOTAL, NEAR-GRID): every
// combination's total S lies between LowTotal(N) and HighTotal(N) for its grid total
// N = sum Units_i n_i, which stays below 2^62 in magnitude over the box.
//   widths 0.5 and 0.25 -> binary, Units {2, 1}, Scale 4, Slack 0
//   widths 0.1 and 0.3183098862 -> decimal, Scale 10^10, Slack 2^-60 M
struct WidthGrid {
    std::array<std::int64_t, 5> Units{};
    Extended Scale = 1;  // a power of two or of ten
    Extended Slack = 0;  // 0 on a binary grid, where S is N / Scale exactly
};

// The grid of the box's widths: the one they lie on, or the finest decimal grid near them
// with its offsets in the slack; std::nullopt only where not even a grid of whole units keeps
// the totals below 2^62. Never throws.
std::optional<WidthGrid> FindWidthGrid(const SearchBox& box);

// fl(N / Scale - Slack) and fl(N / Scale + Slack): both monotone in N.
Extended LowTotal(const WidthGrid& grid, std::int64_t n);
Extended HighTotal(const WidthGrid& grid, std::int64_t n);

// No fitting combination of the box weighs more (WeightPerWidth > 0) than this cap, which is
// at most UsableWeight; where the widths lie on a binary or decimal grid it is the weight
// the best lattice point can reach, and where the grid's error bound lands on one double it
// is the best fitting weight itself.
//   three rows of 0.1, 5981 each, on 510 / 305 -> the weight of the total 302.9
// Never throws.
double LatticeWeightCap(const SearchBox& box);

}  // namespace slivra
