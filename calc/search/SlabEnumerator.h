#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "calc/search/SearchWatch.h"

namespace slivra {

// A box of counts cut by a window of grid totals: the count vectors n with Lo_i <= n_i <= Hi_i
// and LowN <= sum Units_i n_i <= HighN. The units and counts are those of a width grid
// (SearchBox.h), so every grid total over the box stays below 2^62 in magnitude.
struct GridSlab {
    int RowCount = 0;
    std::array<std::int64_t, 5> Units{};
    std::array<std::int64_t, 5> Lo{};
    std::array<std::int64_t, 5> Hi{};
    std::int64_t LowN = 0;
    std::int64_t HighN = 0;
};

using SlabPoint = std::array<std::int64_t, 5>;

enum class SlabOutcome {
    Complete,   // every point of the slab was visited
    Stopped,    // the visitor asked to stop
    Unsettled,  // the work budget ran out, or the reduction failed a check: not every point
                // was visited, and the caller must find them another way
};

// Visits every point of the slab once, in no particular order, until visit returns false.
// The cost follows the points of the slab, not the volume of the box: a thin slab across a
// box of 1000^5 counts with a few hundred points in it is listed in about a millisecond.
// Counts one unit on watch per enumeration node (a coordinate fixed above the last level, or a
// point) and gives up (Unsettled) past `budget` of them.
//   box 1..4 x 1..4, units {1, 1}, window 7..8 -> visits {3,4}, {4,3}, {4,4}
// Throws EAbort where watch finds a stop requested.
SlabOutcome EnumerateSlab(const GridSlab& slab, std::uint64_t budget, SearchWatch& watch,
                          const std::function<bool(const SlabPoint&)>& visit);

}  // namespace slivra
